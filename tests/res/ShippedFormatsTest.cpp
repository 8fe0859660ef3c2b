// Texts that a format fills read right: the shipped strings whose text holds a format mark against
// every call of the safe formatter (TextFormat::format) in the sources.
// - A shipped format holds only the marks the formatter fills ("%d", "%0Nd", "%s", "%.Nf", "%%").
// - A call fills as many marks as its pattern has, each with an argument of its kind where the
//   argument's kind can be read from the source (a literal, a looked-up text, a number).
// - A mark directly beside another ("%s%d", "%d%s") whose text argument is looked up by key: the
//   text must end (or begin) with a separator, or the two run together ("Life6", "1200Silver").
// - A looked-up text holding a mark is filled where it is asked for, not shown with the mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SourceText.h"

#include "StringTableSource.h"

namespace {

namespace fs = std::filesystem;

fs::path sourceDir() {
  const char* s = std::getenv("ZYN_SOURCE_DIR");
  return s ? s : "";
}

const std::map<std::string, std::string>& shippedTexts() {
  static const std::map<std::string, std::string> texts = [] {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(sourceDir() / "res-src" / "strings"))
      if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<strings_compiler::Entry> entries;
    std::vector<strings_compiler::Diagnostic> diags;
    for (const fs::path& f : files) strings_compiler::parseSource(f.filename().string(), zyntest::readSourceFile(f), entries, diags);
    std::map<std::string, std::string> out;
    for (const auto& e : entries) out.emplace(e.key, e.value);
    return out;
  }();
  return texts;
}

// The marks of a pattern in order: 'd', 's' or 'f'; `bad` gets each mark the formatter leaves as it
// stands, `beside` each pair of marks with nothing between them (index of the first).
struct Marks {
  std::string kinds;
  std::vector<std::string> bad;
  std::vector<size_t> beside;
};

Marks marksOf(const std::string& p) {
  Marks m;
  size_t lastEnd = std::string::npos;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i] != '%') continue;
    const size_t start = i;
    size_t len = 0;
    char kind = 0;
    if (p[i + 1] == '%') {
      ++i;
      continue;
    } else if (p[i + 1] == 'd' || p[i + 1] == 's') {
      kind = p[i + 1];
      len = 2;
    } else if (p[i + 1] == '0' && i + 3 < p.size() && p[i + 2] >= '1' && p[i + 2] <= '9' && p[i + 3] == 'd') {
      kind = 'd';
      len = 4;
    } else if (p[i + 1] == '.' && i + 3 < p.size() && std::isdigit(static_cast<unsigned char>(p[i + 2])) &&
               p[i + 3] == 'f') {
      kind = 'f';
      len = 4;
    } else {
      // A lone "%" before a space or the end ("50 %", "+5%") is plain text; anything else is a mark
      // the formatter does not fill.
      const char next = p[i + 1];
      if (std::isalpha(static_cast<unsigned char>(next)) || next == '-' || next == '+' || next == '#' ||
          std::isdigit(static_cast<unsigned char>(next)) || next == '.')
        m.bad.push_back(p.substr(i, std::min<size_t>(4, p.size() - i)));
      continue;
    }
    if (lastEnd == start) m.beside.push_back(m.kinds.size() - 1);
    m.kinds += kind;
    lastEnd = start + len;
    i += len - 1;
  }
  if (p.size() == 1 && p[0] == '%') return m;
  return m;
}

// From `open` (just after an opening bracket) to its closing one; the top-level pieces split at commas.
size_t closing(const std::string& code, size_t open, char openCh, char closeCh) {
  int depth = 1;
  size_t i = open;
  for (; i < code.size() && depth > 0; ++i) {
    const char c = code[i];
    if (c == '"' || c == '\'') {
      for (++i; i < code.size() && code[i] != c; ++i)
        if (code[i] == '\\') ++i;
    } else if (c == openCh || c == '(' || c == '{' || c == '[') {
      ++depth;
    } else if (c == closeCh || c == ')' || c == '}' || c == ']') {
      --depth;
    }
  }
  return i - 1;
}

