// DataManager for scripts: stars by identifier range, texts, and calls that do not match.
#include "ScriptFixture.h"

using namespace script_test;
using records_test::Bytes;

namespace {

class DataManagerBindingsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Bytes cons;
    // Each row's quality equals the end of its identifier: 5 and 11 lie on the star scale, 26 lies
    // outside it. The chain has to write the fields in the order and widths in which the table is
    // parsed.
    for (auto [id, quality] : {std::pair<int, int>{6005, 5}, {6011, 11}, {6026, 26}})
      cons.i32(id).u8(quality).u8(0).i32(1).i32(0).i32(0);
    records_test::parseInto(data()->ConsumablesTable(), cons);
  }
};

TEST_F(DataManagerBindingsTest, StarByIdentifier) {
  const struct {
    int id;
    // Kept as text because eval hands back the script's result as a string.
    const char* star;
  } cases[] = {
      {3, "5"},        // hero table
      {1001, "3"},     // skill table
      {2002, "5"},     // weapons
      {3001, "2"},     // armour
      {4001, "4"},     // horses
      {5001, "2"},     // ornaments
      {6005, "2"},     // quality 5
      {6001, "3"},     // quality 7
      {6011, "4"},     // quality 11
      {6002, "6"},     // quality 21
      {21001, "4"},    // silver
      {21002, "5"},    // gold
      {9001, "2"},     // anything else
      {8000, "2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eval("DataManager:getStarByType(" + std::to_string(c.id) + ")"), c.star) << c.id;
}

TEST_F(DataManagerBindingsTest, NoStarWithoutARowOrOutsideTheQualityScale) {
  // The first five identifiers have no row; 6026 has one from SetUp, but its quality has no star.
  // A count of 0 means the call returns nothing at all, not the star 2 that 8000 gets.
  for (int id : {999, 1999, 2999, 5999, 6999, 6026})
    EXPECT_EQ(resultCount("DataManager:getStarByType(" + std::to_string(id) + ")"), 0) << id;
}

TEST_F(DataManagerBindingsTest, TextsAndPictures) {
  EXPECT_EQ(eval("DataManager:getImageByType(2001)"), "w_s.png");
  EXPECT_EQ(eval("DataManager:getImageHead(2001)"), "w_s.png");
  // Compared with the C++ getter instead of a fixed text, so the check holds whatever name the
  // table carries.
  EXPECT_EQ(eval("DataManager:getHeroNameByType(2)"), data()->GetHeroName(2));
  EXPECT_EQ(eval("DataManager:getNameByType(1001)"), data()->GetNameByID(1001));
  // Without a string table the key itself shows.
  EXPECT_EQ(eval("DataManager:getString('A58')"), "A58");
}

TEST_F(DataManagerBindingsTest, CallsThatDoNotMatchReturnNothing) {
  for (const char* call : {"DataManager.getStarByType(3)",   // no class
                           "DataManager:getStarByType('3')",  // a text
                           "DataManager:getStarByType(3, 4)", "DataManager:getNameByType()",
                           "DataManager:getString(5)"})
    EXPECT_EQ(resultCount(call), 0) << call;
}

TEST_F(DataManagerBindingsTest, NothingBeforeTheTablesExist) {
  // Removes the tables that SetUp filled, so lookups that need a row come back empty.
  CDataManager::Destory();
  EXPECT_EQ(resultCount("DataManager:getStarByType(3)"), 0);
  EXPECT_EQ(resultCount("DataManager:getNameByType(3)"), 0);
  // Silver needs no row, so its star is still given with the tables gone.
  EXPECT_EQ(eval("DataManager:getStarByType(21001)"), "4");
}

}  // namespace
