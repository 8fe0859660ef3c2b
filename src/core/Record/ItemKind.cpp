/*
 * Sorts item identifiers into kinds by fixed number ranges, using no table data or state.
 */
#include "core/Record/ItemKind.h"

ItemKind itemKindOf(int id) {
  // Integer division drops the last three digits, so 4999 gives 4, a horse.
  switch (id / 1000) {
    case 0: return ItemKind::Souls;
    case 1: return ItemKind::Skill;
    case 2: return ItemKind::Weapon;
    case 3: return ItemKind::Armour;
    case 4: return ItemKind::Horse;
    case 5: return ItemKind::Ornament;
    case 6: return ItemKind::Consumable;
    case 9: return ItemKind::Fragment;
    case 21: return ItemKind::Currency;
    case 22: return ItemKind::LuckyEnvelope;
    case 23: return ItemKind::Renown;
    default: return ItemKind::Other;
  }
}

// Relies on equipmentTypeOf returning 0 for every other kind.
bool isEquipment(ItemKind kind) { return equipmentTypeOf(kind) != 0; }

int equipmentTypeOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Weapon: return 1;
    case ItemKind::Armour: return 2;
    case ItemKind::Horse: return 3;
    case ItemKind::Ornament: return 4;
    default: return 0;
  }
}

ConsumableUse consumableUseOf(int id) {
  if (id < 6000 || id > 6117) return ConsumableUse::None;
  // These upper bounds must stay in ascending order, since each relies on the earlier ones: 6020
  // fails 6013 and 6018, then matches 6023.
  if (id <= 6013) return ConsumableUse::TreasureBox;
  if (id <= 6018) return ConsumableUse::Strength;
  if (id <= 6023) return ConsumableUse::CombatPoints;
  if (id <= 6065) return ConsumableUse::EquipmentBag;
  // Needs both bounds, because single identifiers lie on either side of the range.
  if (id >= 6075 && id <= 6115) return ConsumableUse::GiftPack;
  switch (id) {
    case 6066: return ConsumableUse::Welfare;
    case 6067: return ConsumableUse::ArenaTicket;
    case 6068:
    case 6069:
    case 6072: return ConsumableUse::HeroManagement;
    case 6071: return ConsumableUse::RenameCard;
    case 6074: return ConsumableUse::ChatHorn;
    case 6116: return ConsumableUse::SilverBag;
    case 6117: return ConsumableUse::GoldBag;
    default: return ConsumableUse::None;
  }
}

// A subset of the GiftPack range; 6075 to 6083 are gift packs but give false here.
bool isMarketGiftPack(int id) { return id >= 6084 && id <= 6115; }
