/*
 * Checks the value, star, name and picture lookups of the equipment classes and the ordering of
 * ghosts. Each piece is built from an identifier that selects its table row, and most getters are
 * read back through the common Equipment interface. Steps inside a test depend on each other,
 * because setLevel, setExtraValue and setId change what later getters return.
 */
#include "RecordFixture.h"
#include "core/Record/Consumable.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"

namespace records_test {
namespace {

using EquipmentTest = RecordTest;

TEST_F(EquipmentTest, ValueByLevelRoundsOnlyTheStoredValue) {
  Weapon w(2001);                // base 10.9 (counts as 10), growth 2.5
  EXPECT_EQ(w.setLevel(3), 15);  // truncate(10 + 5 + 0.5)
  EXPECT_EQ(w.GetBaseValue(), 15);
  EXPECT_EQ(w.CalcBaseValueBylv(3), 15);
  // Level 2 adds one growth step to the whole base: 10 + 2.5. This call must not round, or it
  // would agree with the 13 that setLevel(2) stores next.
  EXPECT_EQ(w.CalcBaseValueBylv(2), 12);  // 12.5 truncated, no rounding term
  EXPECT_EQ(w.setLevel(2), 13);           // truncate(12.5 + 0.5)
  EXPECT_EQ(w.GetDstValueByLv(0), 0);
  // GetValue stays at the whole base, 10, even though setLevel(2) has just stored 13.
  EXPECT_EQ(w.GetValue(), 10);

  w.setExtraValue(4);
  EXPECT_EQ(w.setLevel(1), 14);  // b + 4
  // 12.5 + 4 is 16.5, cut to 16. A rounding term like the one in setLevel would make it 17.
  EXPECT_EQ(w.GetDstValueByLv(2), 16);
}

TEST_F(EquipmentTest, KindsNamesStarsAndPictures) {
  Weapon w(2001);
  Defence d(3001);
  Horse h(4001);
  Ornament o(5001);
  Skill s(1001);
  struct Row {
    Equipment* piece;
    int type;
    int star;
    const char* name;
    const char* des;
  };
  for (const Row& r : {Row{&s, 0, 3, "K3", "K4"}, Row{&w, 1, 3, "L3", "L4"}, Row{&d, 2, 2, "M3", "M4"},
                       Row{&h, 3, 4, "N3", "N4"}, Row{&o, 4, 2, "P3", "P4"}}) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(r.piece->GetType(), r.type);
    EXPECT_EQ(r.piece->GetStar(), r.star);
    // The string table is not loaded, so a key reads as itself.
    EXPECT_EQ(r.piece->GetName(), r.name);
    EXPECT_EQ(r.piece->GetDes(), r.des);
  }
  EXPECT_EQ(w.GetSImageName(), "w_s.png");
  EXPECT_EQ(w.GetBImageName(), "w_l.png");
  EXPECT_EQ(d.GetSImageName(), "");
  EXPECT_EQ(s.GetBaseExp(), 5);

  // setId re-reads the pictures of the new identifier.
  w.setId(2002);
  EXPECT_EQ(w.GetID(), 2002);
  // Identifier 2002 yields no picture, so the empty name proves that the one from 2001 was not
  // kept.
  EXPECT_EQ(w.GetSImageName(), "");
}

TEST_F(EquipmentTest, MissingRecordGivesZeroValueInsteadOfCrashing) {
  Weapon w(2999);
  EXPECT_EQ(w.GetStar(), 0);
  EXPECT_EQ(w.setLevel(5), 0);
  w.setExtraValue(3);
  // The extra value is still added when there is no record: 0 + 3.
  EXPECT_EQ(w.CalcBaseValue(), 3);
}

TEST_F(EquipmentTest, StaticTypeAndSmallPicture) {
  // Each thousand of identifiers is one type, so the cases sit on the edges: 999 and 6000 fall
  // just outside and give -1.
  for (auto [id, type] : {std::pair<int, int>{999, -1},
                          {1000, 0},
                          {1999, 0},
                          {2000, 1},
                          {3500, 2},
                          {4999, 3},
                          {5999, 4},
                          {6000, -1}}) {
    EXPECT_EQ(Equipment::GetType(id), type) << id;
  }
  // The marker text shows that a lookup returning 0 leaves the output string alone.
  std::string out = "untouched";
  EXPECT_EQ(Equipment::GetSName(3001, out), 0);
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(Equipment::GetSName(2001, out), 1);
  EXPECT_EQ(out, "w_s.png");
}

TEST_F(EquipmentTest, ConsumableAndGhostStacks) {
  Consumable c(6002);
  EXPECT_EQ(c.getStar(), 21);
  EXPECT_EQ(c.GetStar(), 21);
  EXPECT_EQ(c.GetSImageName(), "");  // no res.xml row
  EXPECT_EQ(c.getCount(), 0);
  c.setType(6001);
  EXPECT_EQ(c.GetStar(), 21);  // the table star stays the one of the constructed identifier

  Ghost low("g1", 1, 3), high("g2", 3, 1);
  // Both orders are asserted because a sort comparator must be true in one direction only.
  EXPECT_TRUE(Ghost::SortByStar(&high, &low));
  EXPECT_FALSE(Ghost::SortByStar(&low, &high));
}

}  // namespace
}  // namespace records_test
