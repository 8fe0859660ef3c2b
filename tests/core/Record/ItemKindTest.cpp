// The kind of an identifier at the edges of every range, and the consumables by use.
#include <gtest/gtest.h>

#include "core/Record/Equipment.h"
#include "core/Record/Helper.h"
#include "core/Record/ItemKind.h"

// Each range is probed at its first and last identifiers, so moving a limit by one turns a row
// red: 999 still counts as souls while 1000 is already a skill. Identifiers between the ranges,
// such as 7001, 8001 and 24013, have to come back as Other.
TEST(ItemKindTest, KindsByIdentifierAtTheRangeEdges) {
  const struct {
    int id;
    ItemKind kind;
  } cases[] = {
      {1, ItemKind::Souls},         {999, ItemKind::Souls},
      {1000, ItemKind::Skill},      {1999, ItemKind::Skill},
      {2000, ItemKind::Weapon},     {3999, ItemKind::Armour},
      {4000, ItemKind::Horse},      {5999, ItemKind::Ornament},
      {6000, ItemKind::Consumable}, {6999, ItemKind::Consumable},
      {7001, ItemKind::Other},      {8001, ItemKind::Other},
      {9000, ItemKind::Fragment},   {21001, ItemKind::Currency},
      {21006, ItemKind::Currency},  {22001, ItemKind::LuckyEnvelope},
      {23001, ItemKind::Renown},    {23999, ItemKind::Renown},
      {24013, ItemKind::Other},     {30001, ItemKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(itemKindOf(c.id), c.kind) << c.id;
}

// Zero means different things in the two answers. For skill 1001 the helper's 0 says "not
// equipment", while GetType's 0 is the skill's own type and -1 marks identifiers that are no
// piece.
TEST(ItemKindTest, EquipmentTypesAgreeWithTheRecordHelpers) {
  // The record classes and the formulas answer from the same kind.
  const struct {
    int id;
    int equipType;  // Helper::getEquipTypeByID
    int pieceType;  // Equipment::GetType
  } cases[] = {{41, 0, -1},  {1001, 0, 0}, {2001, 1, 1}, {3001, 2, 2},
               {4001, 3, 3}, {5001, 4, 4}, {6001, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Helper::getEquipTypeByID(c.id), c.equipType) << c.id;
    EXPECT_EQ(Equipment::GetType(c.id), c.pieceType) << c.id;
    // Compared with the helper's answer, not GetType's, so that skill 1001 stays outside
    // equipment.
    EXPECT_EQ(isEquipment(itemKindOf(c.id)), c.equipType != 0) << c.id;
  }
}

// The uses do not form one unbroken run: 6070 and 6073 have none, and 6072 returns to hero
// management after the rename card 6071.
TEST(ItemKindTest, ConsumablesByUse) {
  const struct {
    int id;
    ConsumableUse use;
  } cases[] = {
      {6000, ConsumableUse::TreasureBox},    {6013, ConsumableUse::TreasureBox},
      {6014, ConsumableUse::Strength},       {6018, ConsumableUse::Strength},
      {6019, ConsumableUse::CombatPoints},   {6023, ConsumableUse::CombatPoints},
      {6024, ConsumableUse::EquipmentBag},   {6065, ConsumableUse::EquipmentBag},
      {6066, ConsumableUse::Welfare},        {6067, ConsumableUse::ArenaTicket},
      {6068, ConsumableUse::HeroManagement}, {6069, ConsumableUse::HeroManagement},
      {6070, ConsumableUse::None},           {6071, ConsumableUse::RenameCard},
      {6072, ConsumableUse::HeroManagement}, {6073, ConsumableUse::None},
      {6074, ConsumableUse::ChatHorn},       {6075, ConsumableUse::GiftPack},
      {6115, ConsumableUse::GiftPack},       {6116, ConsumableUse::SilverBag},
      {6117, ConsumableUse::GoldBag},        {6118, ConsumableUse::None},
      {2001, ConsumableUse::None},
  };
  for (const auto& c : cases) EXPECT_EQ(consumableUseOf(c.id), c.use) << c.id;
  // Market packs are only the upper part of the gift packs, which begin at 6075: 6083 is still
  // refused, 6084 to 6115 belong.
  EXPECT_FALSE(isMarketGiftPack(6083));
  EXPECT_TRUE(isMarketGiftPack(6084));
  EXPECT_TRUE(isMarketGiftPack(6115));
  EXPECT_FALSE(isMarketGiftPack(6116));
}
