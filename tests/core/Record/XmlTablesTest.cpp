/*
 * Feeds small XML texts to the lookup tables and checks what they answer for matching, duplicate,
 * missing and damaged data. The first five tests hand text straight to the parser through the load
 * helper, while the last two write files below a temporary resource root, go through loadXml and
 * read the log as well. Each table is one shared instance for the whole process, so rows left in
 * it would be seen by later tests; that is why the tests clear a table when they are done with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>

#include "core/Record/XmlTables.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogSecretsCheck.h"
#include "tests/support/TempFolders.h"

namespace {
// Takes the length from the string and leaves the third parameter, which the XML fuzz target fills
// with a file name, at its default.
bool load(XmlTableBase& t, const std::string& xml) { return t.loadXmlData(xml.data(), xml.size()); }
}  // namespace

// The two ranges overlap from 5 to 10. Rank 7 fits both and gets 50 from the earlier row, 15 fits
// only the second and gets 30, and 25 fits neither, which reads as 0. Row order in the file
// therefore matters.
TEST(XmlTables, RankScoreFirstMatchingRangeWins) {
  auto& t = *XmlRankScore::getInstance();
  ASSERT_TRUE(load(t, "<r><row min=\"1\" max=\"10\" score=\"50\"/><row min=\"5\" max=\"20\" score=\"30\"/></r>"));
  EXPECT_EQ(t.getScoreByRank(7), 50);
  EXPECT_EQ(t.getScoreByRank(15), 30);
  EXPECT_EQ(t.getScoreByRank(25), 0);
  t.clear();
}

// Which duplicate survives depends on the table: resources, daily names and gift packs keep the
// first row, hero experience keeps the last. Moving the tables onto one common insert would change
// some of these answers.
TEST(XmlTables, DuplicateKeysFirstOrLastWins) {
  auto& res = *XmlResource::getInstance();
  load(res, "<r><row type=\"2001\" img_s=\"a.png\" img_l=\"A.png\"/><row type=\"2001\" img_s=\"b.png\"/><row type=\"5\"/></r>");
  ASSERT_NE(res.getResByType(2001), nullptr);
  EXPECT_EQ(res.getResByType(2001)->img_s, "a.png");
  EXPECT_EQ(res.getResByType(2001)->img_l, "A.png");
  EXPECT_EQ(res.getResByType(5)->img_s, "");  // missing text attribute
  // An unknown key gives null, whereas a known row with missing attributes, such as type 5, gives
  // a record with empty text.
  EXPECT_EQ(res.getResByType(6), nullptr);
  res.clear();

  auto& exp = *XmlHeroExp::getInstance();
  // The second level 5 row has no to_next_level. Reading 0 and not 3 shows that the later row
  // replaces the earlier one whole, with no attribute carried over.
  load(exp, "<r><row level=\"5\" exp=\"10\" to_next_level=\"3\"/><row level=\"5\" exp=\"20\"/><row level=\"6\" exp=\"x\"/></r>");
  EXPECT_EQ(exp.getExpInfoByLevel(5)->exp, 20);
  EXPECT_EQ(exp.getExpInfoByLevel(5)->to_next_level, 0);
  EXPECT_EQ(exp.getExpInfoByLevel(6)->exp, 0);  // unreadable integer
  EXPECT_EQ(exp.getExpInfoByLevel(7), nullptr);
  exp.clear();

  auto& names = *XmlTaskDailyName::getInstance();
  load(names, "<r><row id=\"1\" name=\"a.png\"/><row id=\"1\" name=\"b.png\"/></r>");
  // The name comes back as a C string that is null for an unknown id, so the characters are
  // compared here and the pointer on the next line.
  EXPECT_STREQ(names.getImageNameById(1), "a.png");
  EXPECT_EQ(names.getImageNameById(2), nullptr);
  names.clear();

  auto& gifts = *XmlLibao::getInstance();
  load(gifts, "<r><row type=\"6084\"><i type=\"2001\" num=\"1\"/><i type=\"21002\" num=\"50\"/></row>"
              "<row type=\"6084\"><i type=\"1\" num=\"1\"/></row></r>");
  // Only the first 6084 row counts: two items mean that the second row's single item was neither
  // appended nor put in their place. Items keep their document order, so index 1 is the 21002
  // entry with 50.
  const st_libao* pack = gifts.getLibaoByType(6084);
  ASSERT_NE(pack, nullptr);
  ASSERT_EQ(pack->items.size(), 2u);
  EXPECT_EQ(pack->items[1].type, 21002);
  EXPECT_EQ(pack->items[1].num, 50);
  EXPECT_EQ(gifts.getLibaoByType(1), nullptr);
  gifts.clear();
}

// These look-ups have two levels, the row type and then a rank or id inside it. The last duplicate
// wins on both levels, and a miss on either gives a zero-filled value where other tables give
// null.
TEST(XmlTables, NestedTablesAndPositions) {
  auto& rule = *XmlWeiJiaoRule::getInstance();
  load(rule, "<r><row type=\"5\"><i rank=\"1\" yuanbao=\"40\" coin=\"2000\"/><i rank=\"1\" yuanbao=\"41\" coin=\"2001\"/></row></r>");
  EXPECT_EQ(rule.getReward(5, 1).coin, 2001);
  EXPECT_EQ(rule.getReward(5, 1).yuanbao, 41);
  EXPECT_EQ(rule.getReward(5, 2).coin, 0);  // known type, unknown rank
  EXPECT_EQ(rule.getReward(9, 1).yuanbao, 0);
  rule.clear();
  // A later row of the same type replaces the earlier row whole: its ranks are not merged in.
  load(rule, "<r><row type=\"5\"><i rank=\"1\" coin=\"10\"/><i rank=\"2\" coin=\"20\"/></row>"
             "<row type=\"5\"><i rank=\"1\" coin=\"11\"/></row></r>");
  EXPECT_EQ(rule.getReward(5, 1).coin, 11);
  EXPECT_EQ(rule.getReward(5, 2).coin, 0);
  rule.clear();

  auto& pos = *XmlLevelsPostion::getInstance();
  load(pos, "<r><row type=\"2\"><i id=\"3\" posx=\"120\" posy=\"340\"/><i id=\"4\" posx=\"1\"/></row>"
            "<row type=\"2\"><i id=\"3\" posx=\"125\" posy=\"345\"/></row></r>");
  EXPECT_EQ(pos.getPos(2, 3).posx, 125);
  EXPECT_EQ(pos.getPos(2, 3).posy, 345);
  // Id 4 had posx 1 in the first row, so 0 tells replacement apart from merging.
  EXPECT_EQ(pos.getPos(2, 4).posx, 0) << "the replaced row's other positions go with it";
  pos.clear();

  auto& fight = *XmlHeroFightPosition::getInstance();
  load(fight, "<r><row type=\"28\" x=\"3\" y=\"40\" s=\"90\"/><row type=\"28\" x=\"4\" y=\"41\" s=\"95\"/></r>");
  // The fight table and the half-position table below share this look-up name, so the object
  // decides which data is read.
  EXPECT_EQ(fight.getHeroHalfPositionByType(28)->s, 95);
  fight.clear();
  auto& half = *XmlHeroHalfPosition::getInstance();
  load(half, "<r><row type=\"28\" x=\"3\" y=\"40\"/></r>");
  EXPECT_EQ(half.getHeroHalfPositionByType(28)->y, 40);
  half.clear();
  auto& full = *XmlHeroPosition::getInstance();
  load(full, "<r><row type=\"28\" x=\"-3\" y=\"4\"/></r>");
  EXPECT_EQ(full.getHeroPositionByType(28)->x, -3);
  EXPECT_EQ(full.getHeroPositionByType(1), nullptr);
  full.clear();

  auto& book = *XmlSkillBook::getInstance();
  load(book, "<r><row level=\"3\" exp=\"19\"/><row level=\"3\" exp=\"21\"/></r>");
  EXPECT_EQ(book.getExpByLevel(3), 21);
  EXPECT_EQ(book.getExpByLevel(4), 0);
  book.clear();
}

// This table takes its rows from the top level of the document, so several elements stand side by
// side without a root. Wrapping them changes the result: the wrapper itself becomes the row (level
// 7, money 70) and its children are not visited, so level 1 reads 0.
TEST(XmlTables, VipRowsAreTopLevelElements) {
  auto& vip = *XmlVip::getInstance();
  load(vip, "<vip level=\"1\" money=\"10\"/><vip level=\"2\" money=\"100\"/>");
  EXPECT_EQ(vip.getMoneyByLevel(2), 100);
  EXPECT_EQ(vip.size(), 2u);
  // A wrapper element is read as one row from its own attributes.
  load(vip, "<rows level=\"7\" money=\"70\"><vip level=\"1\" money=\"10\"/></rows>");
  // Nothing was cleared in between, so a size of 1 also shows that a load replaces the two earlier
  // rows.
  EXPECT_EQ(vip.size(), 1u);
  EXPECT_EQ(vip.getMoneyByLevel(7), 70);
  EXPECT_EQ(vip.getMoneyByLevel(1), 0);
  vip.clear();
}

// Matching is by substring and respects case: "cheater" is caught by "cheat", while "gm" does not
// match "GM".
TEST(XmlTables, IllegalWords) {
  auto& words = *XmlIllegalString::getInstance();
  // Holds only while no earlier test leaves words in the shared list.
  EXPECT_FALSE(words.hasIllegalString("anything"));  // empty list
  load(words, "<r><row val=\"GM\"/><row val=\"cheat\"/></r>");
  EXPECT_TRUE(words.hasIllegalString("the GM said"));
  EXPECT_FALSE(words.hasIllegalString("the gm said"));
  EXPECT_TRUE(words.hasIllegalString("cheater"));
  load(words, "<r><row val=\"GM\"/><row val=\"\"/></r>");
  EXPECT_TRUE(words.hasIllegalString("harmless"));  // an empty word makes every text illegal
  words.clear();
}

TEST(XmlTables, MissingOrMalformedFilesLeaveTheTableEmpty) {
  tests::TempFolders dirs;
  dirs.writeResource("res/xml/rank_score.xml", "<r><row min=\"1\" max=\"10\" score=\"50\"/>");  // not closed
  dirs.writeResource("res/xml/weijiao_rule.xml", "<r><row type=\"5\"><i rank=\"1\" coin=\"9\"/></row></r>");
  tests::LogSecretsCheck logs;
  auto& rank = *XmlRankScore::getInstance();
  // Fills the table first, so the size of 0 after the failed loadXml proves that old rows are
  // dropped and not kept as a fallback.
  load(rank, "<r><row min=\"1\" max=\"10\" score=\"50\"/></r>");
  EXPECT_FALSE(rank.loadXml());
  EXPECT_EQ(rank.size(), 0u);
  EXPECT_TRUE(logs.contains("load rank_score.xml failed."));
  // No vip.xml exists below this root, and a missing file reports the same kind of line as a
  // malformed one.
  EXPECT_FALSE(XmlVip::getInstance()->loadXml());
  EXPECT_TRUE(logs.contains("load vip.xml failed."));
  EXPECT_FALSE(XmlHeroFightPosition::getInstance()->loadXml());
  EXPECT_TRUE(logs.contains("load hero_fight_position.xml failed."));
  // A file found through the search paths loads.
  EXPECT_TRUE(XmlWeiJiaoRule::getInstance()->loadXml());
  EXPECT_EQ(XmlWeiJiaoRule::getInstance()->getReward(5, 1).coin, 9);
  XmlWeiJiaoRule::getInstance()->clear();
}

// Each kind of damage keeps the old line and adds one with the path and the reason; the other tables
// load as before.
TEST(XmlTables, DamageIsNamedWithThePathAndTheReason) {
  tests::TempFolders dirs;
  // Has to equal the path the loader puts in its log line, because the count below searches for
  // it.
  const std::string path = dirs.resourceRoot() + "res/xml/vip.xml";
  struct Case {
    const char* what;
    // Carries no length, so the content ends at the first zero byte. The empty case must be "" and
    // not null, since null selects the folder.
    const char* bytes;  // null: a folder in the file's place
    // Parser failures are recognised by "Error=", while an empty file and a folder each have a
    // fixed wording.
    const char* reason;
  } cases[] = {
      {"cut", "<r><row level=\"1\" money=\"6\"/><row lev", "Error="},
      {"zero bytes", "", "the file is empty"},
      {"garbage", "\x01\xfe\x7f<<>>\x00", "Error="},
      {"folder", nullptr, "a folder stands in its place"},
  };
  dirs.writeResource("res/xml/weijiao_rule.xml", "<r><row type=\"5\"><i rank=\"1\" coin=\"9\"/></row></r>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the previous pass left, file or folder, and does not complain when nothing is
    // there. The folder case needs the garbage file gone before a directory can take its name.
    std::system(("rm -rf '" + path + "'").c_str());
    if (c.bytes)
      dirs.writeResource("res/xml/vip.xml", c.bytes);
    else
      engine::FileUtils::createDirectory(path);
    // Declared inside the loop so that each count of 1 covers this case alone.
    tests::LogSecretsCheck logs;
    EXPECT_FALSE(XmlVip::getInstance()->loadXml());
    EXPECT_EQ(XmlVip::getInstance()->getMoneyByLevel(1), 0);
    EXPECT_EQ(logs.count("load vip.xml failed."), 1);
    EXPECT_EQ(logs.count("xml table " + path + ": "), 1);
    EXPECT_TRUE(logs.contains(c.reason));
    EXPECT_TRUE(XmlWeiJiaoRule::getInstance()->loadXml());
    EXPECT_EQ(XmlWeiJiaoRule::getInstance()->getReward(5, 1).coin, 9);
  }
  XmlWeiJiaoRule::getInstance()->clear();
}
