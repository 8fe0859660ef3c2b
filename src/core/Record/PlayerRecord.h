#pragma once
// The local player's state for one login: counters and currencies, the line-up and reserve heroes,
// every owned skill and equipment piece, the soul and consumable stacks and the renown list.
//
// One instance at a time (GetSingletonPtr creates it on first use). The record owns every object
// held in its lists; a hero only points at the equipment and skills it wears, which stay in the
// owner lists. Deleting the record (purge, at a logout or at teardown) deletes all of them and then
// runs the reset hooks, so that screens which keep state for one login start afresh.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Record/OwnedList.h"

namespace google {
namespace protobuf {
template <typename T>
class RepeatedPtrField;
}
}  // namespace google

namespace game {
class Gift;
class m_sessions_create;
class m_trails_create;
class m_users_sync;
class m_renowns_index;
class Renown;
}  // namespace game

class Hero;
class Equipment;
class Skill;
class Weapon;
class Defence;
class Horse;
class Ornament;
class Ghost;
class Consumable;

// Empty base of the streamed records.
class RecordStream {
 public:
  virtual ~RecordStream() = default;
};

class PlayerRecord : public RecordStream {
 public:
  // The record, creating an empty one when there is none.
  static PlayerRecord* GetSingletonPtr();
  // The record when one exists, else null (never creates).
  static PlayerRecord* peekInstance();
  // Deletes the record when there is one and forgets it (safe when none).
  static void destroyInstance();
  // Its deletion (after the lists are freed) is GameReset's kLoginEnded: screens that cache state
  // for one login listen for it there.

  // The channel SDK's user identifier the role report (GetInfoJson) names, and the zone it names
  // when no server is chosen on the client (the chosen server's identifier and name win).
  static void setRoleReportContext(const std::string& roleId, const std::string& zoneId, const std::string& zoneName);

  PlayerRecord();
  ~PlayerRecord() override;
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  // ---- plain counters -------------------------------------------------------------------------
  virtual int getVipLevel() { return vipLevel_; }
  virtual void setVipLevel(int v) { vipLevel_ = v; }
  virtual std::string getName() { return name_; }
  virtual void setName(std::string v) { name_ = std::move(v); }
  virtual std::string getID() { return id_; }
  virtual void setID(std::string v) { id_ = std::move(v); }
  virtual int getLevel() { return level_; }
  virtual void setLevel(int v) { level_ = v; }
  virtual int getGoldNum();
  virtual void setGoldNum(int v) { gold_ = v > 0 ? v : 0; }
  virtual int getCoinNum() { return coin_; }
  virtual void setCoinNum(int v) { coin_ = v; }
  virtual int getPowerNUm() { return power_; }
  virtual void setPowerNUm(int v) { power_ = v; }
  virtual int getFightPowerNum() { return fightPower_; }
  virtual void setFightPowerNum(int v) { fightPower_ = v; }
  virtual int getExperienceNum() { return experience_; }
  virtual void setExperienceNum(int v) { experience_ = v; }
  virtual int getRenown() { return renown_; }
  virtual void setRenown(int v) { renown_ = v; }
  virtual int getTaskType() { return taskType_; }
  virtual void setTaskType(int v) { taskType_ = v; }
  virtual int getAward() { return award_; }
  virtual void setAward(int v) { award_ = v; }
  virtual int getNewbie() { return newbie_; }
  virtual void setNewbie(int v) { newbie_ = v; }
  virtual int getStrength_seconds() { return strengthSeconds_; }
  virtual void setStrength_seconds(int v) { strengthSeconds_ = v; }
  virtual int getCombat_seconds() { return combatSeconds_; }
  virtual void setCombat_seconds(int v) { combatSeconds_ = v; }
  virtual int getAttackExp() { return attackExp_; }
  virtual void setAttackExp(int v) { attackExp_ = v; }
  virtual int getDefenseExp() { return defenseExp_; }
  virtual void setDefenseExp(int v) { defenseExp_ = v; }
  virtual int getForceExp() { return forceExp_; }
  virtual void setForceExp(int v) { forceExp_ = v; }
  virtual int getHpExp() { return hpExp_; }
  virtual void setHpExp(int v) { hpExp_ = v; }
  virtual std::string getToken() { return token_; }
  virtual void setToken(std::string v) { token_ = std::move(v); }
  // Increments the per-request counter and returns the new value (1 on a fresh record).
  virtual int getBeat() { return ++beat_; }
  virtual void setBeat(int v) { beat_ = v; }
  virtual std::string getWeibo() { return weibo_; }
  virtual void setWeibo(std::string v) { weibo_ = std::move(v); }
  virtual std::string getInvite_code() { return inviteCode_; }
  virtual void setInvite_code(std::string v) { inviteCode_ = std::move(v); }
  virtual std::string getBe_invited_code() { return beInvitedCode_; }
  virtual void setBe_invited_code(std::string v) { beInvitedCode_ = std::move(v); }
  virtual int getVip_days() { return vipDays_; }
  virtual void setVip_days(int v) { vipDays_ = v; }

