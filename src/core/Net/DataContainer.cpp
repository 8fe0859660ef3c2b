/*
 * Keeps session state in memory: server replies and screens write into it, and the list getters
 * hand back copies, so a screen's copy goes stale after a later change. The add methods append
 * without looking for duplicates, so a caller that reloads mail, relations or stage data has to
 * clear the old list first. A fight reply is different and replaces the gift list. Lookups walk a
 * list and act on the first match. The three sound switches are read from the settings store at
 * construction and written back at each change.
 */
#include "core/Net/DataContainer.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "engine/storage/SettingsStore.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {
DataContainer* g_instance = nullptr;

void storeSwitch(const char* key, bool on) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  store.setBoolForKey(key, on);
  store.flush();
}

// A template because the user and enemy records share these three fields but no base class that
// declares them. The enemy's extra type is left to the caller.
template <class Rel>
void fillRelation(Rel& out, const game::Relation& in) {
  out.id = in.id();
  out.name = in.name();
  out.level = in.level();
}
}  // namespace

DataContainer* DataContainer::getInstance() {
  if (!g_instance) g_instance = new DataContainer();
  return g_instance;
}

DataContainer* DataContainer::peekInstance() { return g_instance; }

void DataContainer::purge() {
  // The global is cleared before the release, so code reached from the destruction gets null from
  // peekInstance instead of a dying container.
  DataContainer* c = g_instance;
  g_instance = nullptr;
  if (c) c->release();
}

DataContainer::DataContainer() {
  const engine::SettingsStore& store = engine::SettingsStore::instance();
  // A switch that was never stored counts as on.
  musicBg_ = store.getBoolForKey(kMusicKey, true);
  effect_ = store.getBoolForKey(kSoundKey, true);
  messEffect_ = store.getBoolForKey(kChatKey, true);
}

DataContainer::~DataContainer() {
  // After purge the global is already null or may point to a newer container, which must not be
  // forgotten here.
  if (g_instance == this) g_instance = nullptr;
}

void DataContainer::setIsMusicBg(bool on) {
  musicBg_ = on;
  // Turning music on also starts the current screen's music when none was playing (it was off
  // when the screen began).
  if (on)
    PlayMusicMgr::GetSingletonPtr()->RePlayMusic();
  else
    PlayMusicMgr::GetSingletonPtr()->PauseMusic();
  storeSwitch(kMusicKey, on);
}

void DataContainer::setIsEffect(bool on) {
  effect_ = on;
  storeSwitch(kSoundKey, on);
}

void DataContainer::SetisMessEffect(bool on) {
  messEffect_ = on;
  storeSwitch(kChatKey, on);
}

void DataContainer::addTest(int key) { testKeys_.push_back(key); }

// Reading moves an index and leaves the keys in place, so a key added after the end was reached is
// still delivered. With 5 and 8 queued the calls give 5, 8, 0; after addTest(9) the next gives 9.
// A queued 0 would look like the end.
int DataContainer::getTestId() {
  if (testIndex_ >= testKeys_.size()) return 0;
  return testKeys_[testIndex_++];
}

void DataContainer::clearTest() {
  testKeys_.clear();
  // The index must go back with the list: left at 2, it would hide the first two keys queued next.
  testIndex_ = 0;
}

void DataContainer::addTask(int stage, int rank) {
  if (rank == 3) return;  // a three-star stage is not kept
  tasks_.emplace_back(stage, rank);
}

// Only improves a stage that addTask has already entered; an unknown stage is ignored. From rank
// 1, a 2 is stored, a following 1 changes nothing, and a 3 erases the entry.
void DataContainer::cliectChangeTask(int stage, int rank) {
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [stage](const task& t) { return t.task_type == stage; });
  if (it == tasks_.end()) return;
  if (rank == 3)
    tasks_.erase(it);
  else if (rank > it->rank)
    it->rank = rank;
}

// True while the stage has an entry below three stars. False covers both a stage never entered and
// one already erased at rank 3.
bool DataContainer::isFirstThreeStart(int stage) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [stage](const task& t) { return t.task_type == stage; });
}

void DataContainer::addTaskCounter(int stage, int n) { counters_.emplace_back(stage, n); }

// Mode 1 adds n and creates a missing entry, mode 0 subtracts n, and other modes do nothing. With
// num at 3, subtracting 1 leaves 2, and subtracting 2 more reaches 0 and erases the entry.
void DataContainer::changeTaskCounter(int stage, int n, int mode) {
  auto it = std::find_if(counters_.begin(), counters_.end(),
                         [stage](const taskCounter& c) { return c.task_type == stage; });
  if (mode == 1) {
    if (it == counters_.end())
      counters_.emplace_back(stage, n);
    else
      it->num += n;
  } else if (mode == 0) {
    if (it == counters_.end()) return;
    it->num -= n;
    if (it->num == 0) counters_.erase(it);
  }
}

