/*
 * Turns string table text into entries and entries into length-prefixed bytes. parseSource appends
 * to the caller's entries and diagnostics, so several sources can be gathered before
 * checkDuplicates looks over the whole set. A malformed line is reported and dropped while parsing
 * goes on, so one run can show many problems. serialize does not look at diagnostics; the caller
 * decides whether errors stop the output.
 */
#include "StringTableSource.h"

#include <cstdint>
#include <unordered_set>

namespace strings_compiler {
namespace {

// Takes the sequence length from the lead byte, then checks that the bytes after it have the form
// 10xxxxxx. Leads C0 and C1 are refused because they could only begin overlong forms, and leads
// above F4 because they lie past U+10FFFF.
bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra;
    if (c < 0x80) extra = 0;
    else if ((c & 0xe0) == 0xc0 && c >= 0xc2) extra = 1;
    else if ((c & 0xf0) == 0xe0) extra = 2;
    else if ((c & 0xf8) == 0xf0 && c <= 0xf4) extra = 3;
    else return false;
    // Guards the reads below: "E2 82" at the end has 2 bytes left but needs 3, so 2 <= 2 fails.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Low byte first on any host: 258 becomes 02 01 00 00.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void parseSource(const std::string& file, const std::string& text, std::vector<Entry>& entries,
                 std::vector<Diagnostic>& diagnostics) {
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A byte order mark would otherwise become part of the first key, or hide a leading '#'.
    if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& msg) { diagnostics.push_back({file, lineNo, msg, true}); };
    size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      fail("no tab between key and value");
      continue;
    }
    Entry e;
    // The first tab ends the key; later raw tabs stay in the value.
    e.key = line.substr(0, tab);
    if (e.key.empty()) {
      fail("empty key");
      continue;
    }
    if (e.key.find_first_of(" \\") != std::string::npos) {
      fail("key contains a space or a backslash: " + e.key);
      continue;
    }
    bool ok = true;
    for (size_t i = tab + 1; i < line.size(); ++i) {
      char c = line[i];
      if (c != '\\') {
        e.value.push_back(c);
        continue;
      }
      // A zero here means that the backslash was the last character of the line, which the message
      // below reports as such.
      char next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (next == 'n') e.value.push_back('\n');
      else if (next == 't') e.value.push_back('\t');
      else if (next == '\\') e.value.push_back('\\');
      else {
        fail(std::string("unknown escape \\") + (next ? std::string(1, next) : std::string("<end of line>")) +
             " in " + e.key);
        // The break leaves just the inner loop, so this flag is what keeps the half-built entry
        // out of the list.
        ok = false;
        break;
      }
      // Steps over the escape's second character, so an escaped backslash followed by n yields a
      // backslash and an n, not a line feed.
      ++i;
    }
    if (!ok) continue;
    if (!validUtf8(e.key) || !validUtf8(e.value)) {
      fail("not UTF-8: " + e.key);
      continue;
    }
    entries.push_back(std::move(e));
  }
}

void checkDuplicates(const std::vector<Entry>& entries, std::vector<Diagnostic>& diagnostics) {
  std::unordered_set<std::string> seen;
  for (const Entry& e : entries)
    if (!seen.insert(e.key).second)
      diagnostics.push_back({"", 0, "key " + e.key + " repeated; its first text is the one shown", false});
}

// Writes entries in list order, repeats included. One entry "A" with value "hi" takes 15 bytes:
// count 4, length 4, key 1, length 4, value 2.
std::string serialize(const std::vector<Entry>& entries) {
  std::string out;
  put32(out, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    put32(out, static_cast<uint32_t>(e.key.size()));
    out += e.key;
    put32(out, static_cast<uint32_t>(e.value.size()));
    out += e.value;
  }
  return out;
}

}  // namespace strings_compiler
