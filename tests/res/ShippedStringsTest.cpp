// The shipped string table against the sources: every key the code asks for by name is defined,
// and no key is defined twice (the table keeps the first text, so a second one is silently lost).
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
using strings_compiler::Diagnostic;
using strings_compiler::Entry;

std::string sourceDir() {
  const char* s = std::getenv("ZYN_SOURCE_DIR");
  return s ? s : "";
}

std::vector<Entry> shippedEntries(std::vector<Diagnostic>& diags) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(sourceDir()) / "res-src" / "strings"))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Entry> entries;
  for (const fs::path& f : files) strings_compiler::parseSource(f.filename().string(), zyntest::readSourceFile(f), entries, diags);
  return entries;
}

// Keys the code names: a literal handed straight to a string lookup, or a literal shaped like a key
// of the table's own families (texts kept in key lists, such as the VIP privileges or fate lines).
std::map<std::string, std::set<std::string>> keysTheSourcesAskFor() {
  static const std::regex lookup(R"re(\b(?:GetString|text|TextOf|setTitle)\(\s*"([^"\\]*)"\s*\))re");
  static const std::regex shaped(R"re("((?:AA_|AC_|AD|AE|AF|AG|Y_|A|B|D|E|F|J|Q)[0-9]+)")re");
  std::map<std::string, std::set<std::string>> keys;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(sourceDir()) / "src")) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = zyntest::withoutComments(zyntest::readSourceFile(e.path()));
    const std::string where = fs::relative(e.path(), sourceDir()).string();
    for (const std::regex* re : {&lookup, &shaped})
      for (std::sregex_iterator m(code.begin(), code.end(), *re), end; m != end; ++m) keys[(*m)[1]].insert(where);
  }
  return keys;
}

TEST(ShippedStrings, EveryKeyIsDefinedOnce) {
  std::vector<Diagnostic> diags;
  const std::vector<Entry> entries = shippedEntries(diags);
  ASSERT_GT(entries.size(), 1000u);
  for (const Diagnostic& d : diags) ADD_FAILURE() << d.file << ":" << d.line << ": " << d.message;
  std::vector<Diagnostic> twice;
  strings_compiler::checkDuplicates(entries, twice);
  for (const Diagnostic& d : twice) ADD_FAILURE() << d.file << ":" << d.line << ": " << d.message;
}

TEST(ShippedStrings, EveryKeyTheSourcesAskForIsShipped) {
  std::vector<Diagnostic> diags;
  std::set<std::string> defined;
  for (const Entry& e : shippedEntries(diags)) defined.insert(e.key);
  // The empty key: a stage without a record names no text.
  const std::set<std::string> allowed = {""};
  const auto keys = keysTheSourcesAskFor();
  ASSERT_GT(keys.size(), 300u);  // the scan does find the keys
  EXPECT_TRUE(keys.count("A299") && keys.count("A758") && keys.count("A434"));
  for (const auto& [key, files] : keys) {
    if (defined.count(key) || allowed.count(key)) continue;
    std::ostringstream where;
    for (const std::string& f : files) where << " " << f;
    ADD_FAILURE() << "\"" << key << "\" is asked for but not in res-src/strings:" << where.str();
  }
}

// Keys built at run time from a number, over the ranges the screens use.
TEST(ShippedStrings, NumberedFamiliesAreComplete) {
  std::vector<Diagnostic> diags;
  std::set<std::string> defined;
  for (const Entry& e : shippedEntries(diags)) defined.insert(e.key);
  struct Family {
    const char* format;
    int first, last;
  };
  const Family families[] = {
      {"Y_%d", 1, 48},    // renown track names and requirements, two a track
      {"Y_%d", 50, 53},   // where a renown track is raised
      {"AB_%d", 1, 52},   // help page titles and texts
      {"A%d", 446, 452},  // a fate's partners, one to seven names
  };
  for (const Family& f : families)
    for (int n = f.first; n <= f.last; ++n) {
      char key[16];
      std::snprintf(key, sizeof key, f.format, n);
      EXPECT_TRUE(defined.count(key)) << key;
    }
}

}  // namespace
