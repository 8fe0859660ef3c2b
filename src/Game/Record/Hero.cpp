/*
 * Keeps one hero's record: identity, base and computed attributes, skill slots, worn pieces and
 * fate bonuses. SetID loads the base values from the tables; CalcDestValue combines them with
 * level growth, pieces, skills and met fates into the dest values, and ConvertToString runs it
 * before formatting the display texts. Skills are owned slot by slot, as ownsSkill_ tells, while
 * worn pieces are only pointed to and are not deleted here. The skill and gear setters do not
 * recompute the dest values, so fresh numbers need CalcDestValue or ConvertToString after them.
 */
#include "Game/Record/Hero.h"

#include <cstdio>

#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Helper.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/Record/XmlTables.h"
#include "engine/base/Log.h"

namespace {

std::string intText(int v) { return std::to_string(v); }

// Base plus growth over the levels above 1, unrounded, in single precision.
float grown(int base, float growth, int levelsAbove1) {
  // Level 1 arrives as 0 and gives the plain base. With base 100, growth 2.5 and level 5 the
  // result is 100 + 4 x 2.5 = 110.
  return static_cast<float>(base) + static_cast<float>(levelsAbove1) * growth;
}

// A worn piece's contribution: its table base value plus growth for its level, extra value excluded.
float pieceValue(const Equipment* piece) {
  if (!piece) return 0.0f;
  float base = 0, growth = 0;
  // A piece that yields no record values counts as zero, just like an empty slot.
  if (!piece->GetRecordValues(base, growth)) return 0.0f;
  return base + growth * static_cast<float>(piece->getLevel() - 1);
}

// Matches by hero id against the player's hero list; without a player record the answer is false.
bool inLineUp(int heroId) {
  PlayerRecord* record = PlayerRecord::peekInstance();
  if (!record) return false;
  for (int i = 0; i < record->GetHeroNum(); ++i)
    if (record->GetHero(i)->GetID() == heroId) return true;
  return false;
}

}  // namespace

Hero::~Hero() { freeOwned(); }

Hero::Hero(const Hero& other) { copyFrom(other); }

Hero& Hero::operator=(const Hero& other) {
  // Self-assignment must be skipped, because freeOwned would delete the very skills copyFrom is
  // about to read.
  if (this != &other) {
    freeOwned();
    copyFrom(other);
  }
  return *this;
}

// Overwrites the skill pointers without deleting them, so a caller must have freed owned skills
// first. Fields are copied one by one: a field added to the class must be added here too.
void Hero::copyFrom(const Hero& other) {
  texts_ = other.texts_;
  uniqueId_ = other.uniqueId_;
  name_ = other.name_;
  id_ = other.id_;
  star_ = other.star_;
  country_ = other.country_;
  level_ = other.level_;
  exp_ = other.exp_;
  baseLife_ = other.baseLife_;
  basePower_ = other.basePower_;
  baseAttack_ = other.baseAttack_;
  baseDefence_ = other.baseDefence_;
  destLife_ = other.destLife_;
  destPower_ = other.destPower_;
  destAttack_ = other.destAttack_;
  destDefence_ = other.destDefence_;
  position_ = other.position_;
  order_ = other.order_;
  stage_ = other.stage_;
  potential_ = other.potential_;
  skillLevel_ = other.skillLevel_;
  skillExp_ = other.skillExp_;
  attAdd_ = other.attAdd_;
  defAdd_ = other.defAdd_;
  hpAdd_ = other.hpAdd_;
  qiAdd_ = other.qiAdd_;
  expPercent_ = other.expPercent_;
  headImage_ = other.headImage_;
  image_ = other.image_;
  for (int s = 0; s < kSkillSlots; ++s) {
    ownsSkill_[s] = other.ownsSkill_[s];
    Skill* src = other.skills_[s];
    // An owned skill is cloned so that each hero can delete its own; a borrowed one is shared by
    // pointer.
    skills_[s] = (src && ownsSkill_[s]) ? new Skill(*src) : src;
  }
  // Worn pieces are shared as well: after the copy both heroes point at the same objects.
  weapon_ = other.weapon_;
  defence_ = other.defence_;
  horse_ = other.horse_;
  ornament_ = other.ornament_;
  fates_ = other.fates_;
  for (int i = 0; i < kFateFlags; ++i) fateFlags_[i] = other.fateFlags_[i];
}

void Hero::freeOwned() {
  for (int s = 0; s < kSkillSlots; ++s) dropOwnedSkill(s);
}

// Empties a slot, deleting the skill only when the hero owns it. Slot 0 goes back to owned and the
// others to borrowed, which is harmless while the pointer is null.
void Hero::dropOwnedSkill(int slot) {
  if (ownsSkill_[slot]) delete skills_[slot];
  skills_[slot] = nullptr;
  ownsSkill_[slot] = slot == 0;
}

