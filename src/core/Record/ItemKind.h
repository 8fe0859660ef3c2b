#pragma once
// What an item identifier is. The thousand of an identifier names its kind everywhere in the game
// (rewards, the bag, the market, the record tables); the consumables (the 6000s) are further split
// by where the player spends them. Ask these functions instead of dividing by 1000 again.

enum class ItemKind {
  Souls,          // 0-999: a hero's souls (the hero's own identifier)
  Skill,          // 1000-1999
  Weapon,         // 2000-2999
  Armour,         // 3000-3999
  Horse,          // 4000-4999
  Ornament,       // 5000-5999
  Consumable,     // 6000-6999
  Fragment,       // 9000-9999: a skill fragment
  Currency,       // 21001-21005 (silver, gold, strength, combat points, experience) and 21006 VIP level
  LuckyEnvelope,  // 22001
  Renown,         // 23000-23999: a renown track
  Other,          // pictures (7000s), non-player fighters (8000s) and everything else
};

// The kind of an identifier, by its thousand (so -999 to -1 count as souls, as id / 1000 does).
ItemKind itemKindOf(int id);

// Weapon, armour, horse or ornament.
bool isEquipment(ItemKind kind);
// The equipment kind number the records use: 1 weapon, 2 armour, 3 horse, 4 ornament; 0 otherwise.
int equipmentTypeOf(ItemKind kind);

// Where a consumable is spent (the bag's use table).
enum class ConsumableUse {
  TreasureBox,     // 6000-6013
  Strength,        // 6014-6018
  CombatPoints,    // 6019-6023
  EquipmentBag,    // 6024-6065
  Welfare,         // 6066
  ArenaTicket,     // 6067
  HeroManagement,  // 6068 and 6069 (the inheritance runes), 6072
  RenameCard,      // 6071
  ChatHorn,        // 6074
  GiftPack,        // 6075-6115 (6084-6115 sold in the market)
  SilverBag,       // 6116
  GoldBag,         // 6117
  None,            // any other identifier, 6070 and 6073 included
};

ConsumableUse consumableUseOf(int id);
// A gift pack that the market sells (6084-6115).
bool isMarketGiftPack(int id);

// Identifiers the game names on their own.
namespace itemid {
constexpr int kSilver = 21001;
constexpr int kGold = 21002;
constexpr int kStrength = 21003;
constexpr int kCombatPoints = 21004;
constexpr int kPlayerExp = 21005;
constexpr int kVipLevel = 21006;
constexpr int kLuckyEnvelope = 22001;
constexpr int kInheritanceRune = 6068;
constexpr int kRenameCard = 6071;
constexpr int kHeroRune = 6072;
constexpr int kChatHorn = 6074;
}  // namespace itemid