std::vector<std::string> splitTop(const std::string& s) {
  std::vector<std::string> out;
  int depth = 0;
  std::string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      for (; j < s.size() && s[j] != c; ++j)
        if (s[j] == '\\') ++j;
      cur += s.substr(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  if (cur.find_first_not_of(" \t\n") != std::string::npos) out.push_back(cur);
  for (std::string& p : out) {
    const size_t a = p.find_first_not_of(" \t\n");
    const size_t b = p.find_last_not_of(" \t\n");
    p = a == std::string::npos ? "" : p.substr(a, b - a + 1);
  }
  return out;
}

// The key of a text looked up by a literal key ("text(\"A18\")", "GetString(\"A18\")"), or "".
std::string keyOf(const std::string& arg) {
  static const std::regex lookup(
      R"re(^(?:[A-Za-z_:]+(?:\(\))?(?:->|\.|::))*(?:text|GetString|TextOf)\(\s*"([^"\\]*)"\s*\)(?:\.c_str\(\))?$)re");
  std::smatch m;
  return std::regex_match(arg, m, lookup) ? m[1].str() : "";
}

// The kind an argument has where the source shows it: 's', 'd', 'f', or 0 when it cannot be read.
char kindOf(const std::string& arg) {
  static const std::regex textual(
      R"re(^"|^(?:[A-Za-z_:>.-]*(?:text|GetString|TextOf))\(|\.c_str\(\)$|^std::to_string\(|^std::string\()re");
  static const std::regex integer(R"re(^-?[0-9]+$|^static_cast<(?:int|long long)>\()re");
  static const std::regex real(R"re(^-?[0-9]+\.[0-9]*f?$|^static_cast<(?:double|float)>\()re");
  if (std::regex_search(arg, textual)) return 's';
  if (std::regex_search(arg, integer)) return 'd';
  if (std::regex_search(arg, real)) return 'f';
  return 0;
}

struct Call {
  std::string where;
  std::string pattern;  // the pattern's text
  std::string source;   // the literal or the key it came from
  std::vector<std::string> args;
};

std::vector<Call> scanFormatCalls(std::vector<std::string>& rawUses) {
  std::vector<Call> calls;
  static const std::regex call(R"re(\bTextFormat::format\s*\()re");
  static const std::regex lookup(R"re(\b(?:text|GetString|TextOf)\(\s*"([^"\\]*)"\s*\))re");
  const auto& texts = shippedTexts();
  for (const auto& e : fs::recursive_directory_iterator(sourceDir() / "src")) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = zyntest::withoutComments(zyntest::readSourceFile(e.path()));
    const std::string file = fs::relative(e.path(), sourceDir()).generic_string();
    auto lineAt = [&](size_t at) {
      return file + ":" +
             std::to_string(1 + std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    std::vector<std::pair<size_t, size_t>> patterns;  // where each call's pattern expression lies
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
      const size_t open = static_cast<size_t>(m->position() + m->length());
      const size_t close = closing(code, open, '(', ')');
      const std::vector<std::string> parts = splitTop(code.substr(open, close - open));
      if (parts.size() != 2 || parts[1].empty() || parts[1][0] != '{') continue;  // the declaration
      patterns.emplace_back(open, open + code.substr(open, close - open).find(parts[1]));
      Call c;
      c.where = lineAt(static_cast<size_t>(m->position()));
      const std::string& first = parts[0];
      if (first.size() >= 2 && first.front() == '"' && first.back() == '"' &&
          first.find('"', 1) == first.size() - 1) {
        c.pattern = first.substr(1, first.size() - 2);
        c.source = first;
      } else if (const std::string key = keyOf(first); !key.empty() && texts.count(key)) {
        c.pattern = texts.at(key);
        c.source = key;
      } else {
        continue;  // a pattern built at run time
      }
      const std::string list = parts[1].substr(1, parts[1].size() - 2);
      c.args = splitTop(list);
      calls.push_back(c);
    }
    // Texts with a mark looked up anywhere but as a call's pattern.
    for (std::sregex_iterator m(code.begin(), code.end(), lookup), end; m != end; ++m) {
      const std::string key = (*m)[1];
      auto t = texts.find(key);
      if (t == texts.end() || marksOf(t->second).kinds.empty()) continue;
      const size_t at = static_cast<size_t>(m->position());
      if (std::any_of(patterns.begin(), patterns.end(), [at](const auto& p) { return at >= p.first && at < p.second; }))
        continue;
      rawUses.push_back(lineAt(static_cast<size_t>(m->position())) + ": \"" + key + "\" (" + t->second + ")");
    }
  }
  return calls;
}

// The calls and the unfilled uses, scanned once for the tests below.
struct Scan {
  std::vector<Call> calls;
  std::vector<std::string> raw;
};
const Scan& scan() {
  static const Scan s = [] {
    Scan out;
    out.calls = scanFormatCalls(out.raw);
    return out;
  }();
  return s;
}

TEST(ShippedFormats, EveryShippedFormatHoldsOnlyMarksTheFormatterFills) {
  const auto& texts = shippedTexts();
  ASSERT_GT(texts.size(), 1000u);
  size_t formats = 0;
  for (const auto& [key, t] : texts) {
    const Marks m = marksOf(t);
    formats += !m.kinds.empty();
    for (const std::string& bad : m.bad) ADD_FAILURE() << key << " (" << t << "): \"" << bad << "\" is not filled";
  }
  EXPECT_GT(formats, 30u);
}

TEST(ShippedFormats, EveryCallFillsItsMarksWithArgumentsOfTheirKind) {
  const std::vector<Call>& calls = scan().calls;
  ASSERT_GT(calls.size(), 200u);  // the scan does find the calls
  const auto& texts = shippedTexts();
  for (const Call& c : calls) {
    const Marks m = marksOf(c.pattern);
    if (m.kinds.size() != c.args.size()) {
      ADD_FAILURE() << c.where << ": " << c.source << " (\"" << c.pattern << "\") has " << m.kinds.size()
                    << " marks, filled with " << c.args.size() << " arguments";
      continue;
    }
    for (size_t i = 0; i < c.args.size(); ++i) {
      const char k = kindOf(c.args[i]);
      if (k && k != m.kinds[i])
        ADD_FAILURE() << c.where << ": " << c.source << " mark " << i + 1 << " is %" << m.kinds[i] << ", filled with "
                      << c.args[i];
    }
    for (size_t i : m.beside) {
      // The text beside the other mark must end (or begin) with a separator.
      const bool textFirst = m.kinds[i] == 's' && m.kinds[i + 1] != 's';
      const bool textSecond = m.kinds[i + 1] == 's' && m.kinds[i] != 's';
      if (!textFirst && !textSecond) continue;
      const std::string& arg = c.args[textFirst ? i : i + 1];
      const std::string key = keyOf(arg);
      if (key.empty() || !texts.count(key)) {
        // A text looked up by a key chosen at run time: only the pattern can hold the separator.
        static const std::regex looked(R"re(^(?:[A-Za-z_:>.-]*(?:text|GetString|TextOf))\()re");
        if (std::regex_search(arg, looked))
          ADD_FAILURE() << c.where << ": \"" << c.pattern << "\" runs the text " << arg
                        << " into the mark beside it: put a separator between them";
        continue;
      }
      const std::string& t = texts.at(key);
      if (t.empty()) continue;
      // A word at the text's edge that runs into the number ("Life6", "1200Silver"); a short mark
      // such as "x" or "Lv" reads as one with it ("x5", "Lv 5" is the same thing).
      size_t word = 0;
      if (textFirst)
        for (size_t k = t.size(); k > 0 && std::isalpha(static_cast<unsigned char>(t[k - 1])); --k) ++word;
      else
        for (size_t k = 0; k < t.size() && std::isalpha(static_cast<unsigned char>(t[k])); ++k) ++word;
      const char edge = textFirst ? t.back() : t.front();
      if (word >= 3 || std::isdigit(static_cast<unsigned char>(edge)))
        ADD_FAILURE() << c.where << ": \"" << c.pattern << "\" runs " << key << " (\"" << t
                      << "\") into the number beside it with no separator";
    }
  }
}

TEST(ShippedFormats, ATextWithAMarkIsFilledWhereItIsAskedFor) {
  for (const std::string& use : scan().raw) ADD_FAILURE() << use << " is shown without filling its marks";
}

}  // namespace
