/*
 * Builds string tables byte by byte and checks what StringManager makes of them. A table is a
 * 32-bit entry count followed by entries, each a length-prefixed key and a length-prefixed text.
 * The plain tests hand such bytes to Load; the StringManagerRead tests call Read on files in
 * temporary folders, where a writable copy under tmpdir/ can stand in for the shipped resource.
 * Log expectations rely on a LogSecretsCheck created before the call that should write the line.
 */
#include "core/Common/StringManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "tests/support/LogSecretsCheck.h"
#include "tests/support/TempFolders.h"

namespace {

// Writes the lowest byte first whatever the byte order of the host: u32(3) gives 03 00 00 00. The
// string has a fixed size of 4, so zero bytes count as content.
std::string u32(uint32_t v) {
  std::string s(4, '\0');
  for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}
// Lengths come from size(), so a key may contain zero bytes. entry("A1", "one") takes 4 + 2 + 4 +
// 3 = 13 bytes.
std::string entry(const std::string& k, const std::string& v) { return u32(static_cast<uint32_t>(k.size())) + k + u32(static_cast<uint32_t>(v.size())) + v; }

struct FileCase {
  const char* name;
  std::string bytes;
  // Entries read whole before any damage, repeated keys included: FirstDuplicateWins expects 3
  // although it has only two distinct keys.
  int count;
  std::vector<std::pair<std::string, std::string>> expect;  // key -> text (a missing key maps to itself)
  bool logsDamage;
};

std::vector<FileCase> fileCases() {
  // 4 + 13 + 13 + 15 = 45 bytes. Cutting the last 3 leaves "th" of a text whose length says 5, so
  // only the first two entries count.
  const std::string three = u32(3) + entry("A1", "one") + entry("A2", "two") + entry("A3", "three");
  return {
      {"EmptyFile", "", 0, {{"A1", "A1"}}, false},
      {"CountZero", u32(0), 0, {{"A1", "A1"}}, false},
      {"TwoEntries", u32(2) + entry("A873", "Checking") + entry("AA_9000", "No network"), 2,
       {{"A873", "Checking"}, {"AA_9000", "No network"}, {"A874", "A874"}}, false},
      {"EmptyValue", u32(1) + entry("A1", ""), 1, {{"A1", ""}}, false},
      {"FirstDuplicateWins", u32(3) + entry("A1", "first") + entry("A2", "x") + entry("A1", "second"), 3,
       {{"A1", "first"}, {"A2", "x"}}, false},
      {"Utf8TextUnchanged", u32(1) + entry("D3", "\xe6\x88\x98\xe6\x96\x97 %d"), 1, {{"D3", "\xe6\x88\x98\xe6\x96\x97 %d"}},
       false},
      {"CutInsideThirdEntry", three.substr(0, three.size() - 3), 2, {{"A1", "one"}, {"A2", "two"}, {"A3", "A3"}}, true},
      {"CutInsideCount", std::string("\x01\x00", 2), 0, {{"A1", "A1"}}, true},
      {"CountLargerThanTheEntries", u32(1000000) + entry("A1", "one"), 1, {{"A1", "one"}}, true},
      {"AbsurdCount", u32(0xffffffffu) + entry("A1", "one"), 1, {{"A1", "one"}}, true},
      {"AbsurdKeyLength", u32(2) + entry("A1", "one") + u32(0xffffffffu) + "A2", 1, {{"A1", "one"}}, true},
      {"AbsurdValueLength", u32(2) + entry("A1", "one") + u32(2) + "A2" + u32(0xfffffff0u) + "xyz", 1,
       {{"A1", "one"}, {"A2", "A2"}}, true},
  };
}

TEST(StringManager, LoadsWellFormedAndDamagedTables) {
  for (const FileCase& c : fileCases()) {
    SCOPED_TRACE(c.name);
    tests::LogSecretsCheck logs;
    StringManager table;
    EXPECT_EQ(table.Load(c.bytes), static_cast<size_t>(c.count));
    EXPECT_EQ(table.count(), c.count);
    for (const auto& [key, text] : c.expect) EXPECT_STREQ(table.GetString(key.c_str()), text.c_str()) << key;
    // Compared in both directions: a well-formed table, the empty file among them, must not log
    // damage.
    EXPECT_EQ(logs.contains("string table damaged"), c.logsDamage);
  }
}

// EXPECT_EQ on char pointers compares addresses, so returning a copy with the same text would
// fail. A result for a missing key therefore lives only as long as the caller's key.
TEST(StringManager, MissingKeyReturnsTheVeryPointerGiven) {
  StringManager table;
  table.Load(u32(1) + entry("A1", "one"));
  const char* key = "A999";
  EXPECT_EQ(table.GetString(key), key);
  std::string owned = "A998";
  EXPECT_EQ(table.GetString(owned), owned.c_str());
  EXPECT_EQ(table.GetString(static_cast<const char*>(nullptr)), nullptr);
}

TEST(StringManager, KeysCompareAsZeroTerminatedTexts) {
  StringManager table;
  // The explicit length 7 keeps the embedded zero and "junk" in the stored key; without it
  // std::string would stop at the zero and the case would test a plain "A1".
  table.Load(u32(1) + entry(std::string("A1\0junk", 7), "one"));
  EXPECT_STREQ(table.GetString("A1"), "one");
}

class StringManagerRead : public ::testing::Test {
 protected:
  tests::TempFolders folders;
};

TEST_F(StringManagerRead, CopiesTheShippedTableAndReadsTheCopy) {
  folders.writeResource("res/CH_string.res", u32(1) + entry("A873", "shipped"));
  tests::LogSecretsCheck logs;
  StringManager table;
  table.Read("res/CH_string.res");
  EXPECT_STREQ(table.GetString("A873"), "shipped");
  EXPECT_TRUE(logs.contains("ch_string.res file path : " + folders.writable() + "tmpdir/res/CH_string.res"));
  EXPECT_EQ(tests::TempFolders::readFile(folders.writable() + "tmpdir/res/CH_string.res"),
            u32(1) + entry("A873", "shipped"));
}

TEST_F(StringManagerRead, AnUpdatedCopyWinsOverTheShippedFile) {
  folders.writeResource("res/CH_string.res", u32(1) + entry("A873", "shipped"));
  // The copy exists before Read and differs from the shipped text, so the lookup shows which of
  // the two was used.
  folders.writeWritable("tmpdir/res/CH_string.res", u32(1) + entry("A873", "updated"));
  StringManager table;
  table.Read("res/CH_string.res");
  EXPECT_STREQ(table.GetString("A873"), "updated");
}

TEST_F(StringManagerRead, NoFileLeavesTheTableEmpty) {
  tests::LogSecretsCheck logs;
  StringManager table;
  table.Read("res/CH_string.res");
  EXPECT_EQ(table.count(), 0);
  EXPECT_STREQ(table.GetString("A873"), "A873");
}

// Damage of the copy a package left (it has no origin record, so it is not simply copied again):
// the shipped table is read instead, with one line, at this start and the next; the shipped file is
// left as it was.
TEST_F(StringManagerRead, ADamagedPackageCopyGivesWayToTheShippedTable) {
  const std::string shipped = u32(2) + entry("A873", "shipped") + entry("A874", "quit");
  std::string garbage;
  // A fixed sequence, the same on every run. It starts 07 8a 0d 90, which as a count is
  // 0x900d8a07, far more entries than 300 bytes can hold.
  for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xff);
  // Read is stricter than Load about an empty file: a copy of zero bytes counts as damaged here,
  // and so does one with bytes left over after its last entry.
  struct Damage {
    const char* name;
    std::string bytes;  // null folder: a folder in the file's place
    bool folder;
    const char* says;
  } cases[] = {
      {"cut", shipped.substr(0, shipped.size() - 2), false, "is damaged; the shipped"},
      {"zero bytes", "", false, "is damaged; the shipped"},
      {"garbage", garbage, false, "is damaged; the shipped"},
      {"absurd count", u32(0x7fffffff) + entry("A873", "x"), false, "is damaged; the shipped"},
      {"trailing bytes", u32(1) + entry("A873", "x") + "zz", false, "is damaged; the shipped"},
      // A folder in the copy's place goes aside at the first start, and the copy is made again.
      {"folder", "", true, "can not be read; kept it as"},
  };
  folders.writeResource("res/CH_string.res", shipped);
  const std::string copy = folders.writable() + "tmpdir/res/CH_string.res";
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one set of folders, so the previous copy and its origin record must go
    // first. The copy may be a file or a folder, hence -rf.
    std::system(("rm -rf '" + copy + "' '" + copy + ".origin'").c_str());
    if (c.folder)
      engine::FileUtils::createDirectory(copy);
    else
      tests::TempFolders::writeFile(copy, c.bytes);
    for (int start = 0; start < 2; ++start) {
      tests::LogSecretsCheck logs;
      StringManager table;
      table.Read("res/CH_string.res");
      EXPECT_STREQ(table.GetString("A873"), "shipped");
      EXPECT_STREQ(table.GetString("A874"), "quit");
      // A damaged file stays in place and is reported at both starts; the folder was moved aside
      // at the first, so the second expects 0 lines.
      EXPECT_EQ(logs.count(c.says), c.folder && start > 0 ? 0 : 1);
    }
    EXPECT_EQ(tests::TempFolders::readFile(folders.resourceRoot() + "res/CH_string.res"), shipped);
  }
}