const cHeroItem* Hero::record() const {
  const CDataManager* data = CDataManager::Instance();
  return data ? data->GetHero(id_) : nullptr;
}

// Returns the number of fates found for the hero. An id without a table row keeps the previous
// star, country and base values, while name, pictures and fates are replaced in any case.
int Hero::SetID(int id) {
  // Must come first, since record() looks the row up by id_.
  id_ = id;
  CDataManager* data = CDataManager::Instance();
  headImage_ = data ? data->GetImageSById(id) : std::string();
  const st_resource* row = XmlResource::getInstance()->getResByType(id);
  image_ = row ? row->img_l : std::string();
  if (const cHeroItem* r = record()) {
    star_ = r->star;
    country_ = r->country;
    baseLife_ = destLife_ = r->life;
    basePower_ = destPower_ = r->power;
    baseAttack_ = destAttack_ = r->attack;
    baseDefence_ = destDefence_ = r->defence;
  }
  name_ = data ? data->GetHeroName(id) : std::string();
  fates_.clear();
  if (data) data->GetFateByHero(id, fates_);
  for (bool& f : fateFlags_) f = false;
  return static_cast<int>(fates_.size());
}

void Hero::SetSkillLevel(int level) {
  skillLevel_ = level;
  // The level is kept on the hero and mirrored into the skill in slot 0 when there is one.
  if (skills_[0]) skills_[0]->setLevel(level);
}

void Hero::SetSkillExp(int exp) {
  skillExp_ = exp;
  if (skills_[0]) skills_[0]->setExp(static_cast<float>(exp));
}

const cFateItem* Hero::GetFateByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(fates_.size())) return nullptr;
  return &fates_[static_cast<size_t>(i)];
}

Skill* Hero::GetSkill(int slot) const {
  ENGINE_CHECK(slot < kSkillSlots, "skill slot out of range", nullptr);
  ENGINE_CHECK(slot >= 0, "skill slot out of range", nullptr);
  return skills_[slot];
}

// Creates a skill that the hero owns. An id already held in any slot, this one included, is
// refused, so the call cannot give the hero the same skill twice.
bool Hero::SetSkill(int slot, int skillId) {
  if (slot < 0 || slot >= kSkillSlots || ExistSkill(skillId)) return false;
  if (slot == 0) {
    dropOwnedSkill(0);
  } else if (skills_[slot] && !ownsSkill_[slot]) {
    // A borrowed skill is not this hero's to delete: its position is reset and the pointer
    // dropped.
    skills_[slot]->setPosition(0);
    skills_[slot] = nullptr;
  } else {
    dropOwnedSkill(slot);
  }
  skills_[slot] = new Skill(skillId);
  ownsSkill_[slot] = true;
  return true;
}

// Puts a borrowed skill into a slot above 0; null empties the slot. Returns 1 when done, or 0 for
// a slot out of range or a skill id the hero already holds, leaving everything as it was.
int Hero::SetSkill(Skill* skill, int slot, bool /*flag*/) {
  if (slot <= 0 || slot >= kSkillSlots) return 0;
  if (skill && ExistSkill(skill->GetID())) return 0;
  Skill* old = skills_[slot];
  // Read before the old skill may be deleted below; the new skill takes over this position.
  const int position = old ? old->getPosition() : skillPosition(slot);
  if (old) {
    if (ownsSkill_[slot])
      dropOwnedSkill(slot);
    else
      old->setPosition(0);
  }
  skills_[slot] = skill;
  ownsSkill_[slot] = false;
  if (skill) skill->setPosition(position);
  return 1;
}

// Unlike SetSkill with null, this leaves the position of a borrowed skill untouched.
int Hero::SetOneSkillNULL(int slot) {
  if (slot < 1 || slot >= kSkillSlots) return 0;
  dropOwnedSkill(slot);
  return 1;
}

bool Hero::ExistSkill(int skillId) const {
  for (const Skill* s : skills_)
    if (s && s->GetID() == skillId) return true;
  return false;
}

// Moves a skill between the same slots of two heroes, ownership included. The source slot is
// emptied before the attempt and is not refilled on failure. An empty source slot also empties the
// slot here and returns 1.
int Hero::moveSkillFrom(Hero& other, int slot) {
  if (slot <= 0 || slot >= kSkillSlots || &other == this) return 0;
  Skill* moving = other.skills_[slot];
  const bool owned = other.ownsSkill_[slot];
  other.skills_[slot] = nullptr;
  other.ownsSkill_[slot] = false;
  const int placed = SetSkill(moving, slot, true);
  if (placed) {
    // SetSkill marks the slot as borrowed, so the ownership taken from the other hero is restored
    // here.
    ownsSkill_[slot] = owned && moving;
  } else if (moving) {
    moving->setPosition(0);
    // After a refusal neither hero points at the skill, so an owned one would leak if it were not
    // deleted.
    if (owned) delete moving;
  }
  return placed;
}