int DataContainer::getTaskCounterByType(int stage) const {
  for (const taskCounter& c : counters_)
    if (c.task_type == stage) return c.num;
  // A stage without an entry reads as 1, the same as an entry whose num is 1; getTaskCounter tells
  // them apart.
  return 1;
}

void DataContainer::addTaskDrink(int stage, int n) { drinks_.emplace_back(stage, n); }

void DataContainer::removeTaskDrink(int stage) {
  auto it = std::find_if(drinks_.begin(), drinks_.end(), [stage](const taskDrink& d) { return d.stage == stage; });
  if (it != drinks_.end()) drinks_.erase(it);
}

void DataContainer::clearTaskAll() {
  tasks_.clear();
  counters_.clear();
  drinks_.clear();
}

void DataContainer::setFightResultData(const game::m_tasks_create& reply) {
  fightResult_.result = reply.battle().rank();
  // Emptied before the early return, so a lost fight cannot show the previous fight's gifts. The
  // list is shared with addGiftData, whose entries go too.
  gifts_.clear();
  // A lost fight gave nothing: the count of the previous fight's gifts goes too.
  fightResult_.giftNum = 0;
  if (fightResult_.result <= 0) return;
  fightResult_.giftNum = reply.gifts_size();
  for (const game::Gift& g : reply.gifts()) gifts_.emplace_back(g.gift_type(), g.id(), g.num(), g.level());
}

// Leaves gifts_ alone, so giftNum need not match the list's size after this call.
void DataContainer::setResutlData(int result, int giftCount) {
  fightResult_.result = result;
  fightResult_.giftNum = giftCount;
}

void DataContainer::setBattleReport(game::BattleReport* report, int rank) {
  // Resetting to the pointer already held would delete the report and keep a dangling pointer; the
  // check lets a caller pass the same report with a new rank.
  if (report != battleReport_.get()) battleReport_.reset(report);
  battleReportRank_ = rank;
}

void DataContainer::addMessageData(const game::m_messages_index& reply) {
  for (const game::Message& m : reply.messages()) {
    MessagesData d;
    d.id = m.id();
    d.sender_id = m.sender_id();
    d.content = m.content();
    d.message_type = m.message_type();
    d.gift_type = m.gift_type();
    d.open = m.open();
    d.timestamp = m.timestamp();
    messages_.push_back(d);
  }
}

void DataContainer::changeMessOpen(int id, int open) {
  for (MessagesData& m : messages_) {
    if (m.id == id) {
      m.open = open;
      return;
    }
  }
}

void DataContainer::addRelationsUser(const game::m_relations_index& reply) {
  for (const game::Relation& r : reply.users()) {
    relationsUses u;
    fillRelation(u, r);
    relations_.users.push_back(u);
  }
  for (const game::Relation& r : reply.enemies()) {
    relationsEnemies e;
    fillRelation(e, r);
    e.type = r.type();
    relations_.enemies.push_back(e);
  }
}

void DataContainer::clearrelationsData() {
  relations_.users.clear();
  relations_.enemies.clear();
}

// Acts on the users list, not the enemies. Later entries move down by one: after removing index 1,
// the old index 2 is found at 1.
void DataContainer::RemoverelationsDatabyindex(int i) {
  if (i < 0 || i >= static_cast<int>(relations_.users.size())) return;
  relations_.users.erase(relations_.users.begin() + i);
}

void DataContainer::addAllFriead(const game::m_relations_search& reply) {
  for (const game::Relation& r : reply.users()) {
    relationsUses u;
    fillRelation(u, r);
    searchResults_.push_back(u);
  }
}

void DataContainer::addGiftData(int type, const std::string& uniqueId, int count, int level) {
  gifts_.emplace_back(type, uniqueId, count, level);
}

void DataContainer::setRenownData(int type, const std::string& uniqueId, int count, int level) {
  renownAfter_.emplace_back(type, uniqueId, count, level);
}

void DataContainer::setRenownDataCurrent(int type, const std::string& uniqueId, int count, int level) {
  renownBefore_.emplace_back(type, uniqueId, count, level);
}

void DataContainer::clearRenownData() {
  renownAfter_.clear();
  renownBefore_.clear();
}