  // ---- session replies --------------------------------------------------------------------------
  void setSessionData(const game::m_sessions_create& reply);
  void setSessionData(const game::m_trails_create& reply);
  void setSessionData(const game::m_users_sync& reply);

  // ---- heroes -----------------------------------------------------------------------------------
  void AddHero(Hero* hero);
  void AddPackHero(Hero* hero);
  void AddHero(std::unique_ptr<Hero> hero);
  void AddPackHero(std::unique_ptr<Hero> hero);
  int GetHeroNum() const;
  Hero* GetHero(int i) const;
  int GetPackHeroNum() const;
  Hero* GetPackHero(int i) const;
  Hero* getHeroByPosition(int position) const;
  Hero* getHeroByOrder(int order) const;
  Hero* getHeroByUniqueId(const std::string& uid) const;
  Hero* getHeroByType(int heroId) const;
  int RemoveHero(Hero* hero);
  int ChangeHero(Hero* incoming, Hero* outgoing);
  void SortHeroByOrder();
  void SortPackHeroByStar();
  void addHeroExp(int exp);

  // ---- skills and equipment ---------------------------------------------------------------------
  void AddSkill(Skill* s);
  void AddWeapon(Weapon* w);
  void AddDefence(Defence* d);
  void AddHorse(Horse* h);
  void AddOrnament(Ornament* o);
  void AddSkill(std::unique_ptr<Skill> s);
  void AddWeapon(std::unique_ptr<Weapon> w);
  void AddDefence(std::unique_ptr<Defence> d);
  void AddHorse(std::unique_ptr<Horse> h);
  void AddOrnament(std::unique_ptr<Ornament> o);
  // A whole list at once: the order that adding them one by one gives, with the list sorted once.
  void AddSkills(std::vector<std::unique_ptr<Skill>> skills);
  void AddWeapons(std::vector<std::unique_ptr<Weapon>> weapons);
  void AddDefences(std::vector<std::unique_ptr<Defence>> defences);
  void AddHorses(std::vector<std::unique_ptr<Horse>> horses);
  void AddOrnaments(std::vector<std::unique_ptr<Ornament>> ornaments);
  int RemoveSkill(Skill* s);
  int RemoveWeapon(Weapon* w);
  int RemoveDefence(Defence* d);
  int RemoveHorse(Horse* h);
  int RemoveOrnament(Ornament* o);
  Skill* getSkillByUniqueId(const std::string& uid) const;
  Weapon* GetWeaponByUniqueId(const std::string& uid) const;
  Defence* GetDefenceByUniqueId(const std::string& uid) const;
  Horse* GetHorseByUniqueId(const std::string& uid) const;
  Ornament* GetOrnamentByUniqueId(const std::string& uid) const;
  Skill* GetSkillByIndex(int i) const;
  Weapon* GetWeaponByIndex(int i) const;
  Defence* GetDefenceByIndex(int i) const;
  Horse* GetHorseByIndex(int i) const;
  Ornament* GetOrnamentByIndex(int i) const;
  int GetSkillNum() const;
  int GetWeaponNum() const;
  int GetDefenceNum() const;
  int GetHorseNum() const;
  int GetOrnamentNum() const;
  void RemoveAllSkill();
  void RemoveAllWeapon();
  void RemoveAllDefence();
  void RemoveAllHorse();
  void RemoveAllOrnament();
  void SortSkill();
  void SortWeapon();
  void SortDefence();
  void SortHorse();
  void SortOrnament();

