// The README's roads: every script in host/examples/ played by zyn on its own server, twice on one
// data folder (the second run meets the world and the server address the first one left), with no
// shipped file missing from the log. The README shows exactly these scripts, options and commands.
#include <dirent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/HostOptions.h"
#include "tests/e2e/host/ZynRun.h"
#include "tests/support/TempFolders.h"

namespace {

// Without ZYN_SOURCE_DIR this is an empty text, as a null pointer must not become a std::string.
// Paths built from it then begin at the root folder, and the tests' checks for an empty script
// list or README catch that.
std::string sourceDir() {
  const char* dir = std::getenv("ZYN_SOURCE_DIR");
  return dir ? dir : "";
}

// A file that cannot be opened gives an empty text, just as an empty file does, so callers check
// for emptiness where it matters.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> exampleScripts() {
  std::vector<std::string> names;
  if (DIR* dir = opendir((sourceDir() + "/host/examples").c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      // The length test keeps the subtraction from wrapping around on short names such as "." and
      // also leaves out a file called just ".zyn".
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".zyn") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  // readdir promises no order; sorting makes every run play the scripts in the same one.
  std::sort(names.begin(), names.end());
  return names;
}

// The words after "# options:" in a script's first lines.
std::vector<std::string> scriptOptions(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream lines(text);
  std::string line;
  // Reading stops at the first line that does not begin with "#", so an options line below a
  // command or a blank line has no effect.
  while (std::getline(lines, line) && line.rfind("#", 0) == 0) {
    if (line.rfind("# options:", 0) != 0) continue;
    // Ten is the length of "# options:". The rest is split at white space without regard to
    // quotes: "# options: --user u-1" gives "--user" and "u-1".
    std::istringstream in(line.substr(10));
    std::string w;
    while (in >> w) words.push_back(w);
  }
  return words;
}

TEST(HostRoads, EveryExampleScriptPlaysTwiceOnOneWorldWithNoFileMissing) {
  const std::vector<std::string> scripts = exampleScripts();
  ASSERT_FALSE(scripts.empty());
  for (const std::string& name : scripts) {
    SCOPED_TRACE(name);
    // Made anew for each script, so no script meets another's world, while both runs of one script
    // share the folder and the port.
    tests::TempFolders folders;
    const std::string data = folders.writable() + "data";
    const std::string path = sourceDir() + "/host/examples/" + name;
    const int port = zyntest::freePort();
    ASSERT_GT(port, 0);
    std::vector<std::string> args = scriptOptions(readText(path));
    for (const std::string& a : {std::string("--script"), path, std::string("--data"), data, std::string("--port"),
                                 std::to_string(port), std::string("--fast")})
      args.push_back(a);
    for (int run = 1; run <= 2; ++run) {
      zyntest::ProgramRun r = zyntest::runZyn(args, 180);
      // An EXPECT, so the second run still takes place and is reported when the first one fails.
      EXPECT_EQ(r.status, 0) << "run " << run << ":\n" << r.output;
      EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
    }
    zyntest::expectCleanLog(data);
  }
}

// The first column of the README's table under `heading`: the backquoted words of each row.
std::set<std::string> tableWords(const std::string& readme, const std::string& heading, bool firstWordOnly) {
  std::set<std::string> out;
  size_t at = readme.find("\n### " + heading + "\n");
  if (at == std::string::npos) return out;
  // The search starts past the "\n###" of this heading, which would otherwise match itself. If no
  // heading follows, end is npos and substr takes the rest of the text.
  size_t end = readme.find("\n#", at + 5);
  std::istringstream lines(readme.substr(at, end - at));
  std::string line;
  std::regex code("`([^`]+)`");
  while (std::getline(lines, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    // The cell ends at a space followed by a bar, so the bar inside `tap NAME [N|TEXT]` does not
    // cut it short.
    std::string cell = line.substr(2, line.find(" |", 2) - 2);
    for (std::sregex_iterator it(cell.begin(), cell.end(), code), e; it != e; ++it) {
      std::string word = (*it)[1];
      // "--port N" becomes "--port"; a word without a space stays whole, because find then gives
      // npos.
      if (firstWordOnly) word = word.substr(0, word.find(' '));
      out.insert(word);
    }
  }
  return out;
}

TEST(HostReadme, ShowsExactlyTheOptionsCommandsAndScriptsZynAccepts) {
  const std::string readme = readText(sourceDir() + "/README.md");
  ASSERT_FALSE(readme.empty());

  std::set<std::string> options;
  // Exactly two spaces must stand before the dashes, so more deeply indented lines of the help are
  // not taken for options.
  std::regex option("\n  (--[a-z-]+)");
  // Kept in a named variable because the regex iterators point into the text and must not outlive
  // it.
  const std::string help = host::hostHelp();
  for (std::sregex_iterator it(help.begin(), help.end(), option), e; it != e; ++it) options.insert((*it)[1]);
  // Comparing whole sets fails both ways: for an option the README lacks and for one that zyn's
  // help does not list.
  EXPECT_EQ(tableWords(readme, "Options", true), options);

  std::set<std::string> commands;
  std::regex command("\n  ([a-z]+)");
  const std::string list = host::commandHelp();
  for (std::sregex_iterator it(list.begin(), list.end(), command), e; it != e; ++it) commands.insert((*it)[1]);
  EXPECT_EQ(tableWords(readme, "Commands", true), commands);

  // Every script block of the section is an example script as it stands, and every line parses.
  size_t section = readme.find("## Playing on the desktop");
  ASSERT_NE(section, std::string::npos);
  // The section runs to the next "## " heading; "### " headings do not end it, as the space after
  // two signs is part of the search.
  const std::string text = readme.substr(section, readme.find("\n## ", section + 5) - section);
  std::regex block("\n```\n((?:[^`][^\n]*\n)*)```");
  int scripts = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), block), e; it != e; ++it) {
    const std::string body = (*it)[1];
    // Only blocks that open with an options line count as scripts; others are passed over.
    if (body.rfind("# options:", 0) != 0) continue;
    ++scripts;
    bool found = false;
    for (const std::string& name : exampleScripts())
      found = found || readText(sourceDir() + "/host/examples/" + name) == body;
    EXPECT_TRUE(found) << "not a script of host/examples:\n" << body;
    std::istringstream lines(body);
    std::string line;
    while (std::getline(lines, line)) {
      host::Command c;
      std::string error;
      EXPECT_TRUE(host::parseCommand(line, c, error)) << line << ": " << error;
    }
  }
  // Without this, a README with no script block would pass with nothing compared.
  EXPECT_GE(scripts, 1);
}

}  // namespace
