/*
 * Loads a hero from the data tables, fills its skill and equipment slots, and works out its final
 * attributes and display texts. SetID comes first, because it stores the identifier that record()
 * looks up and loads the base values and fates. CalcDestValue then combines the grown bases with
 * what the slots hold and the fates that are met, and ConvertToString runs it before formatting.
 * Parts carry a position number derived from the hero's line-up position, and 0 puts a part back
 * in the bag.
 */
#include "core/Record/Hero.h"

#include <cstdio>

#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Helper.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"

namespace {

std::string intText(int v) { return std::to_string(v); }

// Base plus growth over the levels above 1, unrounded, in single precision.
float grown(int base, float growth, int levelsAbove1) {
  // Base 100 with growth 2.5 at level 5 passes 4 levels and gives 110.
  return static_cast<float>(base) + static_cast<float>(levelsAbove1) * growth;
}

// A worn piece's contribution: its table base value plus growth for its level, extra value excluded.
float pieceValue(const Equipment* piece) {
  // An empty slot or a piece without table values adds nothing, so callers need no null check.
  if (!piece) return 0.0f;
  float base = 0, growth = 0;
  if (!piece->GetRecordValues(base, growth)) return 0.0f;
  return base + growth * static_cast<float>(piece->getLevel() - 1);
}

bool inLineUp(int heroId) {
  PlayerRecord* record = PlayerRecord::peekInstance();
  // With no player record yet, no hero counts as present and fates that need heroes stay unmet.
  if (!record) return false;
  for (int i = 0; i < record->GetHeroNum(); ++i)
    if (record->GetHero(i)->GetID() == heroId) return true;
  return false;
}

}  // namespace

// The parts' classes are complete here: the slots' copies and deletions are made in this file.
Hero::Hero() = default;
Hero::~Hero() = default;
Hero::Hero(const Hero& other) = default;
Hero& Hero::operator=(const Hero& other) = default;

const cHeroItem* Hero::record() const {
  // Looked up afresh on each call from id_, so the result follows the last SetID; callers must
  // handle null.
  const CDataManager* data = CDataManager::Instance();
  return data ? data->GetHero(id_) : nullptr;
}

int Hero::SetID(int id) {
  // Must be set before record() is called below, which searches by id_.
  id_ = id;
  CDataManager* data = CDataManager::Instance();
  const st_resource* row = XmlResource::getInstance()->getResByType(id);
  // A hero's identifier gets GetImageSById's picture from the row already found.
  if (!data)
    headImage_.clear();
  else if (id >= 1 && id <= 8999)
    headImage_ = row ? row->img_s : "Tx_248.png";
  else
    headImage_ = data->GetImageSById(id);
  image_ = row ? row->img_l : std::string();
  // Without a record these fields keep what they held before the call.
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
  fates_.reserve(kFateFlags);  // one allocation for the few fates a hero has, not one per growth
  if (data) data->GetFateByHero(id, fates_);
  // Flags are matched to fates by index, so flags left from the previous list would mark the wrong
  // fates.
  for (bool& f : fateFlags_) f = false;
  return static_cast<int>(fates_.size());
}

void Hero::SetSkillLevel(int level) {
  skillLevel_ = level;
  // The level is kept even when slot 0 is empty, but a skill built there later does not pick it
  // up; fill the slot first.
  if (Skill* own = skills_[0].get()) own->setLevel(level);
}

void Hero::SetSkillExp(int exp) {
  skillExp_ = exp;
  if (Skill* own = skills_[0].get()) own->setExp(static_cast<float>(exp));
}

const cFateItem* Hero::GetFateByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(fates_.size())) return nullptr;
  return &fates_[static_cast<size_t>(i)];
}

Skill* Hero::GetSkill(int slot) const {
  ENGINE_CHECK(slot < kSkillSlots, "skill slot out of range", nullptr);
  ENGINE_CHECK(slot >= 0, "skill slot out of range", nullptr);
  return skills_[slot].get();
}

bool Hero::SetSkill(int slot, int skillId) {
  // The duplicate test covers the target slot too, so rebuilding the skill already held there is
  // refused.
  if (slot < 0 || slot >= kSkillSlots || ExistSkill(skillId)) return false;
  HeroSlot<Skill>& held = skills_[slot];
  // A learned skill of the player's goes back to the bag; one the hero owned goes with the slot.
  if (slot != 0 && held.get() && !held.owns()) held.get()->setPosition(0);
  held.own(std::make_unique<Skill>(skillId));
  return true;
}

