#pragma once
// One owned hero: identifiers, level and experience, star, base and final attributes, four skill
// slots (slot 0 the hero's own skill, owned by the hero; slots 1-3 learned skills owned by the player
// record), four equipment slots (owned by the player record), its fates, line-up position (0 in the
// reserve, 1-8) and order, and its potential with the points spent from it.
//
// A slot either points at a part that someone else owns (the player record's lists) or owns its
// part: the hero's own skill, a skill it built from the table, and what another player's line-up
// hands it (wearOwned, learnSkill). An owned part goes when the slot is replaced or emptied and
// when the hero goes. Copying a hero copies the parts it owns and shares the others.

#include <memory>
#include <string>
#include <vector>

#include "core/Record/cTables.h"

class Skill;
class Weapon;
class Defence;
class Horse;
class Ornament;
class Equipment;

// One skill or equipment slot of a hero: the part it holds (or null) and, when the hero owns that
// part, the part itself.
template <class T>
class HeroSlot {
 public:
  HeroSlot() = default;
  HeroSlot(const HeroSlot& other)
      : owned_(other.owned_ ? std::make_unique<T>(*other.owned_) : nullptr),
        part_(other.owned_ ? owned_.get() : other.part_) {}
  HeroSlot& operator=(const HeroSlot& other) {
    if (this != &other) {
      HeroSlot copy(other);
      owned_ = std::move(copy.owned_);
      part_ = copy.part_;
    }
    return *this;
  }

  T* get() const { return part_; }
  bool owns() const { return owned_ != nullptr; }
  // Points at a part held elsewhere (null empties the slot); an owned part held before is deleted.
  void point(T* part) {
    if (part != owned_.get()) owned_.reset();
    part_ = part;
  }
  // Holds the part and owns it; an owned part held before is deleted.
  void own(std::unique_ptr<T> part) {
    part_ = part.get();
    owned_ = std::move(part);
  }
  // Empties the slot; hands back the part when the slot owned it (null for a shared one).
  std::unique_ptr<T> release() {
    part_ = nullptr;
    return std::move(owned_);
  }

 private:
  std::unique_ptr<T> owned_;
  T* part_ = nullptr;
};

// Display texts of a hero, filled by Hero::ConvertToString.
struct S_HeroData_String {
  std::string level;
  std::string exp;  // "<shown>/<span>"
  std::string life;
  std::string power;
  std::string attack;
  std::string defence;
  void Clear() { *this = S_HeroData_String(); }
};

class Hero {
 public:
  static const int kSkillSlots = 4;
  static const int kFateFlags = 6;

  Hero();
  virtual ~Hero();
  Hero(const Hero& other);
  Hero& operator=(const Hero& other);

  virtual int getAttAdd() { return attAdd_; }
  virtual void setAttAdd(int v) { attAdd_ = v; }
  virtual int getDefAdd() { return defAdd_; }
  virtual void setDefAdd(int v) { defAdd_ = v; }
  virtual int getHpAdd() { return hpAdd_; }
  virtual void setHpAdd(int v) { hpAdd_ = v; }
  virtual int getQiAdd() { return qiAdd_; }
  virtual void setQiAdd(int v) { qiAdd_ = v; }

  // Table identifier, pictures, star, country, base and final attributes from the hero record, the
  // name and the fate list; returns the number of fates. A missing record leaves zeros.
  int SetID(int id);
  int GetID() const { return id_; }

  int GetLevel() const { return level_; }
  void SetLevel(int v) { level_ = v; }
  int GetExp() const { return exp_; }
  void SetExp(int v) { exp_ = v; }
  int GetStar() const { return star_; }
  void SetStar(int v) { star_ = v; }
  int GetCountry() const { return country_; }
  void SetCountry(int v) { country_ = v; }
  int GetBaseLife() const { return baseLife_; }
  void SetBaseLife(int v) { baseLife_ = v; }
  int GetBasePower() const { return basePower_; }
  void SetBasePower(int v) { basePower_ = v; }
  int GetBaseAttack() const { return baseAttack_; }
  void SetBaseAttack(int v) { baseAttack_ = v; }
  int GetBaseDefence() const { return baseDefence_; }
  void SetBaseDefence(int v) { baseDefence_ = v; }
  int GetDestLife() const { return destLife_; }
  void SetDestLife(int v) { destLife_ = v; }
  int GetDestPower() const { return destPower_; }
  void SetDestPower(int v) { destPower_ = v; }
  int GetDestAttack() const { return destAttack_; }
  void SetDestAttack(int v) { destAttack_ = v; }
  int GetDestDefence() const { return destDefence_; }
  void SetDestDefence(int v) { destDefence_ = v; }
  int GetPosition() const { return position_; }
  void SetPosition(int v) { position_ = v; }
  int GetOrderable() const { return order_; }
  void SetOrderable(int v) { order_ = v; }
  int GetStage() const { return stage_; }
  void SetStage(int v) { stage_ = v; }
  int GetPotential() const { return potential_; }
  void SetPotential(int v) { potential_ = v; }
  int GetsurplusPotential() const { return potential_ - qiAdd_ - hpAdd_ - attAdd_ - defAdd_; }
  int GetSkillLevel() const { return skillLevel_; }
  // Also sets the own skill's level (recomputing its value).
  void SetSkillLevel(int level);
  int GetSkillExp() const { return skillExp_; }
  // Also sets the own skill's experience.
  void SetSkillExp(int exp);
  int GetHeroExpPercent() const { return expPercent_; }
  std::string GetHeroName() const { return name_; }
  std::string GetHeadImageName() const { return headImage_; }
  std::string GetImageName() const { return image_; }
  std::string GetUniqueId() const { return uniqueId_; }
  void setUniqueId(std::string uid) { uniqueId_ = std::move(uid); }
  int GetFateNum() const { return static_cast<int>(fates_.size()); }
  // The i-th fate record, or null.
  const cFateItem* GetFateByIndex(int i) const;
  const S_HeroData_String& GetHeroDataString() const { return texts_; }