// A shipped table that is empty or damaged says so; once it is whole again the copy follows it.
TEST_F(StringManagerRead, AnEmptyOrDamagedShippedTableIsLoggedAndItsCopyHealed) {
  for (const std::string& bad : {std::string(), u32(0), u32(3) + entry("A873", "one")}) {
    folders.writeResource("res/CH_string.res", bad);
    tests::LogSecretsCheck logs;
    StringManager table;
    table.Read("res/CH_string.res");
    // The sizes are 0, 4 and 19 bytes. Only the last goes beyond the count field, promising 3
    // entries and holding one, so it alone is damaged rather than empty.
    EXPECT_TRUE(logs.contains(bad.size() > 4 ? "string table damaged" : "holds no entries; texts show their keys"));
  }
  folders.writeResource("res/CH_string.res", u32(1) + entry("A873", "whole"));
  StringManager table;
  table.Read("res/CH_string.res");
  EXPECT_STREQ(table.GetString("A873"), "whole");
  EXPECT_EQ(tests::TempFolders::readFile(folders.writable() + "tmpdir/res/CH_string.res"),
            u32(1) + entry("A873", "whole"));
}

TEST(StringManager, SingletonIsDestroyedAndRebuilt) {
  StringManager::GetSingletonPtr()->Load(u32(1) + entry("A1", "one"));
  StringManager::destroyInstance();
  // Checked before the next GetSingletonPtr, which builds a new instance; the count of 0 then
  // shows that the loaded entry did not survive.
  EXPECT_FALSE(StringManager::peekInstance());
  EXPECT_EQ(StringManager::GetSingletonPtr()->count(), 0);
  // Leaves no shared instance behind for tests that run later in the same process.
  StringManager::destroyInstance();
}

}  // namespace
