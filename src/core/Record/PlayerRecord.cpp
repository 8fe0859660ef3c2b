/*
 * Fills the player's record from session replies, then changes it as rewards, purchases and
 * line-up swaps arrive, with one shared instance behind g_record. The typed add, remove and sort
 * methods are thin wrappers over a few templates, which keep each equipment list in star order and
 * empty the hero slots pointing at a piece before it is deleted. Gifts come in through addToRecord
 * and applyPresents and go out through removeFromRecord, which picks a list by the item's kind.
 * Raw pointers returned by the lookups stay valid only until the element is removed or merged
 * away, so callers should look them up again after a change.
 */
#include "core/Record/PlayerRecord.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Common/GameReset.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Ornament.h"
#include "core/Record/ProtocolRecords.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "device/sdk/GameProxy.h"
#include "engine/base/Log.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"

namespace {

// Cleared by the destructor, not by destroyInstance, so a record deleted by other means is
// forgotten too.
PlayerRecord* g_record = nullptr;

// Kept outside PlayerRecord, so the values outlive a logout that deletes the record. The zone
// fields are a fallback for GetInfoJson when no server is selected.
struct RoleReport {
  std::string roleId;
  std::string zoneId;
  std::string zoneName;
};
RoleReport& roleReport() {
  static RoleReport r;
  return r;
}

// Message keys the record publishes or queues.

constexpr int kSilver = itemid::kSilver;
constexpr int kGold = itemid::kGold;
constexpr int kVipLevel = itemid::kVipLevel;

// Sends the key without a payload; listeners read the new values from the record itself.
void publish(int key) { MessageCenter::getInstance()->pushMessage(key, nullptr); }

// Returns null for an index outside the list, because operator[] on the list checks no bounds. The
// index is tested while still signed, so -1 is caught before the cast would turn it into a huge
// number.
template <class T>
T* at(const OwnedList<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)];
}

// Highest star first, keeping the order of equal stars (Equipment::SortByStar). Each piece's star is
// read from the tables once, not once per comparison.
template <class T>
void sortByStar(OwnedList<T>& list) {
  std::vector<std::pair<int, T*>> keyed;
  keyed.reserve(list.size());
  for (T* piece : list) keyed.emplace_back(piece->GetStar(), piece);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const std::pair<int, T*>& a, const std::pair<int, T*>& b) { return a.first > b.first; });
  std::vector<T*> order;
  order.reserve(keyed.size());
  for (const auto& k : keyed) order.push_back(k.second);
  list.setOrder(std::move(order));
}

// Appending to a list kept in star order and sorting it again (stably) puts the newcomer after every
// piece it does not precede: the upper bound. Inserting there gives the same order without sorting
// the whole list on every add, which a login with hundreds of pieces would otherwise pay for.
template <class T>
void insertByStar(OwnedList<T>& list, T* piece) {
  // The binary search relies on the list being in star order already. With stars 5, 4, 4, 2 a new
  // 4 goes to index 3, behind its equals and ahead of the 2. If a held piece's star may have
  // changed, the list has to be sorted again first.
  auto at = std::upper_bound(list.begin(), list.end(), piece,
                             [](T* a, T* b) { return Equipment::SortByStar(a, b); });
  list.insert(static_cast<size_t>(at - list.begin()), piece);
}

// Walks the list from the front and returns the first match, or null. The Remove methods accept
// that null, so the result can be passed straight on to them.
template <class T>
T* byUniqueId(const OwnedList<T>& list, const std::string& uid) {
  for (T* item : list)
    if (item->getUniqueId() == uid) return item;
  return nullptr;
}

