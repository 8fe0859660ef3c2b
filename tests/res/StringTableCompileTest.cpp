// The string table's text source compiled and read back by the game's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "StringTableSource.h"
#include "core/Common/StringManager.h"

namespace {

using strings_compiler::Diagnostic;
using strings_compiler::Entry;

// Runs the whole path from source text to a loaded table. The files are parsed in the order given
// into one entry list, so an earlier file's copy of a key stands before a later one. Parse and
// duplicate diagnostics share `diags`, and no diagnostic stops the run: the entries collected are
// still serialized and loaded.
void compile(const std::vector<std::pair<std::string, std::string>>& files, std::vector<Diagnostic>& diags,
             StringManager& table) {
  std::vector<Entry> entries;
  for (const auto& [name, text] : files) strings_compiler::parseSource(name, text, entries, diags);
  strings_compiler::checkDuplicates(entries, diags);
  table.Load(strings_compiler::serialize(entries));
}

TEST(StringTableCompile, EscapesCommentsAndFileOrder) {
  std::vector<Diagnostic> diags;
  StringManager table;
  // The first file starts with a UTF-8 byte order mark and mixes CRLF with LF line ends; the
  // second has no line end after its last entry.
  compile(
      {{"a.txt",
        "\xEF\xBB\xBF# comment\r\n\r\nA1\tline one\\nline two\r\nA2\ttab\\there, back\\\\slash\nA3\t\nA4\ta\tb\n"},
       {"b.txt", "A1\tlater copy\nB1\t\xe4\xb8\xad\xe6\x96\x87 %d"}},
      diags, table);
  EXPECT_STREQ(table.GetString("A1"), "line one\nline two");
  EXPECT_STREQ(table.GetString("A2"), "tab\there, back\\slash");
  EXPECT_STREQ(table.GetString("A3"), "");
  EXPECT_STREQ(table.GetString("A4"), "a\tb");  // only the first tab separates
  EXPECT_STREQ(table.GetString("B1"), "\xe4\xb8\xad\xe6\x96\x87 %d");
  // Four entries from a.txt and two from b.txt: the repeated A1 is counted too, although looking
  // it up gives the first text.
  EXPECT_EQ(table.count(), 6);
  ASSERT_EQ(diags.size(), 1u);  // the repeated A1, a warning
  EXPECT_FALSE(diags[0].error);
}

TEST(StringTableCompile, MalformedLinesAreErrorsWithTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  // Each text holds one fault, and line numbers start at 1. In the last two the fault is the
  // encoding: FF and FE never occur in UTF-8, and E4 B8 is a three-byte character cut after two
  // bytes.
  const Case cases[] = {
      {"A1\tok\nno tab here\n", 2},  {"\tvalue without key", 1}, {"A1\tbad \\q escape", 1},
      {"A1\ttrailing \\", 1},       {"A 1\tspace in key", 1},    {"A1\t\xff\xfe", 1},
      {"A1\t\xe4\xb8", 1},
  };
  for (const Case& c : cases) {
    std::vector<Entry> entries;
    std::vector<Diagnostic> diags;
    strings_compiler::parseSource("f.txt", c.text, entries, diags);
    ASSERT_EQ(diags.size(), 1u) << c.text;
    EXPECT_TRUE(diags[0].error) << c.text;
    EXPECT_EQ(diags[0].line, c.line) << c.text;
  }
}

TEST(StringTableCompile, ShippedSourcesCompileAndCarryTheShellTexts) {
  namespace fs = std::filesystem;
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(src) / "res-src/strings"))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes it repeatable which copy of a repeated
  // key comes first.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    texts.emplace_back(f.string(), std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  std::vector<Diagnostic> diags;
  StringManager table;
  compile(texts, diags, table);
  // A key given twice is a warning for the compiler, but a shipped table must not have one: the
  // first text wins and the screen that wrote the second shows someone else's text.
  for (const auto& d : diags) ADD_FAILURE() << d.file << ":" << d.line << ": " << d.message;
  for (const char* key : {"A872", "A873", "A874", "AA_9000", "AA_1001", "A58", "A360", "A732"})
    EXPECT_TRUE(table.HasString(key)) << key;
}

}  // namespace
