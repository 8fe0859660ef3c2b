// What a file of the screen library may include, by the folder it lives in: a dialog or a widget
// includes no screen (a dialog reaches a screen through the scene manager, or through a callback or
// an interface declared in its own header, which the screen sets or implements), and a widget
// includes no dialog. Quoted includes are resolved to the files they name, so the spelling of an
// include does not matter; comments are skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SourceText.h"

namespace {

namespace fs = std::filesystem;

enum class Side { kScreen, kDialog, kWidget };

// The folders of each side, from the source root.
struct Folder {
  const char* path;
  Side side;
};
const Folder kFolders[] = {
    {"src/game/Scene", Side::kScreen},
    {"src/game/Layer", Side::kDialog},
    {"src/game/SLayer", Side::kDialog},
    {"src/game/Common", Side::kWidget},
};
// The screen headers a dialog or a widget may include: the scene manager and the base of its
// screens (the states it switches by).
const char* const kSceneManager[] = {"src/game/Scene/SceneMgr.h", "src/game/Scene/SceneBase.h"};
// Where a quoted include is looked for after the including file's own folder ("" is the root).
const char* const kIncludeRoots[] = {"src", ""};

// What a breach says.
const char* const kScreenInclude =
    "a screen header: reach the screen through SceneMgr, or a callback or interface of your own header";
const char* const kDialogInclude = "a dialog: a widget that needs dialogs lives beside them";

const Folder* folderOf(const std::string& relative) {
  for (const Folder& f : kFolders)
    if (relative.compare(0, std::string(f.path).size() + 1, std::string(f.path) + "/") == 0) return &f;
  return nullptr;
}

bool isSceneManager(const std::string& relative) {
  for (const char* header : kSceneManager)
    if (relative == header) return true;
  return false;
}

// The source-root path of the file an include names, or "" when it names none of the tree's files
// (a system or generated header).
std::string resolve(const fs::path& root, const fs::path& includer, const std::string& name) {
  std::vector<fs::path> candidates{includer.parent_path() / name};
  for (const char* dir : kIncludeRoots) candidates.push_back(root / dir / name);
  for (const fs::path& c : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(c, ec)) return c.lexically_normal().lexically_relative(root).generic_string();
  }
  return "";
}

struct Scan {
  std::map<Side, int> files;         // files seen on each side
  std::vector<std::string> breaches; // "file:line: includes "name" (why)"
};

Scan scanTree(const fs::path& root) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  Scan scan;
  for (const Folder& folder : kFolders) {
    const fs::path dir = root / folder.path;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string self = e.path().lexically_relative(root).generic_string();
      const Folder* home = folderOf(self);
      if (!home || home->side == Side::kScreen) {
        if (home) ++scan.files[home->side];
        continue;
      }
      ++scan.files[home->side];
      std::istringstream lines(zyntest::withoutComments(zyntest::readSourceFile(e.path())));
      std::string line;
      for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = resolve(root, e.path(), m[1]);
        const Folder* there = target.empty() ? nullptr : folderOf(target);
        if (!there) continue;
        const char* why = nullptr;
        if (there->side == Side::kScreen && !isSceneManager(target))
          why = kScreenInclude;
        else if (home->side == Side::kWidget && there->side == Side::kDialog)
          why = kDialogInclude;
        if (why) scan.breaches.push_back(self + ":" + std::to_string(n) + ": includes \"" + m[1].str() + "\" (" + why + ")");
      }
    }
  }
  return scan;
}

TEST(IncludeRules, DialogsAndWidgetsIncludeNoScreen) {
  const char* source = std::getenv("ZYN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  for (const Folder& f : kFolders) EXPECT_TRUE(fs::is_directory(fs::path(source) / f.path)) << f.path << " is gone";
  Scan scan = scanTree(source);
  // The folders hold the sides' files (a moved folder does not leave the check with nothing to read).
  EXPECT_GT(scan.files[Side::kScreen], 50);
  EXPECT_GT(scan.files[Side::kDialog], 100);
  EXPECT_GT(scan.files[Side::kWidget], 20);
  for (const std::string& b : scan.breaches) ADD_FAILURE() << b;
}

// The check on a small tree laid out by the table: what it flags and what it lets pass.
TEST(IncludeRules, FlagsScreenAndDialogIncludesOnly) {
  const std::string screens = kFolders[0].path, dialogs = kFolders[1].path, overlays = kFolders[2].path,
                    widgets = kFolders[3].path;
  ASSERT_TRUE(kFolders[0].side == Side::kScreen && kFolders[1].side == Side::kDialog &&
              kFolders[2].side == Side::kDialog && kFolders[3].side == Side::kWidget);
  // A path as an include written from the first include root names it.
  auto spelled = [](const std::string& path) {
    const std::string prefix = std::string(kIncludeRoots[0]) + "/";
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
  };
  const fs::path root = fs::temp_directory_path() / ("include_rules_" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto write = [&root](const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  };
  auto inc = [](const std::string& name) { return "#include \"" + name + "\"\n"; };
  const std::string shop = screens + "/SC_Shop.h", box = dialogs + "/Box.h";
  write(shop, "#pragma once\n");
  for (const char* header : kSceneManager) write(header, "#pragma once\n" + inc(spelled(box)));
  write(box, "#pragma once\n");
  write(widgets + "/Toast.h", "#pragma once\n");
  write(dialogs + "/Good.cpp", inc(spelled(kSceneManager[0])) + inc("Box.h") + inc(spelled(widgets + "/Toast.h")) +
                                   "// " + inc(spelled(shop)) + "/* " + inc(spelled(shop)) + "*/\n" +
                                   "#include <vector>\n" + inc(spelled(screens + "/Missing.h")));
  write(dialogs + "/Bad.cpp", inc("Box.h") + "  #  include \"" + spelled(shop) + "\"\n");
  const std::string upToShop = fs::path(shop).lexically_relative(overlays).generic_string();
  write(overlays + "/Rel.cpp", inc(upToShop));
  write(widgets + "/Widget.cpp", inc(spelled(kSceneManager[1])) + inc(box) + inc(spelled(shop)));

  const Scan scan = scanTree(root);
  fs::remove_all(root);
  const std::string toScreen = std::string(" (") + kScreenInclude + ")";
  std::vector<std::string> flagged = {
      widgets + "/Widget.cpp:2: includes \"" + box + "\" (" + kDialogInclude + ")",
      widgets + "/Widget.cpp:3: includes \"" + spelled(shop) + "\"" + toScreen,
      dialogs + "/Bad.cpp:2: includes \"" + spelled(shop) + "\"" + toScreen,
      overlays + "/Rel.cpp:1: includes \"" + upToShop + "\"" + toScreen,
  };
  std::vector<std::string> got = scan.breaches;
  std::sort(got.begin(), got.end());
  std::sort(flagged.begin(), flagged.end());
  EXPECT_EQ(got, flagged);
}

}  // namespace