int Hero::SetSkill(Skill* skill, int slot, bool /*flag*/) {
  if (slot <= 0 || slot >= kSkillSlots) return 0;
  if (skill && ExistSkill(skill->GetID())) return 0;
  HeroSlot<Skill>& held = skills_[slot];
  Skill* old = held.get();
  // Read before anything changes: the old skill's position is about to be zeroed or the skill
  // deleted. An empty slot derives it instead: line-up position 2, slot 1 gives 4 * 1 + 1 + 1 = 6.
  const int position = old ? old->getPosition() : skillPosition(slot);
  if (old && !held.owns()) old->setPosition(0);
  // Deletes the old skill if the slot owned it, so `old` must not be used after this line.
  held.point(skill);
  if (skill) skill->setPosition(position);
  return 1;
}

int Hero::learnSkill(std::unique_ptr<Skill> skill, int slot) {
  if (!skill) return 0;
  const int placed = SetSkill(skill.get(), slot, true);
  // Ownership moves only after SetSkill has accepted the skill and checked the slot index; on
  // refusal the parameter still owns it and deletes it on return.
  if (placed) skills_[slot].own(std::move(skill));
  return placed;
}

int Hero::SetOneSkillNULL(int slot) {
  if (slot < 1 || slot >= kSkillSlots) return 0;
  // Unlike SetSkill with null, this leaves a shared skill's position number as it was.
  skills_[slot].point(nullptr);
  return 1;
}

bool Hero::ExistSkill(int skillId) const {
  for (const HeroSlot<Skill>& s : skills_)
    if (s.get() && s.get()->GetID() == skillId) return true;
  return false;
}

int Hero::moveSkillFrom(Hero& other, int slot) {
  if (slot <= 0 || slot >= kSkillSlots || &other == this) return 0;
  // The pointer has to be fetched before release(), which clears it. For a shared skill release()
  // returns null, and `moving` is then the sole link to it.
  Skill* moving = other.skills_[slot].get();
  std::unique_ptr<Skill> owned = other.skills_[slot].release();
  // If the other slot was empty, `moving` is null and this call empties the slot here and still
  // returns 1.
  const int placed = SetSkill(moving, slot, true);
  if (placed) {
    if (owned) skills_[slot].own(std::move(owned));
  } else if (moving) {
    moving->setPosition(0);  // an owned one is deleted with `owned`
  }
  return placed;
}

template <class Piece>
void Hero::wear(HeroSlot<Piece>& slot, Piece* piece, int offset) {
  if (!piece) {
    slot.point(nullptr);
    return;
  }
  // The old piece is renumbered before point(), which may delete it. Wearing the same piece again
  // skips this.
  if (slot.get() && slot.get() != piece) slot.get()->setPosition(0);
  piece->setPosition(4 * position_ - offset);
  slot.point(piece);
}

template <class Piece>
void Hero::wearOwnedIn(HeroSlot<Piece>& slot, std::unique_ptr<Piece> piece, int offset) {
  Piece* raw = piece.get();
  // wear() places the raw pointer first and own() then takes the piece over. A null piece just
  // empties the slot.
  wear(slot, raw, offset);
  if (raw) slot.own(std::move(piece));
}

// The offsets 3, 2, 1 and 0 give weapon, defence, horse and ornament four consecutive numbers per
// hero: at line-up position 2 they are 5, 6, 7 and 8. GetEquPostion must yield the same numbers
// for kinds 4 to 7.
void Hero::SetWeapon(Weapon* w) { wear(weapon_, w, 3); }
void Hero::SetDefence(Defence* d) { wear(defence_, d, 2); }
void Hero::SetHorse(Horse* h) { wear(horse_, h, 1); }
void Hero::SetOrnament(Ornament* o) { wear(ornament_, o, 0); }
void Hero::wearOwned(std::unique_ptr<Weapon> w) { wearOwnedIn(weapon_, std::move(w), 3); }
void Hero::wearOwned(std::unique_ptr<Defence> d) { wearOwnedIn(defence_, std::move(d), 2); }
void Hero::wearOwned(std::unique_ptr<Horse> h) { wearOwnedIn(horse_, std::move(h), 1); }
void Hero::wearOwned(std::unique_ptr<Ornament> o) { wearOwnedIn(ornament_, std::move(o), 0); }

Equipment* Hero::GetEquipment(int kind) const {
  switch (kind) {
    case 0: case 1: case 2: case 3: return skills_[kind].get();
    case 4: return weapon_.get();
    case 5: return defence_.get();
    case 6: return horse_.get();
    case 7: return ornament_.get();
    default: return nullptr;
  }
}

int Hero::GetEquPostion(int kind) const {
  if (position_ <= 0) return 0;
  // Skills and equipment are numbered separately over the same range: kinds 1 and 5 both give k =
  // 2, so at line-up position 2 both return 6. An unknown kind keeps k = 0.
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
  // Fates beyond the first kFateFlags have no flag and are passed over. A flag set here lasts
  // until CalcDestValue, which clears and re-evaluates them all.
  for (int i = 0; i < kFateFlags && i < static_cast<int>(fates_.size()); ++i)
    if (fates_[static_cast<size_t>(i)].id == fateId) fateFlags_[i] = true;
}

