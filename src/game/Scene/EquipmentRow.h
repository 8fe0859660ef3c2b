#pragma once
// What the equipment screens (the slot picker, the equipment bag) read of a piece: its table row and
// the small picture of its kind.

#include "core/Record/CDataManager.h"
#include "core/Record/Equipment.h"
#include "core/Record/ItemKind.h"
#include "core/Record/cTables.h"

namespace equipment_row {

// The table row of a weapon, armour piece, horse or ornament; null for anything else or no row.
inline const cEquipItem* rowOf(Equipment* piece) {
  CDataManager* data = CDataManager::Instance();
  if (!data || !piece) return nullptr;
  switch (itemKindOf(piece->GetID())) {
    case ItemKind::Weapon: return data->GetWeapon(piece->GetID());
    case ItemKind::Armour: return data->GetArmor(piece->GetID());
    case ItemKind::Horse: return data->GetHorse(piece->GetID());
    case ItemKind::Ornament: return data->GetOrnament(piece->GetID());
    default: return nullptr;
  }
}

inline const char* kindPicture(ItemKind kind) {
  switch (kind) {
    case ItemKind::Weapon: return "Gy81.png";
    case ItemKind::Armour: return "Gy82.png";
    case ItemKind::Horse: return "Gy83.png";
    default: return "Gy80.png";
  }
}

}  // namespace equipment_row
