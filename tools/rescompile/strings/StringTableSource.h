#pragma once
// The string table's text source and its compiled byte form.
//
// Source (UTF-8): one entry per line "KEY<TAB>VALUE". In VALUE, "\n", "\t" and "\\" stand for a line
// feed, a tab and a backslash. Blank lines and lines starting with '#' are ignored; a trailing "\r"
// is dropped. Compiled form ("CH_string.res", little-endian): u32 count, then per entry u32 key
// length, key bytes, u32 value length, value bytes.

#include <string>
#include <vector>

namespace strings_compiler {

struct Entry {
  std::string key;
  std::string value;
};

struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;
  bool error = false;
};

// Parses one source text, appending its entries. Malformed lines are errors; unknown escapes and
// invalid UTF-8 are errors too, since the texts go to the labels unchanged.
void parseSource(const std::string& file, const std::string& text, std::vector<Entry>& entries,
                 std::vector<Diagnostic>& diagnostics);

// Warns for every key that occurs again after its first entry (the first one is the one shown).
void checkDuplicates(const std::vector<Entry>& entries, std::vector<Diagnostic>& diagnostics);

std::string serialize(const std::vector<Entry>& entries);

}  // namespace strings_compiler