bool isRenownScaled(int type) {
  return type == 23002 || (type >= 23008 && type <= 23014) || (type >= 23019 && type <= 23022);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------------

PlayerRecord* PlayerRecord::GetSingletonPtr() {
  // There is no locking here, so creation and deletion must happen on one thread.
  if (!g_record) g_record = new PlayerRecord();
  return g_record;
}

PlayerRecord* PlayerRecord::peekInstance() { return g_record; }

// Deleting null does nothing, so this may be called with no record; the destructor resets
// g_record.
void PlayerRecord::destroyInstance() { delete g_record; }

void PlayerRecord::setRoleReportContext(const std::string& roleId, const std::string& zoneId,
                                        const std::string& zoneName) {
  roleReport().roleId = roleId;
  roleReport().zoneId = zoneId;
  roleReport().zoneName = zoneName;
}

PlayerRecord::PlayerRecord() = default;

PlayerRecord::~PlayerRecord() {
  // Forget the singleton first: nothing reached from here may find a half-deleted record.
  if (g_record == this) g_record = nullptr;
  // Every element goes before the hooks run.
  heroes_.clear();
  packHeroes_.clear();
  skills_.clear();
  weapons_.clear();
  defences_.clear();
  horses_.clear();
  ornaments_.clear();
  ghosts_.clear();
  consumables_.clear();
  renowns_.reset();
  // The main city and the tutorial start afresh for the next login: they listen for this.
  GameReset::notify(GameReset::kLoginEnded);
}

// Not a plain getter: a stored value below 0 is also written back as 0. The session replies assign
// gold_ directly, bypassing the clamp in setGoldNum.
int PlayerRecord::getGoldNum() {
  if (gold_ > 0) return gold_;
  gold_ = 0;
  return 0;
}

// ---- session replies --------------------------------------------------------------------------

template <class Msg>
void PlayerRecord::copySessionFields(const Msg& r) {
  // Works for each reply type that offers these accessors. The message and member names differ:
  // silver goes to coin_, strength to fightPower_ and combat to power_. Existing values are
  // overwritten, not added to.
  id_ = r.id();
  name_ = r.name();
  level_ = r.level();
  experience_ = r.exp();
  coin_ = r.silver();
  gold_ = r.gold();
  fightPower_ = r.strength();
  power_ = r.combat();
  vipLevel_ = r.vip();
  renown_ = r.renown();
  // A task type of 0 is stored as 1, so after a session reply taskType_ does not hold 0.
  taskType_ = r.task_type() == 0 ? 1 : r.task_type();
  award_ = r.remain_award();
  // Step 16 is stored as 17; other steps are taken as they come.
  newbie_ = r.newbie_step() == 16 ? 17 : r.newbie_step();
  attackExp_ = r.attack_exp();
  defenseExp_ = r.defense_exp();
  forceExp_ = r.force_exp();
  hpExp_ = r.blood_exp();
  token_ = r.token();
  strengthSeconds_ = r.strength_seconds();
  combatSeconds_ = r.combat_seconds();
  weibo_ = r.wid();
  inviteCode_ = r.invite_code();
  beInvitedCode_ = r.be_invited_code();
}

void PlayerRecord::setSessionData(const game::m_sessions_create& reply) {
  copySessionFields(reply);
  vipDays_ = reply.vip_days();
}

void PlayerRecord::setSessionData(const game::m_trails_create& reply) {
  copySessionFields(reply);
  vipDays_ = reply.vip_days();
}

// Leaves vipDays_ as the last session or trial reply set it, unlike the other two overloads.
void PlayerRecord::setSessionData(const game::m_users_sync& reply) { copySessionFields(reply); }

// ---- heroes -----------------------------------------------------------------------------------

void PlayerRecord::AddHero(Hero* hero) {
  if (hero) heroes_.push_back(hero);
}

void PlayerRecord::AddPackHero(Hero* hero) {
  if (hero) packHeroes_.push_back(hero);
}

// Heroes are appended without sorting, so callers that depend on the order run SortHeroByOrder or
// SortPackHeroByStar afterwards.
void PlayerRecord::AddHero(std::unique_ptr<Hero> hero) { heroes_.push_back(std::move(hero)); }
void PlayerRecord::AddPackHero(std::unique_ptr<Hero> hero) { packHeroes_.push_back(std::move(hero)); }

int PlayerRecord::GetHeroNum() const { return static_cast<int>(heroes_.size()); }
Hero* PlayerRecord::GetHero(int i) const { return at(heroes_, i); }
int PlayerRecord::GetPackHeroNum() const { return static_cast<int>(packHeroes_.size()); }
Hero* PlayerRecord::GetPackHero(int i) const { return at(packHeroes_, i); }

Hero* PlayerRecord::getHeroByPosition(int position) const {
  for (Hero* h : heroes_)
    if (h->GetPosition() == position) return h;
  return nullptr;
}

Hero* PlayerRecord::getHeroByOrder(int order) const {
  for (Hero* h : heroes_)
    if (h->GetOrderable() == order) return h;
  return nullptr;
}

Hero* PlayerRecord::getHeroByUniqueId(const std::string& uid) const {
  // The reserve is searched before the line-up, so if both could match, the reserve hero is
  // returned. getHeroByType does the same, which matters when the player owns two heroes with one
  // identifier.
  for (const auto* list : {&packHeroes_, &heroes_})
    for (Hero* h : *list)
      if (h->GetUniqueId() == uid) return h;
  return nullptr;
}

Hero* PlayerRecord::getHeroByType(int heroId) const {
  for (const auto* list : {&packHeroes_, &heroes_})
    for (Hero* h : *list)
      if (h->GetID() == heroId) return h;
  return nullptr;
}

int PlayerRecord::RemoveHero(Hero* hero) {
  // Only a reserve hero can be removed; a null or a hero found only in the line-up gives 0 and
  // changes nothing. Unlinking comes first because it is also the membership test.
  if (!hero || !packHeroes_.unlink(hero)) return 0;
  // Drops the pointer from the line-up as well, so that list cannot delete the hero a second time.
  // The equipment the hero wore stays in its owner lists.
  if (hero->GetPosition() > 0) heroes_.unlink(hero);
  delete hero;
  return 1;
}

// Moves a reserve hero into the line-up, either as an extra member when outgoing is null or in the
// place of outgoing, taking over its seat, skills and equipment. Returns 1 when done and 0 when
// refused. Neither hero is deleted: unlink only passes the pointers between the two owning lists.
int PlayerRecord::ChangeHero(Hero* incoming, Hero* outgoing) {
  if (!incoming) return 0;
  // The incoming hero must be a reserve hero and the outgoing one a line-up hero: otherwise one hero
  // would sit in both lists (and be freed twice when the record goes).
  auto listed = [](const OwnedList<Hero>& list, const Hero* h) {
    return std::find(list.begin(), list.end(), h) != list.end();
  };
  if (!listed(packHeroes_, incoming) || listed(heroes_, incoming) || incoming == outgoing ||
      (outgoing && !listed(heroes_, outgoing))) {
    engine::log("ChangeHero: the heroes are not where the change expects them; nothing changes");
    return 0;
  }
  if (!outgoing) {
    // Pushed before counting, so the count includes the newcomer: joining five heroes gives
    // position and order 6.
    heroes_.push_back(incoming);
    packHeroes_.unlink(incoming);
    const int n = GetHeroNum();
    incoming->SetPosition(n);
    incoming->SetOrderable(n);
    return 1;
  }

  // Outgoing's seat must be read before it is zeroed. Position 0 then marks it as out of the
  // line-up.
  incoming->SetPosition(outgoing->GetPosition());
  incoming->SetOrderable(outgoing->GetOrderable());
  outgoing->SetPosition(0);
  outgoing->SetOrderable(0);

  // Slot 0 is the incoming hero's own skill and takes no part in the move. With no such skill the
  // identifier becomes -1, which is meant to match no real skill.
  Skill* own = incoming->GetSkill(0);
  const int ownId = own ? own->GetID() : -1;
  for (int slot : {2, 3, 1}) {
    Skill* moving = outgoing->GetSkill(slot);
    if (moving && moving->GetID() == ownId) {
      // The incoming hero already has this skill in slot 0, so the duplicate is not handed over.
      // Position 0 puts it back among the unworn pieces that hasItem counts.
      moving->setPosition(0);
      continue;
    }
    incoming->moveSkillFrom(*outgoing, slot);
  }
  // Empties all three slots after the moves, so two heroes never point at the same skill.
  for (int slot = 1; slot <= 3; ++slot) outgoing->SetOneSkillNULL(slot);

  // The four pieces are copied over before outgoing's slots are emptied, since those slots are
  // where they are read from.
  incoming->SetWeapon(outgoing->GetWeapon());
  incoming->SetDefence(outgoing->GetArmor());
  incoming->SetHorse(outgoing->GetHorse());
  incoming->SetOrnament(outgoing->GetOrnament());
  outgoing->SetWeapon(nullptr);
  outgoing->SetDefence(nullptr);
  outgoing->SetHorse(nullptr);
  outgoing->SetOrnament(nullptr);

  heroes_.unlink(outgoing);
  heroes_.push_back(incoming);
  // The newcomer was appended at the end; sorting by the order it inherited brings it to the place
  // outgoing had.
  SortHeroByOrder();
  packHeroes_.unlink(incoming);
  packHeroes_.push_back(outgoing);
  return 1;
}

void PlayerRecord::SortHeroByOrder() { heroes_.stableSort(Hero::SortByOrder); }

void PlayerRecord::SortPackHeroByStar() { packHeroes_.stableSort(Hero::SortByStar); }

void PlayerRecord::addHeroExp(int exp) {
  for (Hero* h : heroes_) {
    // Heroes at three times the player's level or above gain nothing: with a player at level 10, a
    // hero at 30 is skipped. The test uses the level before the gain, so a hero at 29 still
    // receives the full amount.
    if (h->GetLevel() >= 3 * level_) continue;
    h->SetExp(h->GetExp() + exp);
    const int byExp = Helper::getHeroLevelByExp(h->GetExp(), h->GetStar());
    // The level follows from total experience and star, and it is only ever raised here. Each
    // level gained adds 15 potential, so going from 4 to 6 adds 30. Potential is computed first
    // because it needs the old level.
    if (byExp > h->GetLevel()) {
      h->SetPotential(h->GetPotential() + 15 * (byExp - h->GetLevel()));
      h->SetLevel(byExp);
    }
  }
}

// ---- skills and equipment ---------------------------------------------------------------------

// Empties every hero slot that holds this piece, so that no hero keeps a pointer to a piece that is
// about to be deleted.
void PlayerRecord::detachFromHeroes(Equipment* piece) {
  for (auto* list : {&heroes_, &packHeroes_}) {
    for (Hero* h : *list) {
      // Only slots 1 to 3 are checked, the same ones ChangeHero moves; slot 0 is left alone.
      for (int slot = 1; slot <= 3; ++slot)
        if (h->GetSkill(slot) == piece) h->SetOneSkillNULL(slot);
      if (h->GetWeapon() == piece) h->SetWeapon(nullptr);
      if (h->GetArmor() == piece) h->SetDefence(nullptr);
      if (h->GetHorse() == piece) h->SetHorse(nullptr);
      if (h->GetOrnament() == piece) h->SetOrnament(nullptr);
    }
  }
}

// Takes ownership and places the piece by star. Null is ignored, and the list must already be in
// star order for the search to find the right place.
template <class T>
void PlayerRecord::addPiece(OwnedList<T>& list, T* piece) {
  if (!piece) return;
  insertByStar(list, piece);
}

template <class T>
void PlayerRecord::addPieces(OwnedList<T>& list, std::vector<std::unique_ptr<T>> pieces) {
  // Appending and one stable sort by star put every newcomer after the pieces of its star or more,
  // as inserting them one by one does, without looking each piece's star up at every comparison.
  list.reserve(list.size() + pieces.size());
  for (std::unique_ptr<T>& piece : pieces) list.push_back(std::move(piece));
  sortByStar(list);
}

// Unlinking first doubles as the ownership test: a null or a piece this list does not hold gives 0
// and is left untouched. The hero slots are emptied while the piece still exists, and deletion
// comes last.
template <class T>
int PlayerRecord::removePiece(OwnedList<T>& list, T* piece) {
  if (!piece || !list.unlink(piece)) return 0;
  detachFromHeroes(piece);
  delete piece;
  return 1;
}

template <class T>
void PlayerRecord::removeAllPieces(OwnedList<T>& list) {
  // Detaches the whole list before anything is freed, so no hero is left holding a pointer to a
  // deleted piece.
  for (T* piece : list) detachFromHeroes(piece);
  list.clear();
}

void PlayerRecord::AddSkill(Skill* s) { addPiece(skills_, s); }
void PlayerRecord::AddWeapon(Weapon* w) { addPiece(weapons_, w); }
void PlayerRecord::AddDefence(Defence* d) { addPiece(defences_, d); }
void PlayerRecord::AddHorse(Horse* h) { addPiece(horses_, h); }
void PlayerRecord::AddOrnament(Ornament* o) { addPiece(ornaments_, o); }
// The smart-pointer overloads release into the same path as the raw ones, so after the call the
// list is the owner. An empty pointer releases null, which addPiece ignores.
void PlayerRecord::AddSkill(std::unique_ptr<Skill> s) { addPiece(skills_, s.release()); }
void PlayerRecord::AddWeapon(std::unique_ptr<Weapon> w) { addPiece(weapons_, w.release()); }
void PlayerRecord::AddDefence(std::unique_ptr<Defence> d) { addPiece(defences_, d.release()); }
void PlayerRecord::AddHorse(std::unique_ptr<Horse> h) { addPiece(horses_, h.release()); }
void PlayerRecord::AddOrnament(std::unique_ptr<Ornament> o) { addPiece(ornaments_, o.release()); }
void PlayerRecord::AddSkills(std::vector<std::unique_ptr<Skill>> skills) { addPieces(skills_, std::move(skills)); }
void PlayerRecord::AddWeapons(std::vector<std::unique_ptr<Weapon>> weapons) {
  addPieces(weapons_, std::move(weapons));
}
void PlayerRecord::AddDefences(std::vector<std::unique_ptr<Defence>> defences) {
  addPieces(defences_, std::move(defences));
}
void PlayerRecord::AddHorses(std::vector<std::unique_ptr<Horse>> horses) { addPieces(horses_, std::move(horses)); }
void PlayerRecord::AddOrnaments(std::vector<std::unique_ptr<Ornament>> ornaments) {
  addPieces(ornaments_, std::move(ornaments));
}
int PlayerRecord::RemoveSkill(Skill* s) { return removePiece(skills_, s); }
int PlayerRecord::RemoveWeapon(Weapon* w) { return removePiece(weapons_, w); }
int PlayerRecord::RemoveDefence(Defence* d) { return removePiece(defences_, d); }
int PlayerRecord::RemoveHorse(Horse* h) { return removePiece(horses_, h); }
int PlayerRecord::RemoveOrnament(Ornament* o) { return removePiece(ornaments_, o); }
Skill* PlayerRecord::getSkillByUniqueId(const std::string& uid) const { return byUniqueId(skills_, uid); }
Weapon* PlayerRecord::GetWeaponByUniqueId(const std::string& uid) const { return byUniqueId(weapons_, uid); }
Defence* PlayerRecord::GetDefenceByUniqueId(const std::string& uid) const { return byUniqueId(defences_, uid); }
Horse* PlayerRecord::GetHorseByUniqueId(const std::string& uid) const { return byUniqueId(horses_, uid); }
Ornament* PlayerRecord::GetOrnamentByUniqueId(const std::string& uid) const { return byUniqueId(ornaments_, uid); }
// Indexes follow the current star order, so one kept across an add, remove or sort may point to a
// different piece.
Skill* PlayerRecord::GetSkillByIndex(int i) const { return at(skills_, i); }
Weapon* PlayerRecord::GetWeaponByIndex(int i) const { return at(weapons_, i); }
Defence* PlayerRecord::GetDefenceByIndex(int i) const { return at(defences_, i); }
Horse* PlayerRecord::GetHorseByIndex(int i) const { return at(horses_, i); }
Ornament* PlayerRecord::GetOrnamentByIndex(int i) const { return at(ornaments_, i); }
int PlayerRecord::GetSkillNum() const { return static_cast<int>(skills_.size()); }
int PlayerRecord::GetWeaponNum() const { return static_cast<int>(weapons_.size()); }
int PlayerRecord::GetDefenceNum() const { return static_cast<int>(defences_.size()); }
int PlayerRecord::GetHorseNum() const { return static_cast<int>(horses_.size()); }
int PlayerRecord::GetOrnamentNum() const { return static_cast<int>(ornaments_.size()); }
void PlayerRecord::RemoveAllSkill() { removeAllPieces(skills_); }
void PlayerRecord::RemoveAllWeapon() { removeAllPieces(weapons_); }
void PlayerRecord::RemoveAllDefence() { removeAllPieces(defences_); }
void PlayerRecord::RemoveAllHorse() { removeAllPieces(horses_); }
void PlayerRecord::RemoveAllOrnament() { removeAllPieces(ornaments_); }
// The sorts are needed only when stars may have changed since the pieces were added; adding keeps
// the order by itself.
void PlayerRecord::SortSkill() { sortByStar(skills_); }
void PlayerRecord::SortWeapon() { sortByStar(weapons_); }
void PlayerRecord::SortDefence() { sortByStar(defences_); }
void PlayerRecord::SortHorse() { sortByStar(horses_); }
void PlayerRecord::SortOrnament() { sortByStar(ornaments_); }

// ---- souls and consumables --------------------------------------------------------------------

void PlayerRecord::addGhost(Ghost* ghost) {
  if (!ghost) return;
  // An empty stack is dropped even when the same soul is already held, so a negative count cannot
  // lower the held stack.
  if (ghost->getCount() <= 0) {
    delete ghost;
    return;
  }
  // Keeps one stack per type: 5 held plus 3 added gives one stack of 8, and the added object is
  // deleted. Callers should not use their pointer after the call.
  if (Ghost* held = GetGhostByType(ghost->getType())) {
    held->setCount(held->getCount() + ghost->getCount());
    delete ghost;
    return;
  }
  // Appended without sorting, unlike consumables; SortGhost restores star order.
  ghosts_.push_back(ghost);
}

void PlayerRecord::addGhost(std::unique_ptr<Ghost> ghost) { addGhost(ghost.release()); }

// Erasing also deletes the stack, while a pointer that is not in the list is left alone and gives
// 0.
int PlayerRecord::RemoveGhost(Ghost* ghost) { return ghosts_.erase(ghost) ? 1 : 0; }

Ghost* PlayerRecord::GetGhost(int i) const { return at(ghosts_, i); }

Ghost* PlayerRecord::GetGhostByType(int heroId) const {
  for (Ghost* g : ghosts_)
    if (g->getType() == heroId) return g;
  return nullptr;
}

Ghost* PlayerRecord::GetGhostByUniqueId(const std::string& uid) const { return byUniqueId(ghosts_, uid); }

void PlayerRecord::SortGhost() { ghosts_.stableSort(Ghost::SortByStar); }

void PlayerRecord::addConsumable(Consumable* stack) {
  if (!stack) return;
  if (Consumable* held = getConsumableByType(stack->getType())) {
    // Passing in the stack that is already held changes nothing; merging it with itself would
    // double the count and then delete the held object.
    if (held != stack) {
      held->setCount(held->getCount() + stack->getCount());
      delete stack;
    }
    return;
  }
  consumables_.push_back(stack);
  SortConsumable();
}

void PlayerRecord::addConsumable(std::unique_ptr<Consumable> stack) { addConsumable(stack.release()); }

int PlayerRecord::removeConsumable(Consumable* stack) { return consumables_.erase(stack) ? 1 : 0; }

Consumable* PlayerRecord::getConsumableByType(int id) const {
  for (Consumable* c : consumables_)
    if (c->getType() == id) return c;
  return nullptr;
}

void PlayerRecord::SortConsumable() { consumables_.stableSort(Consumable::SortByStar); }

void PlayerRecord::RemoveAllConsumable() { consumables_.clear(); }

// Despite the name this adds delta to the count and returns the result: 3 with -1 leaves 2. At 0
// or below the stack is deleted, which invalidates pointers to it, and 0 is returned. An
// identifier that is not held also gives 0, and no stack is created even for a positive delta.
int PlayerRecord::setConsumableNum(int id, int delta) {
  Consumable* stack = getConsumableByType(id);
  if (!stack) return 0;
  const int n = stack->getCount() + delta;
  if (n <= 0) {
    removeConsumable(stack);
    return 0;
  }
  stack->setCount(n);
  return n;
}

// ---- renown -----------------------------------------------------------------------------------

void PlayerRecord::setRenowns(const game::m_renowns_index& list) {
  // Stores a copy that replaces the previous list, so pointers obtained from the renown lookups
  // before this call are no longer valid. The total in renown_ is not touched; CountRenown updates
  // it.
  renowns_ = std::make_unique<game::m_renowns_index>(list);
}

const game::Renown* PlayerRecord::getRenownByType(int type) const {
  if (!renowns_) return nullptr;
  for (const game::Renown& r : renowns_->renowns())
    if (r.renown_type() == type) return &r;
  return nullptr;
}

game::Renown* PlayerRecord::getMutableRenownByType(int type) {
  if (!renowns_) return nullptr;
  for (game::Renown& r : *renowns_->mutable_renowns())
    if (r.renown_type() == type) return &r;
  return nullptr;
}

// Leaves renown_ as it was, so CountRenown has to follow for the total to include the new line.
game::Renown* PlayerRecord::addRenown(int type, int level, int num) {
  if (!renowns_) renowns_ = std::make_unique<game::m_renowns_index>();
  game::Renown* r = renowns_->add_renowns();
  r->set_renown_type(type);
  r->set_level(level);
  r->set_num(num);
  r->set_upgrade_need(0);
  r->set_upgrade_num(0);
  return r;
}

void PlayerRecord::CountRenown() {
  if (!renowns_) return;  // nothing received yet: keep the total the session reply gave
  const game::Renown* basis = getRenownByType(23001);
  const int b = basis ? basis->num() : 0;
  int total = 0;
  for (const game::Renown& r : renowns_->renowns())
    total += isRenownScaled(r.renown_type()) ? b * r.num() / 100 : r.num();
  renown_ = total;
}

// ---- rewards ----------------------------------------------------------------------------------

void PlayerRecord::addToRecord(const game::Gift& gift) { records::grant(*this, gift, records::Grant::Reward); }

void PlayerRecord::addCurrency(int id, int num) {
  switch (id) {
    case itemid::kSilver: coin_ += num; break;
    // Goes through setGoldNum so that a negative amount cannot take gold below 0.
    case itemid::kGold: setGoldNum(gold_ + num); break;
    case itemid::kStrength: fightPower_ += num; break;
    case itemid::kCombatPoints: power_ += num; break;
    case itemid::kPlayerExp:
      addPlayerExp(num);
      publish(msgkey::kPlayerChanged);
      publish(msgkey::kExpChanged);
      // Returns here because the shared publish below would announce kPlayerChanged a second time.
      return;
    default: return;
  }
  publish(msgkey::kPlayerChanged);
}

// Pieces are found by unique identifier, stacks by type and amount. Something the player does not
// hold is skipped without an error, and no message is published, so refreshing the screens is up
// to the caller.
void PlayerRecord::removeFromRecord(const game::Gift& gift) {
  const int type = gift.gift_type();
  const std::string& uid = gift.id();
  switch (itemKindOf(type)) {
    case ItemKind::Souls:
      if (type < 1) break;  // 0 and below name no hero
      if (Ghost* held = GetGhostByType(type)) {
        held->setCount(held->getCount() - gift.num());
        // The held pointer is dead after this removal, so nothing may use it further down.
        if (held->getCount() <= 0) RemoveGhost(held);
      }
      break;
    case ItemKind::Skill: RemoveSkill(getSkillByUniqueId(uid)); break;
    case ItemKind::Weapon: RemoveWeapon(GetWeaponByUniqueId(uid)); break;
    case ItemKind::Armour: RemoveDefence(GetDefenceByUniqueId(uid)); break;
    case ItemKind::Horse: RemoveHorse(GetHorseByUniqueId(uid)); break;
    case ItemKind::Ornament: RemoveOrnament(GetOrnamentByUniqueId(uid)); break;
    case ItemKind::Consumable:
      if (Consumable* held = getConsumableByType(type)) {
        held->setCount(held->getCount() - gift.num());
        if (held->getCount() <= 0) removeConsumable(held);
      }
      break;
    // Only silver and gold can be taken away here; other currency identifiers change nothing.
    case ItemKind::Currency:
      if (type == kSilver)
        coin_ -= gift.num();
      else if (type == kGold)
        setGoldNum(gold_ - gift.num());
      break;
    default: break;
  }
}

// Asking for 0 items answers false, not true. The level matters only for skills and equipment; for
// souls, consumables and currencies it is ignored.
bool PlayerRecord::hasItem(int id, int n, int level) {
  if (n == 0) return false;
  // Counts pieces that match both identifier and exact level and are not worn (position 0). A
  // level 5 piece does not satisfy a request for level 4.
  auto countInBag = [id, level](const auto& list) {
    int c = 0;
    for (const auto* piece : list)
      if (piece->GetID() == id && piece->getLevel() == level && piece->getPosition() == 0) ++c;
    return c;
  };
  // Identifiers 1 to 999 are hero identifiers, which here means soul stacks, so they are settled
  // before the equipment kinds are looked at.
  if (id >= 1 && id <= 999) {
    Ghost* g = GetGhostByType(id);
    return g && g->getCount() >= n;
  }
  switch (Equipment::GetType(id)) {
    case 0: return countInBag(skills_) >= n;
    case 1: return countInBag(weapons_) >= n;
    case 2: return countInBag(defences_) >= n;
    case 3: return countInBag(horses_) >= n;
    case 4: return countInBag(ornaments_) >= n;
    default: break;
  }
  if (itemKindOf(id) == ItemKind::Consumable) {
    Consumable* c = getConsumableByType(id);
    return c && c->getCount() >= n;
  }
  if (id == kSilver) return coin_ >= n;
  if (id == kGold) return gold_ >= n;
  return false;
}

int PlayerRecord::getStarByType(int id) const {
  if (id == kSilver) return 11;
  if (id == kGold) return 16;
  const CDataManager* data = CDataManager::Instance();
  // Every identifier without a usable table record gets star 2, both here and at the end, so
  // callers always receive a number.
  if (!data || id < 1 || id > 6999) return 2;
  const int kind = Equipment::GetType(id);
  // Looked up only for equipment kinds; kind 0 is a skill and has its own table below.
  const cEquipItem* equip = kind >= 1 ? data->GetEquip(id) : nullptr;
  if (id <= 999) {
    if (const cHeroItem* r = data->GetHero(id)) return r->star;
  } else if (kind == 0) {
    if (const cSkillItem* r = data->GetSkill(id)) return r->star;
  } else if (equip) {
    return equip->star;
  } else if (id >= 6000) {
    // Reached only when the identifier is neither a hero nor a skill and no equipment record was
    // found.
    if (const cConsumablesItem* r = data->GetConsumables(id)) return r->star;
  }
  return 2;
}

void PlayerRecord::applyPresents(const google::protobuf::RepeatedPtrField<game::Gift>& presents, int replyId) {
  DataContainer* container = DataContainer::getInstance();
  const std::string stars(36, '*');
  if (!presents.empty()) {
    engine::log("%s", stars.c_str());
    for (const game::Gift& g : presents) engine::log("** \t%d : %d\t **", g.gift_type(), g.num());
    engine::log("%s", stars.c_str());
  }
  // Reset ahead of the empty check, so a reply without presents also clears the flag. The stored
  // renown data is cleared only when presents did arrive, and so survives an empty reply.
  container->setRenown(false);
  if (presents.empty()) return;
  container->clearRenownData();
  for (const game::Gift& g : presents) {
    const int type = g.gift_type();
    if (type == kVipLevel) {
      if (vipLevel_ < g.level()) vipLevel_ = g.level();
    } else if (type == kGold) {
      setGoldNum(gold_ + g.num());
      container->UPLevelGold(g.num());
      if (replyId == 104 || replyId == 105) container->setDaGold(g.num());
    } else if (type >= 23000 && type <= 23999) {
      container->setRenown(true);
      game::Renown* held = getMutableRenownByType(type);
      // A first-level or not yet held line is appended, and its "current" values equal the new
      // ones because there is no earlier state to show.
      if (g.level() <= 1 || !held) {
        addRenown(type, g.level(), g.num());
        container->setRenownDataCurrent(type, g.id(), g.num(), g.level());
      } else {
        // Must run before the two setters below, which overwrite the old values. Going from 100 at
        // level 2 to 150 at level 3 records 100 and 2 as current, then 150 and 3 as the new data.
        container->setRenownDataCurrent(type, g.id(), held->num(), held->level());
        held->set_num(g.num());
        held->set_level(g.level());
      }
      container->setRenownData(type, g.id(), g.num(), g.level());
      // Recounted after each line, since a new 23001 changes what the scaled lines are worth.
      CountRenown();
    }
  }
}

// ---- experience and the role report -----------------------------------------------------------

void PlayerRecord::addPlayerExp(int exp) {
  // experience_ is a running total that is not reset at a level-up, so what lower levels took is
  // subtracted first. If those took 300 and this level needs 200, a player at 450 who gains 60 has
  // 210 in this level and moves up. One call raises the level by at most one, however large the
  // gain.
  const int need = Helper::getTotalExpForPlayer(level_);
  const int before = Helper::getAllLeveExpForPlayer(level_ - 1);
  DataContainer* container = DataContainer::getInstance();
  // A level without a further level in the table (need 0) never levels up.
  if (need <= 0 || exp + experience_ - before < need) {
    container->setPlayerUpLv(false);
  } else {
    // Built before level_ is increased, so the report carries the level being left.
    GameProxy::SetExtRoleData(GetInfoJson("levelUp").c_str());
    level_ += 1;
    container->setPlayerUpLv(true);
    container->addTest(msgkey::kLevelUp);
    // Raises both point counters to a minimum of 12 and 30; higher values are kept.
    if (power_ < 12) power_ = 12;
    if (fightPower_ < 30) fightPower_ = 30;
    if (level_ == 5) container->addTest(msgkey::kAltarGuide);
  }
  // Added on both paths and only after the test above, which already counts exp by itself.
  experience_ = exp + experience_;
}

std::string PlayerRecord::GetInfoJson(const std::string& kind) {
  const RoleReport& ctx = roleReport();
  // The ordered variant writes the keys in the order they are assigned here, where the default
  // json type would sort them by name.
  nlohmann::ordered_json j;
  j["_id"] = kind;
  j["roleId"] = ctx.roleId;
  j["roleName"] = name_;
  j["roleLevel"] = level_;
  // Without a client or a selected server, the zone given to setRoleReportContext is used.
  const Client* client = Client::peekInstance();
  const game::m_server* server = client ? client->getSelectedServer() : nullptr;
  j["zoneId"] = server ? server->id() : ctx.zoneId;
  j["zoneName"] = server ? server->name() : ctx.zoneName;
  j["balance"] = getGoldNum();
  j["vip"] = vipLevel_;
  j["partyName"] = CDataManager::TextOf("A839");
  // Names are the player's own input: never let a broken byte sequence abort the report.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
