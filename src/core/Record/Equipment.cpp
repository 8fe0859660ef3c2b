/*
 * Computes the level-dependent value of a piece of equipment and finds its pictures and texts.
 * Equipment holds the arithmetic and asks GetRecordValues() for base and growth; EquipPiece
 * answers from the table its member-function pointer selects.
 */
#include "core/Record/Equipment.h"

#include <cstdio>

#include "core/Record/CDataManager.h"
#include "core/Record/ItemKind.h"
#include "core/Record/XmlTables.h"

int Equipment::setLevel(int level) {
  level_ = level;
  return CalcBaseValue();
}

int Equipment::CalcBaseValue() {
  float base = 0, growth = 0;
  GetRecordValues(base, growth);
  const int b = static_cast<int>(base);
  // Level 1 is the bare base, and the 0.5 rounds to nearest: base 100, growth 2.5, level 4 gives
  // 108. Without a record both inputs stay 0, leaving just extraValue_.
  baseValue_ = static_cast<int>(static_cast<float>(b) + growth * static_cast<float>(level_ - 1) + 0.5f);
  dstValue_ = baseValue_ + extraValue_;
  return dstValue_;
}

int Equipment::GetValue() {
  float base = 0, growth = 0;
  if (!GetRecordValues(base, growth)) return 0;
  return static_cast<int>(base);
}

int Equipment::CalcBaseValueBylv(int level) {
  float base = 0, growth = 0;
  GetRecordValues(base, growth);
  const int b = static_cast<int>(base);
  // Drops the fraction instead of rounding: the same numbers give 107 here, before extraValue_.
  return static_cast<int>(static_cast<float>(b) + growth * static_cast<float>(level - 1)) + extraValue_;
}

int Equipment::GetDstValueByLv(int level) {
  if (level <= 0) return 0;
  return CalcBaseValueBylv(level);
}

int Equipment::GetType(int id) {
  const ItemKind kind = itemKindOf(id);
  // Skills answer 0 and other non-equipment -1, so 0 does not mean failure.
  if (kind == ItemKind::Skill) return 0;
  return isEquipment(kind) ? equipmentTypeOf(kind) : -1;
}

int Equipment::GetSName(int id, std::string& out) {
  const st_resource* row = XmlResource::getInstance()->getResByType(id);
  if (!row) return 0;
  out = row->img_s;
  return 1;
}

bool Equipment::SortByStar(Equipment* a, Equipment* b) { return a->GetStar() > b->GetStar(); }

void Equipment::assignId(int id) {
  id_ = id;
  sImage_.clear();
  bImage_.clear();
  if (const st_resource* row = XmlResource::getInstance()->getResByType(id)) {
    sImage_ = row->img_s;
    bImage_ = row->img_l;
  }
}

std::string Equipment::textOfKey(char letter, int number) {
  char key[24];
  std::snprintf(key, sizeof key, "%c%d", letter, number);
  return CDataManager::TextOf(key);
}

EquipPiece::EquipPiece(int id, int type, Lookup lookup, char letter, int keyBase)
    : type_(type), lookup_(lookup), letter_(letter), keyBase_(keyBase) {
  // The identifier must be set first, because CalcBaseValue() reaches the record through GetID().
  assignId(id);
  CalcBaseValue();
}

const cEquipItem* EquipPiece::record() const {
  const CDataManager* data = CDataManager::Instance();
  return data ? (data->*lookup_)(GetID()) : nullptr;
}

int EquipPiece::GetStar() {
  const cEquipItem* r = record();
  return r ? r->star : 0;
}

bool EquipPiece::GetRecordValues(float& base, float& growth) const {
  const cEquipItem* r = record();
  if (!r) return false;
  base = r->baseValue;
  growth = r->growth;
  return true;
}
