/*
 * Runs path lookup, file reading, atomic writing and path joining against real temporary folders.
 * The tests that touch the disk open with a Sandbox, which points the shared FileUtils at two
 * fresh folders, so lookups find what the test itself wrote. Expected paths are plain
 * concatenations, which works because both sandbox folders end in a slash. Two tests also move the
 * process's current folder and return to the old one as their last step.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "StorageSandbox.h"

using engine::FileUtils;
using storage_test::Sandbox;
using storage_test::writeFile;

namespace {

FileUtils& fu() { return FileUtils::instance(); }

TEST(FileUtils, ResolvesResNamesAndBareNamesFromTheResourceRoot) {
  Sandbox box;
  writeFile(box.root + "res/hero.bin", "H");
  writeFile(box.root + "res/DL16.png", "P");
  writeFile(box.root + "top.txt", "T");

  // The resource root is itself the one search path at the start, so setting it has to drop paths
  // added by an earlier test.
  EXPECT_EQ(fu().getSearchPaths(), std::vector<std::string>{box.root});
  EXPECT_EQ(fu().fullPathForFilename("res/hero.bin"), box.root + "res/hero.bin");
  EXPECT_EQ(fu().fullPathForFilename("DL16.png"), box.root + "res/DL16.png");
  EXPECT_EQ(fu().fullPathForFilename("res/DL16.png"), box.root + "res/DL16.png");
  EXPECT_EQ(fu().fullPathForFilename("top.txt"), box.root + "top.txt");
  // Not found: the name comes back unchanged and nothing exists.
  EXPECT_EQ(fu().fullPathForFilename("res/missing.png"), "res/missing.png");
  EXPECT_FALSE(fu().isFileExist("res/missing.png"));
  // Joined to a search path, an empty name would give the folder itself, so it has to count as not
  // found.
  EXPECT_FALSE(fu().isFileExist(""));
  // A folder is not a file.
  EXPECT_FALSE(fu().isFileExist("res"));
}

TEST(FileUtils, NamesFoundNowhereAreNotLookedUpInTheCurrentFolder) {
  Sandbox box;
  writeFile(box.writable + "stray.txt", "S");
  writeFile(box.writable + "res/stray.png", "P");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(box.writable.c_str()), 0);
  std::string out = "stale";
  // The first two names do exist relative to the current folder, so simply opening the unchanged
  // name would succeed. The read has to fail all the same and clear the text left in out.
  for (const char* name : {"stray.txt", "res/stray.png", "stray.png"}) {
    EXPECT_EQ(fu().fullPathForFilename(name), name);
    EXPECT_FALSE(fu().isFileExist(name)) << name;
    EXPECT_FALSE(fu().readFile(name, out)) << name;
    EXPECT_TRUE(out.empty()) << name;
  }
  // The current folder belongs to the whole process, and the Sandbox is about to delete the one in
  // use.
  ASSERT_EQ(chdir(old), 0);
}

TEST(FileUtils, ARelativeWritableFolderIsFixedOnceSoReadsAndWritesMeet) {
  Sandbox box;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(box.writable.c_str()), 0);
  fu().setWritablePath("./data");
  ASSERT_EQ(chdir(box.root.c_str()), 0);  // the process moves on; the folder stays where it was set

  const std::string folder = fu().getWritablePath();
  // The leading "./" is gone and a closing slash is added, so callers can append a file name
  // directly.
  EXPECT_EQ(folder, box.writable + "data/");
  // The test never creates data/ itself, and an atomic write into a missing folder fails, so the
  // folder must already have been made by FileUtils.
  ASSERT_TRUE(FileUtils::writeFileAtomically(folder + "book.bin", "12345678"));
  std::string back;
  EXPECT_TRUE(fu().readFile(folder + "book.bin", back));
  EXPECT_EQ(back, "12345678");
  EXPECT_FALSE(FileUtils::isDirectoryExist(box.root + "data"));
  ASSERT_EQ(chdir(old), 0);
}

TEST(FileUtils, EarlierSearchPathsWinAndChangesTakeEffectAtOnce) {
  Sandbox box;
  writeFile(box.root + "res/script/main.lua", "old");
  writeFile(box.writable + "tmpdir/res/script/main.lua", "new");
  writeFile(box.writable + "tmpdir/res/DL16.png", "new picture");
  writeFile(box.root + "res/DL16.png", "old picture");

  std::vector<std::string> paths = fu().getSearchPaths();
  // A relative search path is taken from the resource root; the last check of this test sees it as
  // root + "res/script/".
  paths.push_back("res/script/");
  fu().setSearchPaths(paths);
  EXPECT_EQ(fu().getFileData("main.lua"), "old");

  // An update puts the storage folder in front, with a doubled "/" as the updater writes it.
  fu().addSearchPath(box.writable + "tmpdir/", true);
  // Added in front after tmpdir/, this entry is searched first. The same main.lua was already
  // found as "old" above, so a remembered lookup result would show up here.
  fu().addSearchPath(box.writable + "tmpdir//res/script", true);
  EXPECT_EQ(fu().getFileData("main.lua"), "new");
  EXPECT_EQ(fu().getFileData("DL16.png"), "new picture");
  EXPECT_EQ(fu().getFileData("res/DL16.png"), "new picture");
  EXPECT_EQ(fu().getSearchPaths().back(), box.root + "res/script/");
}

TEST(FileUtils, AbsoluteNamesAndReadsOfMissingOrBinaryFiles) {
  Sandbox box;
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  std::string bytes("a\0b\xff\n", 5);
  writeFile(box.writable + "x.bin", bytes);
  EXPECT_TRUE(fu().isFileExist(box.writable + "x.bin"));
  EXPECT_EQ(fu().getFileData(box.writable + "x.bin"), bytes);

  std::string out = "stale";
  EXPECT_FALSE(fu().readFile("res/none.bin", out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(fu().getFileData(box.writable + "none.bin"), "");
}

TEST(FileUtils, CreatesNestedFoldersAndWritesAtomicallyWithTheGivenMode) {
  Sandbox box;
  std::string dir = box.writable + "tmpdir/res/anim";
  EXPECT_TRUE(FileUtils::createDirectory(dir));
  EXPECT_TRUE(FileUtils::createDirectory(dir + "/"));  // already there
  EXPECT_TRUE(FileUtils::isDirectoryExist(dir));

  std::string file = dir + "/secret";
  // The old text is longer than the new, so writing over it in place without cutting it would
  // leave a tail.
  writeFile(file, "old content that is longer");
  ASSERT_TRUE(FileUtils::writeFileAtomically(file, "new", 0600));
  EXPECT_EQ(fu().getFileData(file), "new");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(fu().isFileExist(file + ".tmp"));

  // Parent folders are not created by an atomic write; callers use createDirectory first.
  EXPECT_FALSE(FileUtils::writeFileAtomically(box.writable + "no/such/folder/f", "x"));
}

TEST(FileUtils, JoinPutsExactlyOneSlash) {
  // An empty folder gives the bare name, since "/b" would turn a relative name into an absolute
  // one. Repeated slashes at the seam collapse: "/a//" and "/b" give "/a/b".
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a//", "/b", "/a/b"}, {"", "b", "b"}, {"/", "b", "/b"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUtils::join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

}  // namespace
