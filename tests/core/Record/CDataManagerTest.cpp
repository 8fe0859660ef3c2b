/*
 * Checks the game's table store against a small fixed world: row counts and lookups, then the text
 * keys, pictures and stars derived from identifier ranges, the bounded chat history, and creating
 * and destroying the singleton. The inherited fixture supplies the store as data and the writable
 * resource folders as dirs. The expected numbers mirror that world's tables, so a change to its
 * rows has to be matched here.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Common/GameReset.h"
#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"

using DataManager = testworld::WorldTest;

TEST_F(DataManager, LoadsEveryTableInItsOrder) {
  EXPECT_EQ(data->GetHeroNum(), 4);
  EXPECT_EQ(data->GetSkillNum(), 3);
  EXPECT_EQ(data->GetWeaponNum(), 1);
  EXPECT_EQ(data->GetHorseNum(), 2);
  EXPECT_EQ(data->GetLevelNum(), 2);
  EXPECT_EQ(data->GetPartSkillNum(), 4);
  EXPECT_EQ(data->GetFateNum(), 3);
  EXPECT_EQ(data->GetConsumablesNum(), 2);
  EXPECT_EQ(data->GetAltar(2)->value, 30);
  EXPECT_EQ(data->GetLordExp(2)->value, 12);
  EXPECT_EQ(data->GetDaily(30001)->itemIds[1], 6001);
  EXPECT_EQ(data->GetTask(31001)->counts[0], 500);
  EXPECT_EQ(data->GetHero(28)->linkedId, 2001);
  // 2001 is the linked identifier of hero 28, not a hero's own, so looking it up as a hero finds
  // nothing.
  EXPECT_EQ(data->GetHero(2001), nullptr);
  // Star lists: highest first; tables without one answer 0 entries.
  ASSERT_EQ(data->GetHeroSNum(), 4);
  // Hero 300 has 6 stars and hero 28 has 5, as StarsByIdentifier shows, hence this order.
  EXPECT_EQ(data->GetHeroS(0), 300);
  EXPECT_EQ(data->GetHeroS(1), 28);
  EXPECT_EQ(data->GetLevelSNum(), 0);
  EXPECT_EQ(data->GetFateSNum(), 0);
  std::vector<cFateItem> fates;
  EXPECT_EQ(data->GetFateByHero(28, fates), 2);
  EXPECT_EQ(fates[1].id, 3);
  std::vector<cPartSkillItem> parts;
  EXPECT_EQ(data->get_pskill_by_id(1025, parts), 4);
  EXPECT_EQ(XmlHeroExp::getInstance()->getExpInfoByLevel(3)->exp, 300);
}

TEST_F(DataManager, NameAndDescriptionKeysOfEveryRange) {
  // In the lettered ranges the name takes the odd number and the description the next even one,
  // counted from the start of the range. For 4010 that is 10 * 2 + 1 = 21, so N21 and N22; the J
  // range starts at 1, so 999 gives J1997. Several rows sit on the edges, such as 36079 with keys
  // and 36080 without.
  struct Row {
    int id;
    const char* name;
    const char* des;
  } rows[] = {
      {1, "J1", "J2"},          {999, "J1997", "J1998"},   {1000, "K1", "K2"},        {1999, "K1999", "K2000"},
      {2001, "L3", "L4"},       {3000, "M1", "M2"},        {4010, "N21", "N22"},      {5001, "P3", "P4"},
      {6000, "Q1", "Q2"},       {8005, "NPC_8005", ""},    {9001, "CS_9001", "CS_9001"}, {30001, "AF30001", "AG30001"},
      {31001, "AD31001", "AE31001"}, {36079, "AD36079", "AE36079"}, {21001, "A76", ""}, {21002, "A75", ""},
      {24018, "A75", ""},       {21003, "A77", ""},        {21004, "A78", ""},        {21005, "AB_5", ""},
      {22001, "A429", ""},      {24013, "Q145", ""},       {0, "", ""},               {-3, "", ""},
      {7001, "", ""},           {21006, "", ""},           {23001, "", ""},           {31000, "", ""},
      {36080, "", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(CDataManager::NameKeyOf(r.id), r.name) << r.id;
    EXPECT_EQ(CDataManager::DesKeyOf(r.id), r.des) << r.id;
  }
  // Texts come from the string table, or are the key itself.
  EXPECT_EQ(data->GetNameByID(2001), "Iron Sabre");
  EXPECT_EQ(data->GetNameByID(1), "Master Wen");
  EXPECT_EQ(data->GetDesByID(1), "An old master");
  // The string table has no text for this key, so the key itself is returned.
  EXPECT_EQ(data->GetNameByID(2002), "L5");
  EXPECT_EQ(data->GetNameByID(24018), data->GetNameByID(21002));
  EXPECT_EQ(data->GetNameByID(21002), "Gold");
  EXPECT_EQ(data->GetDesByID(8005), "");
  EXPECT_EQ(data->GetHeroName(1), "Master Wen");
  // Star-list entries name only the table, fighter and fragment ranges.
  EXPECT_EQ(cDSItem(2001, 3).GetText(), "Iron Sabre");
  EXPECT_EQ(cDSItem(8005, 0).GetText(), "NPC_8005");
  // The same identifier gives "Gold" through GetNameByID, so the two ways of naming an item are
  // not interchangeable.
  EXPECT_EQ(cDSItem(21002, 0).GetText(), "");
}

TEST_F(DataManager, PicturesByIdentifier) {
  EXPECT_EQ(data->GetImageSById(1), "h1s.png");
  EXPECT_EQ(data->GetImageSById(7001), "Tx_248.png");  // no row: the blank picture, not the last answer
  EXPECT_EQ(data->GetImageSById(2001), "e2001.png");
  // The picture number moves with the identifier: 9001 gives 17, and 9004, three further, gives
  // 20.
  EXPECT_EQ(data->GetImageSById(9001), "CZ17.png");
  EXPECT_EQ(data->GetImageSById(9004), "CZ20.png");
  EXPECT_EQ(data->GetImageSById(9500), "Tx_248.png");  // fragment without a record
  EXPECT_EQ(data->GetImageSById(21001), "XHP6116x.png");
  EXPECT_EQ(data->GetImageSById(21002), "XHP6117x.png");
  EXPECT_EQ(data->GetImageSById(21003), "Gy107.png");
  EXPECT_EQ(data->GetImageSById(21004), "Gy106.png");
  EXPECT_EQ(data->GetImageSById(21005), "Gy38.png");
  // This identifier has a name key but no picture, so it falls back to the blank one.
  EXPECT_EQ(data->GetImageSById(22001), "Tx_248.png");
  EXPECT_EQ(data->GetImageSById(0), "Tx_248.png");
}

TEST_F(DataManager, StarsByIdentifier) {
  // A missing record also answers 2, so a caller cannot take 2 as proof that the record exists.
  const std::pair<int, int> rows[] = {
      {28, 5}, {300, 6}, {1025, 5}, {2001, 3}, {3001, 2}, {4001, 4}, {5001, 6},
      {6001, 4},    // star byte 12 is banded to 4
      {6002, 30},   // a byte outside 1-25 is returned as it is
      {21001, 4}, {21002, 5}, {21005, 2}, {9001, 2}, {8001, 2},
      {2, 2}, {1500, 2}, {2500, 2}, {6500, 2}, {0, 2}, {-1, 2},  // no record: 2
  };
  for (auto [id, star] : rows) EXPECT_EQ(data->GetStartById(id), star) << id;
}

TEST_F(DataManager, ChatHistoryKeepsTheLast49) {
  for (int i = 0; i < 50; ++i) data->AddChatList(chat_item("p" + std::to_string(i), "line"));
  // This is a copy of the history, so it has to be fetched again after the next line is added. Of
  // p0 to p49 the oldest, p0, has been dropped.
  auto list = data->GetChatList();
  ASSERT_EQ(list.size(), 49u);
  EXPECT_EQ(list.front().getName(), "p1");
  EXPECT_EQ(list.back().getName(), "p49");
  data->AddChatList(chat_item("p50", "line"));
  list = data->GetChatList();
  ASSERT_EQ(list.size(), 49u);
  EXPECT_EQ(list.front().getName(), "p2");
  // The record's limits hold, cut on a character boundary.
  chat_item long_line(std::string(62, 'n') + "\xE4\xB8\xAD", std::string(200, 't'));
  // The name is 62 single bytes and one three-byte character, 65 in all. The limit falls inside
  // that character, which is dropped whole instead of being split.
  EXPECT_EQ(long_line.getName().size(), 62u);
  EXPECT_EQ(long_line.getText().size(), 149u);
}

TEST_F(DataManager, SecondCreateKeepsTheTablesAndDestroyEmptiesXml) {
  const cHeroItem* hero = data->GetHero(28);
  // Empties the resource list on disk after it was loaded. If the second Create read the files
  // again, type 1 would be gone and the check below would fail.
  dirs.writeResource("res/xml/res.xml", "<rows/>");
  CDataManager::Create();
  EXPECT_EQ(CDataManager::Instance(), data);
  EXPECT_EQ(data->GetHero(28), hero);
  EXPECT_NE(XmlResource::getInstance()->getResByType(1), nullptr);

  int resets = 0;
  // The listener holds a reference to the local counter, so it must be removed before the test
  // returns.
  const int listener = GameReset::addListener(GameReset::kTablesDropped, [&resets] { ++resets; });
  CDataManager::Destory();
  GameReset::removeListener(listener);
  EXPECT_EQ(CDataManager::Instance(), nullptr);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(XmlResource::getInstance()->getResByType(1), nullptr);
  EXPECT_EQ(XmlHeroExp::getInstance()->size(), 0u);
  EXPECT_EQ(XmlLevelsPostion::getInstance()->getPos(0, 1).posx, 5);  // kept until the process ends
  CDataManager::Destory();  // nothing to destroy
  // These tables outlive the manager, so they are emptied by hand to keep their rows out of later
  // tests.
  XmlLevelsPostion::getInstance()->clear();
  XmlVip::getInstance()->clear();
}