  // ---- skills ---------------------------------------------------------------------------------
  // Slot 0-3; any other slot logs an assertion line and gives null.
  Skill* GetSkill(int slot) const;
  // Builds a skill of that identifier from the table into the slot unless the hero already has one
  // of that identifier; returns whether a skill was made.
  bool SetSkill(int slot, int skillId);
  // Places an owned skill into learned slot 1-3 (null empties it); the slot's previous skill goes
  // back to the bag. Refused (0) for slot 0 or when the hero already has that identifier.
  int SetSkill(Skill* skill, int slot, bool flag);
  // Places a skill the hero then owns, as SetSkill(skill, slot, true) places it; a refused skill is
  // deleted. Returns what SetSkill returns.
  int learnSkill(std::unique_ptr<Skill> skill, int slot);
  // Empties learned slot 1-3 (1); other slots are refused (0).
  int SetOneSkillNULL(int slot);
  bool ExistSkill(int skillId) const;
  // Moves the skill in another hero's learned slot 1-3 into the same slot here, placed as
  // SetSkill(skill, slot, true) places it and keeping whoever owned it; the other hero's slot is
  // emptied. A skill refused here goes back to the bag (and is deleted when the other hero owned it).
  // Returns what SetSkill returns.
  int moveSkillFrom(Hero& other, int slot);

  // ---- equipment ------------------------------------------------------------------------------
  // With a piece: the worn one goes back to the bag, the new one gets the slot's position.
  // With null: the slot is emptied and the old piece keeps its position.
  void SetWeapon(Weapon* w);
  void SetDefence(Defence* d);
  void SetHorse(Horse* h);
  void SetOrnament(Ornament* o);
  // The same with a piece the hero then owns (another player's line-up).
  void wearOwned(std::unique_ptr<Weapon> w);
  void wearOwned(std::unique_ptr<Defence> d);
  void wearOwned(std::unique_ptr<Horse> h);
  void wearOwned(std::unique_ptr<Ornament> o);
  Weapon* GetWeapon() const { return weapon_.get(); }
  Defence* GetArmor() const { return defence_.get(); }
  Horse* GetHorse() const { return horse_.get(); }
  Ornament* GetOrnament() const { return ornament_.get(); }
  // Kinds 0-3 the skill slots, 4 weapon, 5 armour, 6 horse, 7 ornament.
  Equipment* GetEquipment(int kind) const;
  int GetEquPostion(int kind) const;

  // ---- fates ----------------------------------------------------------------------------------
  bool GetFateEnabled(int i) const;
  void SetFateEnabled(int fateId);
  void ClearFateDat();

  // ---- attributes -----------------------------------------------------------------------------
  void CalcDestValue();
  void ConvertToString();
  int GetBaseAndlevelLife() const;
  int GetBaseAndlevelDefence() const;
  int GetBaseAndlevelAttack() const;
  int GetBaseAndlevelPower() const;

  static bool SortByStar(Hero* a, Hero* b) { return a->star_ > b->star_; }
  static bool SortByOrder(Hero* a, Hero* b) { return a->order_ < b->order_; }

 private:
  const cHeroItem* record() const;
  // Position of learned slot s on this hero (4(p-1)+s+1).
  int skillPosition(int slot) const { return 4 * (position_ - 1) + slot + 1; }
  template <class Piece>
  void wear(HeroSlot<Piece>& slot, Piece* piece, int offset);
  template <class Piece>
  void wearOwnedIn(HeroSlot<Piece>& slot, std::unique_ptr<Piece> piece, int offset);

  S_HeroData_String texts_;
  std::string uniqueId_;
  std::string name_;
  int id_ = 0;
  int star_ = 0;
  int country_ = -1;
  int level_ = 1;
  int exp_ = 0;
  int baseLife_ = 0;
  int basePower_ = 0;
  int baseAttack_ = 0;
  int baseDefence_ = 0;
  int destLife_ = 0;
  int destPower_ = 0;
  int destAttack_ = 0;
  int destDefence_ = 0;
  int position_ = 0;
  int order_ = 0;
  int stage_ = 0;
  int potential_ = 0;
  int skillLevel_ = 0;
  int skillExp_ = 0;
  int attAdd_ = 0;
  int defAdd_ = 0;
  int hpAdd_ = 0;
  int qiAdd_ = 0;
  int expPercent_ = 0;
  std::string headImage_;
  std::string image_;
  // Slot 0 always owns its skill; learned slots own theirs when the hero built or was handed it.
  HeroSlot<Skill> skills_[kSkillSlots];
  HeroSlot<Weapon> weapon_;
  HeroSlot<Defence> defence_;
  HeroSlot<Horse> horse_;
  HeroSlot<Ornament> ornament_;
  std::vector<cFateItem> fates_;
  bool fateFlags_[kFateFlags] = {false, false, false, false, false, false};
};
