/*
 * Pins the results of the Helper functions: experience and cost curves, position mapping, time and
 * text handling, and the copying of shipped files into the writable folder. The curves are
 * compared with fixed numbers, chosen largely at the levels where a result changes its rule or
 * runs out of range. Two tests read small made-up tables instead, and the last one checks the
 * GameEnable object, which takes the level from the shared player record. The file test is a
 * single sequence: each step relies on the copy and the log count left by the one before.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Record/GameEnable.h"
#include "core/Record/Helper.h"
#include "core/Record/PlayerRecord.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogSecretsCheck.h"

TEST(Helper, PlayerExperienceAndCoins) {
  // Levels 0, 61 and -1 need 0 experience: the curve covers 1 to 60, and a level outside it gives
  // 0 instead of an error.
  const std::pair<int, int> exp[] = {{0, 0}, {1, 66}, {14, 1366}, {15, 1680}, {19, 2660}, {20, 3700}, {25, 6625},
                                     {30, 20100}, {49, 107348}, {50, 120000}, {60, 444000}, {61, 0}, {-1, 0}};
  for (auto [level, need] : exp) EXPECT_EQ(Helper::getTotalExpForPlayer(level), need) << level;
  EXPECT_EQ(Helper::getAllLeveExpForPlayer(2), 66 + 94);
  EXPECT_EQ(Helper::getPlayerExpString(0, 50), "0/0");
  // The second argument is the total experience. Level 1 uses up 66 of the 100, which leaves 34 of
  // the 94 that level 2 needs.
  EXPECT_EQ(Helper::getPlayerExpString(2, 100), "34/94");
  EXPECT_EQ(Helper::getCoinByLeve(1), 4);
  EXPECT_EQ(Helper::getCoinByLeve(30), 1860);
  // Levels 1 and 30 both fit 2 x n x (n + 1). By that rule level 31 would give 1984, so the curve
  // changes here.
  EXPECT_EQ(Helper::getCoinByLeve(31), 97650);
  EXPECT_EQ(Helper::getCoinByLeve(61), 0);
  EXPECT_EQ(Helper::getEquipMaxLevel(7), 21);
  EXPECT_EQ(Helper::getHeroMaxLevel(7), 21);
  EXPECT_EQ(Helper::heroHp(900, 10, 12.5f, 30), 1042);  // 900 + 112.5 + 30, truncated
  // Growth counts from level 1, so a level 1 hero gets none of it. In the line above, level 10
  // gets nine steps: 9 x 12.5 = 112.5.
  EXPECT_EQ(Helper::heroAttack(100, 1, 5.f, 0), 100);
}

TEST(Helper, SkillExperienceCurves) {
  // The limit itself belongs to the higher level: 3.9 is still level 1, 4 is level 2.
  EXPECT_EQ(Helper::getSkillLevelByExp(3.9f, 2), 1);
  EXPECT_EQ(Helper::getSkillLevelByExp(4.f, 2), 2);
  EXPECT_EQ(Helper::getSkillLevelByExp(300.f, 2), 7);
  EXPECT_EQ(Helper::getSkillLevelByExp(1146.f, 4), 8);
  EXPECT_EQ(Helper::getSkillLevelByExp(94452.f, 6), 10);
  // Negative experience, and in the next line a star without a curve, both fall back to level 1.
  EXPECT_EQ(Helper::getSkillLevelByExp(-5.f, 5), 1);
  EXPECT_EQ(Helper::getSkillLevelByExp(1000.f, 7), 1);
  EXPECT_EQ(Helper::getExpForSkillLevel(9, 4), 1146);
  EXPECT_EQ(Helper::getExpForSkillLevel(9, 5), 22008);
  EXPECT_EQ(Helper::getExpForSkillLevel(3, 3), 12);
  EXPECT_EQ(Helper::getExpForSkillLevel(3, 1), 0);
  EXPECT_EQ(Helper::getExpForSkill(1, 6), 0);
  EXPECT_EQ(Helper::getExpForSkill(10, 6), 94452);
}

TEST(Helper, EquipmentUpgradeCost) {
  // Fits 100 x 10 x 10 + 80 x 10 = 10800, times 0.25 x (3 - 1), which gives 5400. Armour and
  // ornaments come to 0.2 in place of 0.25, hence 4320.
  EXPECT_EQ(Helper::getEquipUpdateCost(2001, 10, 3), 5400);
  EXPECT_EQ(Helper::getEquipUpdateCost(4001, 10, 3), 5400);
  EXPECT_EQ(Helper::getEquipUpdateCost(3001, 10, 3), 4320);
  EXPECT_EQ(Helper::getEquipUpdateCost(5001, 10, 3), 4320);
  EXPECT_EQ(Helper::getEquipUpdateCost(6001, 10, 3), 10800);
  EXPECT_EQ(Helper::getEquipUpdateCost(2001, 70, 5), 495600);  // 4 x 0.25 x (490000 + 5600)
  EXPECT_EQ(Helper::getEquipUpdateCost(6001, 71, 5), 724555);  // 71 x (5 x 5041 - 15000)
  EXPECT_EQ(Helper::getEquipUpdateCost(2001, 0, 5), 0);
  EXPECT_EQ(Helper::getItemBgByStar(3), "res/S_wk7.png");
  EXPECT_EQ(Helper::getItemBgByStar(12), "res/S_wk9.png");
  EXPECT_EQ(Helper::getItemBgByStar(25), "res/S_wk11.png");
  // 26 is past the last band and gets the same picture as star 3.
  EXPECT_EQ(Helper::getItemBgByStar(26), "res/S_wk7.png");
}

TEST(Helper, Positions) {
  EXPECT_EQ(Helper::getEquipTypeByPosition(0), 0);
  EXPECT_EQ(Helper::getEquipTypeByPosition(5), 1);
  // Equipment positions count from 1 with four to a hero, so 8 is type 4 of hero position 2, and 0
  // means no position.
  EXPECT_EQ(Helper::getEquipTypeByPosition(8), 4);
  EXPECT_EQ(Helper::getEquipTypeByID(3999), 2);
  EXPECT_EQ(Helper::getEquipTypeByID(6001), 0);
  EXPECT_EQ(Helper::getHeroPositionByEquipPosition(0), 0);
  EXPECT_EQ(Helper::getHeroPositionByEquipPosition(8), 2);
  EXPECT_EQ(Helper::getSkillPosition(0), -1);
  EXPECT_EQ(Helper::getSkillPosition(7), 2);
  EXPECT_EQ(Helper::getHeroPositionBySkillPosition(7), 2);
}

TEST(Helper, TimeAndText) {
  std::string t;
  EXPECT_EQ(Helper::getTimeString(3725, t), 1);
  EXPECT_EQ(t, "01:02:05");
  Helper::getTimeString(0, t);
  EXPECT_EQ(t, "00:00:00");
  int h, m, s;
  Helper::getTimeValue(100000, h, m, s);
  // Hours are not wrapped at 24: 27 x 3600 = 97200, and the remaining 2800 seconds are 46 minutes
  // and 40 seconds.
  EXPECT_EQ(h, 27);
  EXPECT_EQ(m, 46);
  EXPECT_EQ(s, 40);
  // Counts characters, not bytes: the three bytes in the middle are one character. The literal is
  // split before the b because a hex escape would otherwise take it in as another digit.
  EXPECT_EQ(Helper::_calcCharCount("a\xE4\xB8\xAD" "b"), 3);
  EXPECT_EQ(Helper::_calcCharCount(nullptr), 0);
  // Two characters are four bytes here. Cutting by bytes would split the second character and
  // leave invalid UTF-8.
  EXPECT_EQ(Helper::subUtfString("a\xE4\xB8\xAD" "bc", 2), "a\xE4\xB8\xAD");
  EXPECT_EQ(Helper::subUtfString("ab", 5), "ab");
  EXPECT_EQ(Helper::replaceSpace("a@#$b@#$"), "a b ");
  // Each marker is replaced on its own, so two in a row give two line breaks.
  EXPECT_EQ(Helper::replaceChangeLine("a@#$@#$b"), "a\n\nb");
  std::vector<std::string> parts;
  // An empty part in the middle is kept, but the one after a trailing separator is dropped, so the
  // result is 3 and not 4.
  EXPECT_EQ(Helper::str_split("a,,b,", ",", parts), 3);
  EXPECT_EQ(parts, (std::vector<std::string>{"a", "", "b"}));
  parts.clear();
  EXPECT_EQ(Helper::str_split("x::y", "::", parts), 2);
  // Form encoding: a space becomes a plus sign, and bytes outside ASCII are escaped one by one in
  // capital hex. The tilde is escaped too, which many other encoders leave alone.
  EXPECT_EQ(Helper::urlencode("a b-c._~/\xC3\xA9"), "a+b-c._%7E%2F%C3%A9");
}

// A copy follows the shipped file it was made from; a file a package unpacked there wins; a copy
// that cannot be read gives way to the shipped file.
TEST(Helper, CopiesHealAndStayInsideTheFolder) {
  tests::TempFolders dirs;
  const std::string name = "res/battle_1.data";
  const std::string copy = dirs.writable() + "tmpdir/" + name;
  dirs.writeResource(name, "first");
  EXPECT_FALSE(Helper::isFileExist(""));
  // A shipped file alone does not count as existing; the answer turns on the copy in the writable
  // folder.
  EXPECT_FALSE(Helper::isFileExist(name));
  EXPECT_TRUE(Helper::copyFile(name));
  EXPECT_EQ(tests::TempFolders::readFile(copy), "first");
  // The first copy also creates the res/anim folder, though this name needs only res.
  EXPECT_TRUE(engine::FileUtils::isDirectoryExist(dirs.writable() + "tmpdir/res/anim"));

  tests::LogSecretsCheck logs;
  // The shipped file changes (a damaged one mended, say): the copy follows it.
  dirs.writeResource(name, "second");
  EXPECT_TRUE(Helper::copyFile(name));
  EXPECT_EQ(tests::TempFolders::readFile(copy), "second");
  EXPECT_EQ(logs.count("no longer matches the shipped"), 1);
  // The copy is damaged: copied again, whether its size changed or not (judged by its digest).
  for (const char* damaged : {"sec", "secxnd"}) {
    SCOPED_TRACE(damaged);
    tests::TempFolders::writeFile(copy, damaged);
    EXPECT_TRUE(Helper::copyFile(name));
    EXPECT_EQ(tests::TempFolders::readFile(copy), "second");
  }
  // Unchanged on both sides: nothing is written, nothing logged.
  EXPECT_TRUE(Helper::copyFile(name));
  // One line for the changed shipped file and one for each of the two damaged copies. The call
  // just above must not add a fourth.
  EXPECT_EQ(logs.count("no longer matches the shipped"), 3);

  // A package's file has no origin record: it stays whatever the shipped file holds.
  dirs.writeResource("res/notes.txt", "shipped");
  dirs.writeWritable("tmpdir/res/notes.txt", "from the package");
  EXPECT_TRUE(Helper::copyFile("res/notes.txt"));
  std::string bytes;
  EXPECT_TRUE(Helper::readCopy("res/notes.txt", bytes));
  EXPECT_EQ(bytes, "from the package");

  // A folder stands where the copy should be: the shipped file is read, with one line.
  dirs.writeResource("res/folder.bin", "shipped bytes");
  engine::FileUtils::createDirectory(dirs.writable() + "tmpdir/res/folder.bin");
  // The result is not checked, since the folder blocks the copy; what counts is that readCopy
  // still delivers the bytes.
  Helper::copyFile("res/folder.bin");
  EXPECT_TRUE(Helper::readCopy("res/folder.bin", bytes));
  EXPECT_EQ(bytes, "shipped bytes");
  EXPECT_EQ(logs.count("copy " + dirs.writable() + "tmpdir/res/folder.bin can not be read"), 1);

  EXPECT_FALSE(Helper::copyFile("res/not_shipped.bin"));
  EXPECT_FALSE(Helper::isFileExist("res/not_shipped.bin"));
  EXPECT_FALSE(Helper::readCopy("res/not_shipped.bin", bytes));
  // Names that climb out of the folder or start at the root are refused before they can become a
  // path outside it.
  EXPECT_FALSE(Helper::copyFile("../outside.bin"));
  EXPECT_FALSE(Helper::copyFile("/etc/passwd"));
  EXPECT_TRUE(logs.contains("copy refused"));
}

using HelperTables = testworld::WorldTest;

TEST_F(HelperTables, AltarLevels) {  // altar values 10, 20, 30 for levels 0-2
  // Each row is the total, the level and what is left within that level. 29 pays 10 for level 0
  // and leaves 19 at level 1. Level 2 is reached at 10 + 20 = 30, and from there the rest just
  // keeps growing: 1000 - 30 = 970. A negative total gives -1 for both.
  const int rows[][3] = {{-1, -1, -1}, {0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {29, 1, 19}, {30, 2, 0},
                         {59, 2, 29}, {60, 2, 30}, {1000, 2, 970}};  // never past the last level
  for (const auto& r : rows) {
    EXPECT_EQ(Helper::getAltarLevel(r[0]), r[1]) << r[0];
    EXPECT_EQ(Helper::getAlterCurrentExp(r[0]), r[2]) << r[0];
  }
  EXPECT_EQ(Helper::getAlterLevelExp(1), 20);
  EXPECT_EQ(Helper::getAlterLevelExp(3), 0);
}

TEST_F(HelperTables, StageOrderAndHeroLevels) {
  // The stages of a chapter start at 2, so 0 leads to 2, and the end of a chapter leads to stage 2
  // of the next one, 102 after 3.
  EXPECT_EQ(Helper::getNextTaskByTaskType(0), 2);
  EXPECT_EQ(Helper::getNextTaskByTaskType(2), 3);
  EXPECT_EQ(Helper::getNextTaskByTaskType(3), 102);    // last stage of chapter 1
  EXPECT_EQ(Helper::getNextTaskByTaskType(102), 202);  // last stage of chapter 101
  EXPECT_EQ(Helper::getNextTaskByTaskType(505), 602);  // no such chapter
  EXPECT_EQ(Helper::getBigLevelByTaskType(105), 101);
  // hero_exp rows: level 1 exp 0, level 2 exp 100, level 3 exp 300.
  EXPECT_EQ(Helper::getTotalExpForHero(2), 100);
  EXPECT_EQ(Helper::getTotalExpForHero(9), 0);
  // A row's experience is scaled by (star - 1) x 0.25. Five stars give a factor of 1 and three
  // stars a half, which is why 149 stays below level 3 in the last line.
  EXPECT_EQ(Helper::getHeroLevelByExp(0, 5), 1);    // threshold 100 x 4 x 0.25 = 100
  EXPECT_EQ(Helper::getHeroLevelByExp(99, 5), 1);
  EXPECT_EQ(Helper::getHeroLevelByExp(100, 5), 2);
  EXPECT_EQ(Helper::getHeroLevelByExp(300, 5), 3);  // row 4 missing: the last level
  EXPECT_EQ(Helper::getHeroLevelByExp(0, 1), 3);    // star 1: every threshold 0
  EXPECT_EQ(Helper::getHeroLevelByExp(149, 3), 2);  // 300 x 2 x 0.25 = 150
}

TEST(GameEnable, SlotsAndFeatureLevels) {
  // The pairs sit on both sides of each step, such as 10 with 4 slots and 11 with 5, so a limit
  // moved by one level fails.
  const std::pair<int, int> slots[] = {{0, 2}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {10, 4}, {11, 5}, {15, 5},
                                       {16, 6}, {20, 6}, {21, 7}, {25, 7}, {26, 8}, {60, 8}};
  for (auto [level, n] : slots) EXPECT_EQ(GameEnable::HeroSlotNumByLevel(level), n) << level;
  // Instance() does not create the object, so callers have to run Create() first. The check also
  // needs any earlier user to have destroyed it.
  EXPECT_EQ(GameEnable::Instance(), nullptr);
  GameEnable::Create();
  GameEnable* gates = GameEnable::Instance();
  ASSERT_NE(gates, nullptr);
  GameEnable::Create();
  // A second Create() keeps the existing object, so pointers already handed out stay valid.
  EXPECT_EQ(GameEnable::Instance(), gates);
  PlayerRecord::GetSingletonPtr()->setLevel(10);
  EXPECT_EQ(gates->GetHeroSlotNum(), 4);
  EXPECT_EQ(Helper::getTeamMaxNumberByLevel(99), 4);  // the argument is not used
  EXPECT_LT(PlayerRecord::GetSingletonPtr()->getLevel(), gates->WeiJiao5Lv());  // siege refused at 10
  EXPECT_TRUE(gates->IsEnableKJ_power());
  EXPECT_FALSE(gates->IsEnableKJ_defence());
  PlayerRecord::GetSingletonPtr()->setLevel(26);
  // The same object now answers for level 26: the level is read from the player record on each
  // call, not stored at creation.
  EXPECT_EQ(gates->GetHeroSlotNum(), 8);
  EXPECT_EQ(gates->JiTan_mingLv(), 5);
  EXPECT_EQ(gates->PaiMingLv(), 5);
  EXPECT_EQ(gates->JiTan_qiLv(), 10);
  EXPECT_EQ(gates->JiTan_fangLv(), 15);
  EXPECT_EQ(gates->JiTang_gong(), 20);
  EXPECT_EQ(gates->WeiJiao8Lv(), 58);
  // Drops both shared objects, so that later tests do not inherit level 26 or an existing
  // GameEnable.
  PlayerRecord::destroyInstance();
  GameEnable::Destory();
  EXPECT_EQ(GameEnable::Instance(), nullptr);
}