// Shared by the four gear setters. Null only clears the slot and leaves the old piece's position
// alone; replacing a piece resets the old one's position to 0.
template <class Piece>
void Hero::wear(Piece*& slot, Piece* piece, int offset) {
  if (!piece) {
    slot = nullptr;
    return;
  }
  if (slot && slot != piece) slot->setPosition(0);
  // Each hero position covers four numbers: at position 2 a weapon gets 4 x 2 - 3 = 5 and an
  // ornament 8, the same as GetEquPostion returns for kinds 4 and 7.
  piece->setPosition(4 * position_ - offset);
  slot = piece;
}

void Hero::SetWeapon(Weapon* w) { wear(weapon_, w, 3); }
void Hero::SetDefence(Defence* d) { wear(defence_, d, 2); }
void Hero::SetHorse(Horse* h) { wear(horse_, h, 1); }
void Hero::SetOrnament(Ornament* o) { wear(ornament_, o, 0); }

// Kinds 0 to 3 are skill slots and 4 to 7 worn pieces, the numbering GetEquPostion uses too.
Equipment* Hero::GetEquipment(int kind) const {
  switch (kind) {
    case 0: case 1: case 2: case 3: return skills_[kind];
    case 4: return weapon_;
    case 5: return defence_;
    case 6: return horse_;
    case 7: return ornament_;
    default: return nullptr;
  }
}

// Skills and worn pieces are numbered separately over the same range: at hero position 3, kind 0
// and kind 4 both give 4 x 2 + 1 = 9.
int Hero::GetEquPostion(int kind) const {
  if (position_ <= 0) return 0;
  int k = 0;
  if (kind >= 0 && kind <= 3)
    k = kind + 1;
  else if (kind >= 4 && kind <= 7)
    k = kind - 3;
  return 4 * (position_ - 1) + k;
}

bool Hero::GetFateEnabled(int i) const {
  if (i < 0 || i >= kFateFlags) return false;
  return fateFlags_[i];
}

void Hero::SetFateEnabled(int fateId) {
  for (int i = 0; i < kFateFlags && i < static_cast<int>(fates_.size()); ++i)
    if (fates_[static_cast<size_t>(i)].id == fateId) fateFlags_[i] = true;
}

void Hero::ClearFateDat() {
  fates_.clear();
  for (bool& f : fateFlags_) f = false;
}

// Every percentage is taken from the base-plus-level value (A0, D0, H0, P0), not from the running
// sum, so bonuses do not compound. With A0 = 200, a weapon worth 50, a 10 percent skill and a 20
// percent fate, attack is 200 + 50 + 20 + 40 = 310.
void Hero::CalcDestValue() {
  const cHeroItem* r = record();
  const int L = level_ - 1;
  const float A0 = grown(baseAttack_, r ? r->attackGrowth : 0.0f, L);
  const float D0 = grown(baseDefence_, r ? r->defenceGrowth : 0.0f, L);
  const float H0 = grown(baseLife_, r ? r->lifeGrowth : 0.0f, L);
  const float P0 = grown(basePower_, r ? r->powerGrowth : 0.0f, L);

  float attack = A0 + pieceValue(weapon_);
  float defence = D0 + pieceValue(defence_);
  float power = P0 + pieceValue(ornament_);
  float life = H0 + pieceValue(horse_);

  for (const Skill* s : skills_) {
    const cSkillItem* rec = s ? s->record() : nullptr;
    if (!rec) continue;
    // The skill's percentage at its level: base 10, growth 0.5 and level 5 give 12.
    const float q = rec->baseValue + static_cast<float>(s->getLevel() - 1) * rec->growth;
    switch (rec->effectType) {
      case kSkillAttack: attack += A0 * q * 0.01f; break;
      case kSkillDefence: defence += D0 * q * 0.01f; break;
      case kSkillLife: life += H0 * q * 0.01f; break;
      case kSkillPower: power += P0 * q * 0.01f; break;
      default: break;
    }
  }

  // The flags are rebuilt from nothing, so marks made through SetFateEnabled do not outlast this
  // call.
  for (bool& f : fateFlags_) f = false;
  for (int i = 0; i < kFateFlags && i < static_cast<int>(fates_.size()); ++i) {
    const cFateItem& fate = fates_[static_cast<size_t>(i)];
    bool met = false;
    // Equipment and skill fates test only this first id; hero fates need every listed id in the
    // line-up.
    const int first = fate.idCount > 0 ? fate.ids[0] : -1;
    switch (fate.kind) {
      case kFateHeroes:
        met = fate.idCount > 0;
        for (int k = 0; k < fate.idCount && met; ++k) met = inLineUp(fate.ids[k]);
        break;
      case kFateEquip:
        met = fate.idCount > 0 && ((horse_ && horse_->GetID() == first) || (weapon_ && weapon_->GetID() == first) ||
                                   (defence_ && defence_->GetID() == first) ||
                                   (ornament_ && ornament_->GetID() == first));
        break;
      case kFateSkill:
        met = fate.idCount > 0 && ExistSkill(first);
        break;
      default:
        break;
    }
    if (!met) continue;
    fateFlags_[i] = true;
    // Base x percent, then x 0.01, in that order: the other grouping rounds differently.
    const float percent = static_cast<float>(fate.percent);
    switch (fate.attribute) {
      case kFateLife: life += H0 * percent * 0.01f; break;
      case kFatePower: power += P0 * percent * 0.01f; break;
      case kFateAttack: attack += A0 * percent * 0.01f; break;
      case kFateDefence: defence += D0 * percent * 0.01f; break;
      default: break;
    }
  }

  // Adding a half before the cast rounds a positive sum to the nearest whole number: 310.6 becomes
  // 311, not 310.
  destAttack_ = static_cast<int>(attack + 0.5f);
  destDefence_ = static_cast<int>(defence + 0.5f);
  destLife_ = static_cast<int>(life + 0.5f);
  destPower_ = static_cast<int>(power + 0.5f);
}

