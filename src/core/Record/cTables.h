#pragma once
// The fixed-layout static record tables (the level table, whose records vary, is cLevel.h).
// Byte layouts, little-endian (i32 signed 32-bit, f32 IEEE single, u8 unsigned byte):
//   hero.bin        46 bytes  id i32, star u8, country u8, life i32, power i32, attack i32, defence i32,
//                             life/power/attack/defence growth f32 x4, own skill i32, linked id i32
//   skill.bin       21 bytes  id i32, star u8, effect type i32, base value f32, growth f32, base exp i32
//   weapon/armor/horse/ornament.bin
//                   21 bytes  id i32, star u8, base value f32, unused i32, growth f32, sale price i32
//   consumables.bin 18 bytes  id i32, star u8 (1-25), unused u8, value i32, shop value i32, unused i32
//   partskill.bin   17 bytes  id i32, carried i32, pieces needed u8, target skill i32, picture i32
//   fate.bin        18 bytes + partners: id i32, hero i32, name number i32, kind u8, attribute u8,
//                             percent i32, up to 7 partner ids i32 ended by -1 (none after the 7th)
//   altar.bin, exp.bin 8 bytes id i32, value i32
//   daily.bin, task.bin       id i32, value i32, up to 3 pairs (item i32, count i32) ended by an
//                             item of -1 without a count (none after the 3rd)

#include "core/Record/cData.h"

class cHeroItem : public cDataItem {
 public:
  static bool Decode(RecordReader& in, cHeroItem& r);
  int StarOf() const { return star; }

  uint8_t star = 0;
  uint8_t country = 0;
  int32_t life = 0;
  int32_t power = 0;
  int32_t attack = 0;
  int32_t defence = 0;
  float lifeGrowth = 0;
  float powerGrowth = 0;
  float attackGrowth = 0;
  float defenceGrowth = 0;
  int32_t skillId = 0;   // the skill in the hero's slot 0
  int32_t linkedId = 0;  // handed to the script hero chooser; 0 for none
};

// Effect types of a skill record.
enum SkillEffect { kSkillSingle = 7000, kSkillGroup = 7001, kSkillAttack = 7002, kSkillDefence = 7003,
                   kSkillLife = 7004, kSkillPower = 7005 };

class cSkillItem : public cDataItem {
 public:
  static bool Decode(RecordReader& in, cSkillItem& r);
  int StarOf() const { return star; }

  uint8_t star = 0;
  int32_t effectType = 0;
  float baseValue = 0;
  float growth = 0;
  int32_t baseExp = 0;
};

// A weapon, armour piece, horse or ornament record.
class cEquipItem : public cDataItem {
 public:
  static bool Decode(RecordReader& in, cEquipItem& r);
  int StarOf() const { return star; }

  uint8_t star = 0;
  float baseValue = 0;
  int32_t unused = 0;
  float growth = 0;
  int32_t price = 0;  // sale price in silver; not above 0 pays nothing
};

class cConsumablesItem : public cDataItem {
 public:
  static bool Decode(RecordReader& in, cConsumablesItem& r);
  int StarOf() const { return star; }

  uint8_t star = 0;  // on the 1-25 scale
  uint8_t unused1 = 0;
  int32_t value = 0;
  int32_t shopValue = 0;  // above 0: sold in the shop
  int32_t unused2 = 0;
};

class cPartSkillItem : public cDataItem {
 public:
  static bool Decode(RecordReader& in, cPartSkillItem& r);

  int32_t carried = 0;
  uint8_t needNum = 0;  // pieces needed to compound the skill
  int32_t skillId = 0;  // target skill
  int32_t picture = 0;  // picture "CZ%d.png" with this number plus 16
};

// Fate kinds and attributes.
enum FateKind { kFateHeroes = 0, kFateEquip = 1, kFateSkill = 2 };
enum FateAttribute { kFateLife = 0, kFatePower = 1, kFateAttack = 2, kFateDefence = 3 };