  // ---- souls and consumables --------------------------------------------------------------------
  // Takes ownership: a stack with a count of 0 or less, or one merged into an existing stack, is deleted.
  void addGhost(Ghost* ghost);
  void addGhost(std::unique_ptr<Ghost> ghost);
  int RemoveGhost(Ghost* ghost);
  Ghost* GetGhost(int i) const;
  Ghost* GetGhostByType(int heroId) const;
  Ghost* GetGhostByUniqueId(const std::string& uid) const;
  const std::vector<Ghost*>& getGhostList() const { return ghosts_.view(); }
  void SortGhost();
  // Takes ownership: merged into an existing stack of the same identifier (and deleted) or appended.
  void addConsumable(Consumable* stack);
  void addConsumable(std::unique_ptr<Consumable> stack);
  int removeConsumable(Consumable* stack);
  Consumable* getConsumableByType(int id) const;
  const std::vector<Consumable*>& getConsumableList() const { return consumables_.view(); }
  void SortConsumable();
  void RemoveAllConsumable();
  int setConsumableNum(int id, int delta);

  // ---- renown -----------------------------------------------------------------------------------
  void setRenowns(const game::m_renowns_index& list);
  const game::m_renowns_index* getRenowns() const { return renowns_.get(); }
  const game::Renown* getRenownByType(int type) const;
  void CountRenown();
  // Appends a renown line to the kept list (creating the list when none was received).
  game::Renown* addRenown(int type, int level, int num);
  game::Renown* getMutableRenownByType(int type);

  // ---- rewards ----------------------------------------------------------------------------------
  // A reward, routed by its kind (records::grant, core/Record/ProtocolRecords.h).
  void addToRecord(const game::Gift& gift);
  void removeFromRecord(const game::Gift& gift);
  // A reward of silver, gold, strength or combat points (added, then key 177) or of player
  // experience (addPlayerExp, then keys 177 and 178); any other identifier changes nothing.
  void addCurrency(int id, int num);
  bool hasItem(int id, int n, int level);
  int getStarByType(int id) const;
  // Applies the rewards that come with any reply (the envelope's presents) before its typed reply is
  // handled: VIP level (21006, never lowered), gold (21002, also noted for the level-up pop-up and,
  // for the session replies 104 and 105, as the login gold) and renown lines (23000-23999, with the
  // values before and after kept in the session container). Other kinds are left to the typed reply.
  // Logs the banner and one line per reward; clears the container's renown-changed flag first.
  void applyPresents(const google::protobuf::RepeatedPtrField<game::Gift>& presents, int replyId);

  // ---- experience and the role report -----------------------------------------------------------
  // At a level-up the role report GetInfoJson("levelUp") goes to GameProxy::SetExtRoleData.
  void addPlayerExp(int exp);
  std::string GetInfoJson(const std::string& kind);

 private:
  int vipLevel_ = 0;
  std::string name_;
  std::string id_;
  int level_ = 1;
  int gold_ = 0;
  int coin_ = 0;
  int power_ = 0;
  int fightPower_ = 0;
  int experience_ = 0;
  int renown_ = 0;
  int taskType_ = 0;
  int award_ = 0;
  int newbie_ = 0;
  int strengthSeconds_ = 0;
  int combatSeconds_ = 0;
  int attackExp_ = 0;
  int defenseExp_ = 0;
  int forceExp_ = 0;
  int hpExp_ = 0;
  std::string token_;
  int beat_ = 0;
  std::string weibo_;
  std::string inviteCode_;
  std::string beInvitedCode_;
  int vipDays_ = 0;

  OwnedList<Hero> heroes_;
  OwnedList<Skill> skills_;
  OwnedList<Weapon> weapons_;
  OwnedList<Defence> defences_;
  OwnedList<Horse> horses_;
  OwnedList<Ornament> ornaments_;
  std::unique_ptr<game::m_renowns_index> renowns_;
  OwnedList<Hero> packHeroes_;
  OwnedList<Ghost> ghosts_;
  OwnedList<Consumable> consumables_;

  template <class Msg>
  void copySessionFields(const Msg& reply);
  void detachFromHeroes(Equipment* piece);
  template <class T>
  void addPiece(OwnedList<T>& list, T* piece);
  template <class T>
  void addPieces(OwnedList<T>& list, std::vector<std::unique_ptr<T>> pieces);
  template <class T>
  int removePiece(OwnedList<T>& list, T* piece);
  template <class T>
  void removeAllPieces(OwnedList<T>& list);
};
