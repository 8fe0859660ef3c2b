/*
 * Decodes the records of several tables field by field, and adds searches and range checks that
 * need more than an identifier. cRecordTable::Parse calls Decode once per record until the bytes
 * run out, so field order and width must match the file exactly: one wrong width shifts everything
 * after it.
 */
#include "core/Record/cTables.h"

bool cHeroItem::Decode(RecordReader& in, cHeroItem& r) {
  int32_t id = 0;
  // The && chain reads in file order and stops at the first field that does not fit. A record is
  // 46 bytes, so 100 bytes give two records and the third fails at life, after 6 of its 8 bytes.
  bool ok = in.i32(id) && in.u8(r.star) && in.u8(r.country) && in.i32(r.life) && in.i32(r.power) &&
            in.i32(r.attack) && in.i32(r.defence) && in.f32(r.lifeGrowth) && in.f32(r.powerGrowth) &&
            in.f32(r.attackGrowth) && in.f32(r.defenceGrowth) && in.i32(r.skillId) && in.i32(r.linkedId);
  r.id = id;
  return ok;
}

bool cSkillItem::Decode(RecordReader& in, cSkillItem& r) {
  int32_t id = 0;
  bool ok = in.i32(id) && in.u8(r.star) && in.i32(r.effectType) && in.f32(r.baseValue) && in.f32(r.growth) &&
            in.i32(r.baseExp);
  r.id = id;
  return ok;
}

bool cEquipItem::Decode(RecordReader& in, cEquipItem& r) {
  int32_t id = 0;
  // Reading unused steps past its 4 bytes, which lie before growth.
  bool ok = in.i32(id) && in.u8(r.star) && in.f32(r.baseValue) && in.i32(r.unused) && in.f32(r.growth) &&
            in.i32(r.price);
  r.id = id;
  return ok;
}

bool cConsumablesItem::Decode(RecordReader& in, cConsumablesItem& r) {
  int32_t id = 0;
  bool ok = in.i32(id) && in.u8(r.star) && in.u8(r.unused1) && in.i32(r.value) && in.i32(r.shopValue) &&
            in.i32(r.unused2);
  r.id = id;
  return ok;
}

bool cPartSkillItem::Decode(RecordReader& in, cPartSkillItem& r) {
  int32_t id = 0;
  bool ok = in.i32(id) && in.i32(r.carried) && in.u8(r.needNum) && in.i32(r.skillId) && in.i32(r.picture);
  r.id = id;
  return ok;
}

bool cFateItem::Decode(RecordReader& in, cFateItem& r) {
  int32_t id = 0;
  bool ok = in.i32(id) && in.i32(r.heroId) && in.i32(r.nameNum) && in.u8(r.kind) && in.u8(r.attribute) &&
            in.i32(r.percent) && in.idList(r.ids, kMaxIds, r.idCount);
  r.id = id;
  return ok;
}

bool cPairItem::Decode(RecordReader& in, cPairItem& r) {
  int32_t id = 0;
  bool ok = in.i32(id) && in.i32(r.value);
  r.id = id;
  return ok;
}

bool cRewardItem::Decode(RecordReader& in, cRewardItem& r) {
  int32_t id = 0;
  if (!in.i32(id) || !in.i32(r.value)) return false;
  r.id = id;
  r.pairCount = 0;
  // The values 6001 3 -1 give one pair; once kMaxPairs pairs are read no -1 is expected, as in
  // idList.
  while (r.pairCount < kMaxPairs) {
    int32_t item = 0;
    if (!in.i32(item)) return false;
    if (item == -1) break;
    int32_t count = 0;
    if (!in.i32(count)) return false;
    r.itemIds[r.pairCount] = item;
    r.counts[r.pairCount] = count;
    ++r.pairCount;
  }
  return true;
}

// Appends to out without clearing it, and the result counts what was there before: 2 earlier
// entries and 3 matches give 5.
int cPartSkill::get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& out) const {
  for (const auto& item : m_items) {
    const auto& r = static_cast<const cPartSkillItem&>(*item);
    if (r.skillId == skillId) out.push_back(r);
  }
  return static_cast<int>(out.size());
}

int cFate::GetFateByHero(int heroId, std::vector<cFateItem>& out) const {
  for (const auto& item : m_items) {
    const auto& r = static_cast<const cFateItem&>(*item);
    if (r.heroId == heroId) out.push_back(r);
  }
  return static_cast<int>(out.size());
}

const char* CheckIdRange(const cDataItem& item, int first, int last) {
  return item.id < first || item.id > last ? "identifier outside its range" : nullptr;
}

const char* cConsumables::CheckRecord(const cDataItem& item) const {
  // The identifier is judged first, so 5999 with star 0 reports only the identifier.
  if (const char* reason = CheckIdRange(item, 6000, 6999)) return reason;
  const auto& r = static_cast<const cConsumablesItem&>(item);
  return r.star < 1 || r.star > 25 ? "star outside 1-25" : nullptr;
}