class cFateItem : public cDataItem {
 public:
  static const int kMaxIds = 7;
  static bool Decode(RecordReader& in, cFateItem& r);

  int32_t heroId = 0;
  int32_t nameNum = 0;
  uint8_t kind = 0;
  uint8_t attribute = 0;
  int32_t percent = 0;
  int32_t ids[kMaxIds] = {-1, -1, -1, -1, -1, -1, -1};
  int idCount = 0;
};

// Level-keyed pair of altar.bin and exp.bin.
class cPairItem : public cDataItem {
 public:
  static bool Decode(RecordReader& in, cPairItem& r);
  int32_t value = 0;
};

// Reward row of daily.bin and task.bin.
class cRewardItem : public cDataItem {
 public:
  static const int kMaxPairs = 3;
  static bool Decode(RecordReader& in, cRewardItem& r);

  int32_t value = 0;
  int32_t itemIds[kMaxPairs] = {-1, -1, -1};
  int32_t counts[kMaxPairs] = {-1, -1, -1};
  int pairCount = 0;
};

// The identifier range of a table's records; "identifier outside its range" otherwise.
const char* CheckIdRange(const cDataItem& item, int first, int last);

#define ZYN_RECORD_TABLE(Name, Item, Type, Star, File, First, Last)                                   \
  class Name : public cRecordTable<Item, Type, Star> {                                                \
   public:                                                                                            \
    const char* FileName() const override { return File; }                                          \
    const char* CheckRecord(const cDataItem& item) const override { return CheckIdRange(item, First, Last); } \
  }

ZYN_RECORD_TABLE(cHero, cHeroItem, 0, true, "hero.bin", 1, 999);
ZYN_RECORD_TABLE(cSkill, cSkillItem, 1, true, "skill.bin", 1000, 1999);
ZYN_RECORD_TABLE(cWeapon, cEquipItem, 2, true, "weapon.bin", 2000, 2999);
ZYN_RECORD_TABLE(cArmor, cEquipItem, 3, true, "armor.bin", 3000, 3999);
ZYN_RECORD_TABLE(cHorse, cEquipItem, 4, true, "horse.bin", 4000, 4999);
ZYN_RECORD_TABLE(cOrnament, cEquipItem, 5, true, "ornament.bin", 5000, 5999);
ZYN_RECORD_TABLE(cAltar, cPairItem, 10, false, "altar.bin", 0, INT32_MAX);
ZYN_RECORD_TABLE(cLordExp, cPairItem, 11, false, "exp.bin", 0, INT32_MAX);
ZYN_RECORD_TABLE(cDaily, cRewardItem, 12, false, "daily.bin", INT32_MIN, INT32_MAX);
ZYN_RECORD_TABLE(cTaskDay, cRewardItem, 13, false, "task.bin", INT32_MIN, INT32_MAX);

class cConsumables : public cRecordTable<cConsumablesItem, 6, true> {
 public:
  const char* FileName() const override { return "consumables.bin"; }
  // Identifiers 6000-6999, stars on the 1-25 scale.
  const char* CheckRecord(const cDataItem& item) const override;
};

class cPartSkill : public cRecordTable<cPartSkillItem, 8, false> {
 public:
  const char* FileName() const override { return "partskill.bin"; }
  const char* CheckRecord(const cDataItem& item) const override { return CheckIdRange(item, 9000, 9999); }
  // Appends a copy of every fragment record of that target skill, in file order; returns out's size.
  int get_pskill_by_id(int skillId, std::vector<cPartSkillItem>& out) const;
};

class cFate : public cRecordTable<cFateItem, 9, false> {
 public:
  const char* FileName() const override { return "fate.bin"; }
  // Appends a copy of every fate record of that hero, in file order; returns out's size.
  int GetFateByHero(int heroId, std::vector<cFateItem>& out) const;
};

#undef ZYN_RECORD_TABLE