void Hero::ClearFateDat() {
  fates_.clear();
  for (bool& f : fateFlags_) f = false;
}

// Skill and fate percentages apply to the grown bases A0, D0, H0 and P0, not to the running
// totals, so bonuses add up without compounding and equipment does not enlarge them. With A0 =
// 150, a weapon worth 40 and a 10 percent attack skill, attack is 150 + 40 + 15 = 205.
void Hero::CalcDestValue() {
  const cHeroItem* r = record();
  const int L = level_ - 1;
  const float A0 = grown(baseAttack_, r ? r->attackGrowth : 0.0f, L);
  const float D0 = grown(baseDefence_, r ? r->defenceGrowth : 0.0f, L);
  const float H0 = grown(baseLife_, r ? r->lifeGrowth : 0.0f, L);
  const float P0 = grown(basePower_, r ? r->powerGrowth : 0.0f, L);

  float attack = A0 + pieceValue(weapon_.get());
  float defence = D0 + pieceValue(defence_.get());
  float power = P0 + pieceValue(ornament_.get());
  float life = H0 + pieceValue(horse_.get());

  for (const HeroSlot<Skill>& slot : skills_) {
    const Skill* s = slot.get();
    const cSkillItem* rec = s ? s->record() : nullptr;
    if (!rec) continue;
    // A skill with base value 10 and growth 1.5 at level 3 gives q = 13, that is 13 percent of the
    // matching base.
    const float q = rec->baseValue + static_cast<float>(s->getLevel() - 1) * rec->growth;
    switch (rec->effectType) {
      case kSkillAttack: attack += A0 * q * 0.01f; break;
      case kSkillDefence: defence += D0 * q * 0.01f; break;
      case kSkillLife: life += H0 * q * 0.01f; break;
      case kSkillPower: power += P0 * q * 0.01f; break;
      default: break;
    }
  }

  // Cleared first so that a fate whose condition no longer holds loses its flag.
  for (bool& f : fateFlags_) f = false;
  for (int i = 0; i < kFateFlags && i < static_cast<int>(fates_.size()); ++i) {
    const cFateItem& fate = fates_[static_cast<size_t>(i)];
    bool met = false;
    const int first = fate.idCount > 0 ? fate.ids[0] : -1;
    switch (fate.kind) {
      case kFateHeroes:
        // An empty identifier list would otherwise pass the loop and count as met.
        met = fate.idCount > 0;
        for (int k = 0; k < fate.idCount && met; ++k) met = inLineUp(fate.ids[k]);
        break;
      case kFateEquip:
        // One match among the four worn pieces is enough, and only the first identifier is
        // compared.
        met = fate.idCount > 0 && ((horse_.get() && horse_.get()->GetID() == first) ||
                                   (weapon_.get() && weapon_.get()->GetID() == first) ||
                                   (defence_.get() && defence_.get()->GetID() == first) ||
                                   (ornament_.get() && ornament_.get()->GetID() == first));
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

  // Adding 0.5 before the truncating cast rounds to nearest for non-negative totals; it is done
  // once, after all bonuses are summed.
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
  // Altar bonuses go into the texts only; destAttack_ and the other final values stay without
  // them.
  texts_.attack = intText(destAttack_ + 3 * Helper::getAltarLevel(attackExp));
  texts_.defence = intText(destDefence_ + 2 * Helper::getAltarLevel(defenceExp));
  texts_.life = intText(destLife_ + 6 * Helper::getAltarLevel(lifeExp));
  texts_.power = intText(destPower_ + 8 * Helper::getAltarLevel(forceExp));

  // Experience thresholds scale by (star - 1) / 4. With 3 stars, totals of 1000 and 1500 for this
  // level and the next, and 600 experience, shown is 600 - 500 = 100, span is 250, the text is
  // "100/250" and the percentage 40.
  const int k = star_ - 1;
  const int tNow = Helper::getTotalExpForHero(level_);
  const int tNext = Helper::getTotalExpForHero(level_ + 1);
  const int shown =
      static_cast<int>(static_cast<float>(exp_) - static_cast<float>(tNow * k) * 0.25f + 0.0001f);
  const int span = static_cast<int>(static_cast<float>((tNext - tNow) * k) * 0.25f + 0.0001f);
  texts_.exp = intText(shown) + "/" + intText(span);
  // One star makes k and therefore span 0, which must not reach the division.
  expPercent_ = span != 0 ? shown * 100 / span : 0;
}

// This and the three getters below use the table's base, not baseLife_ and its siblings, which
// setters can change. They also truncate where CalcDestValue rounds: base 100 with growth 2.6 at
// level 4 is 107.8, returned as 107.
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