void Hero::ConvertToString() {
  CalcDestValue();
  texts_.Clear();
  texts_.level = intText(level_);

  int attackExp = 0, defenceExp = 0, lifeExp = 0, forceExp = 0;
  if (PlayerRecord* record = PlayerRecord::peekInstance()) {
    attackExp = record->getAttackExp();
    defenceExp = record->getDefenseExp();
    lifeExp = record->getHpExp();
    forceExp = record->getForceExp();
  }
  // The altar bonus goes into the texts only; the dest values stay without it. Altar level 4 shows
  // 12 more attack, 8 more defence, 24 more life and 32 more power.
  texts_.attack = intText(destAttack_ + 3 * Helper::getAltarLevel(attackExp));
  texts_.defence = intText(destDefence_ + 2 * Helper::getAltarLevel(defenceExp));
  texts_.life = intText(destLife_ + 6 * Helper::getAltarLevel(lifeExp));
  texts_.power = intText(destPower_ + 8 * Helper::getAltarLevel(forceExp));

  // Level thresholds scale with a quarter of star minus one. With star 3, totals of 1000 and 1400
  // and 600 experience, shown is 600 - 500 = 100 and span is 200, so the text is "100/200" and the
  // percentage 50.
  const int k = star_ - 1;
  const int tNow = Helper::getTotalExpForHero(level_);
  const int tNext = Helper::getTotalExpForHero(level_ + 1);
  const int shown =
      static_cast<int>(static_cast<float>(exp_) - static_cast<float>(tNow * k) * 0.25f + 0.0001f);
  // The small addend keeps a result just under a whole number from being cut down by the cast.
  const int span = static_cast<int>(static_cast<float>((tNext - tNow) * k) * 0.25f + 0.0001f);
  texts_.exp = intText(shown) + "/" + intText(span);
  // Star 1 makes the span 0, so the check prevents a division by zero.
  expPercent_ = span != 0 ? shown * 100 / span : 0;
}

// Uses the table row rather than baseLife_, leaves out gear, skills and fates, and cuts the
// fraction: 100 + 3 x 2.6 gives 107. The three getters below work the same way.
int Hero::GetBaseAndlevelLife() const {
  const cHeroItem* r = record();
  return r ? static_cast<int>(grown(r->life, r->lifeGrowth, level_ - 1)) : 0;
}

int Hero::GetBaseAndlevelDefence() const {
  const cHeroItem* r = record();
  return r ? static_cast<int>(grown(r->defence, r->defenceGrowth, level_ - 1)) : 0;
}

int Hero::GetBaseAndlevelAttack() const {
  const cHeroItem* r = record();
  return r ? static_cast<int>(grown(r->attack, r->attackGrowth, level_ - 1)) : 0;
}

int Hero::GetBaseAndlevelPower() const {
  const cHeroItem* r = record();
  return r ? static_cast<int>(grown(r->power, r->powerGrowth, level_ - 1)) : 0;
}
