#pragma once
// Volatile session state that is not part of the player record: stage results and counters, the
// last fight's result and gifts, the battle report to replay, mail and relations, renown before and
// after a renown reward, the queue of message keys published one after another when result panels
// close, small values one screen leaves for the next, and the three stored sound and chat switches.
//
// One instance for the whole run (getInstance creates it, purge destroys it). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace game {
class BattleReport;
class m_tasks_create;
class m_messages_index;
class m_relations_index;
class m_relations_search;
}  // namespace game

// One cleared stage below three stars.
class task : public engine::Ref {
 public:
  task() = default;
  task(int stage, int taskRank) : task_type(stage), rank(taskRank) {}
  int task_type = 0;
  int rank = 0;
};

// Fights used today on one stage.
class taskCounter : public engine::Ref {
 public:
  taskCounter() = default;
  taskCounter(int stage, int n) : task_type(stage), num(n) {}
  int task_type = 0;
  int num = 0;
};

// Drinks taken on one chapter.
class taskDrink : public engine::Ref {
 public:
  taskDrink() = default;
  taskDrink(int drinkStage, int n) : stage(drinkStage), num(n) {}
  int stage = 0;
  int num = 0;
};

// Result of the last stage fight: above 0 means won.
class fightResultData : public engine::Ref {
 public:
  int result = 0;
  int giftNum = 0;
};

class relationsUses : public engine::Ref {
 public:
  std::string id;
  std::string name;
  int level = 0;
};

class relationsEnemies : public engine::Ref {
 public:
  std::string id;
  std::string name;
  int level = 0;
  int type = 0;
};

class relationsData : public engine::Ref {
 public:
  std::vector<relationsUses> users;
  std::vector<relationsEnemies> enemies;
};

// One mail entry.
class MessagesData : public engine::Ref {
 public:
  int id = 0;
  std::string sender_id;
  std::string content;
  int message_type = 0;
  int gift_type = 0;
  int open = 0;
  int timestamp = 0;
};

// The local reward record: item identifier, unique identifier, count and level.
class Gift : public engine::Ref {
 public:
  Gift() = default;
  Gift(int giftType, std::string giftUniqueId, int giftCount, int giftLevel)
      : type(giftType), uniqueId(std::move(giftUniqueId)), count(giftCount), level(giftLevel) {}
  int type = 0;
  std::string uniqueId;
  int count = 0;
  int level = 0;
};

class DataContainer : public engine::Ref {
 public:
  static constexpr const char* kMusicKey = "ksetmusic";
  static constexpr const char* kSoundKey = "ksetsound";
  static constexpr const char* kChatKey = "ksetchat";

  static DataContainer* getInstance();
  // The container when one exists, else null (never creates).
  static DataContainer* peekInstance();
  // Destroys the instance and forgets it; nothing when there is none.
  static void purge();

  DataContainer();
  ~DataContainer() override;
  DataContainer(const DataContainer&) = delete;
  DataContainer& operator=(const DataContainer&) = delete;

  // ---- switches (stored in the settings) -------------------------------------------------------
  // Also pauses the background music, or resumes it (starting the current music type when nothing
  // plays).
  void setIsMusicBg(bool on);
  bool getIsMusicBg() const { return musicBg_; }
  void setIsEffect(bool on);
  bool getIsEffect() const { return effect_; }
  void SetisMessEffect(bool on);
  bool getisMessEffect() const { return messEffect_; }

  // ---- deferred message keys -------------------------------------------------------------------
  void addTest(int key);
  // The next queued key, or 0 when every queued key has been read.
  int getTestId();
  void clearTest();

  // ---- stage data ------------------------------------------------------------------------------
  void addTask(int stage, int rank);
  void cliectChangeTask(int stage, int rank);
  std::vector<task> getTask() const { return tasks_; }
  bool isFirstThreeStart(int stage) const;
  void addTaskCounter(int stage, int n);
  void changeTaskCounter(int stage, int n, int mode);
  std::vector<taskCounter> getTaskCounter() const { return counters_; }
  int getTaskCounterByType(int stage) const;
  void addTaskDrink(int stage, int n);
  void removeTaskDrink(int stage);
  std::vector<taskDrink> getTaskDrink() const { return drinks_; }
  void clearTaskAll();
  void setPassLv(int stage) { passLv_ = stage; }
  int getpassLv() const { return passLv_; }
  void setPassMaxLv(int chapter) { passMaxLv_ = chapter; }
  int getpassMaxLv() const { return passMaxLv_; }
  void setLianNum(int n) { lianNum_ = n; }
  int getLianNum() const { return lianNum_; }
  void setIsLianZhan(bool flag) { isLianZhan_ = flag; }
  bool getIsLianZhan() const { return isLianZhan_; }
  void setClearType(int t) { clearType_ = t; }
  int getCleartType() const { return clearType_; }

  // ---- fight results ---------------------------------------------------------------------------
  void setFightResultData(const game::m_tasks_create& reply);
  void setResutlData(int result, int giftCount);
  fightResultData getFightResultData() const { return fightResult_; }
  // Takes ownership of report (may be null); the report held before is deleted.
  void setBattleReport(game::BattleReport* report, int rank);
  const game::BattleReport* getBattleReport() const { return battleReport_.get(); }
  int getBattleReportRank() const { return battleReportRank_; }
  void setFightId(int i) { fightId_ = i; }
  int getFightId() const { return fightId_; }

  // ---- mail, relations and gifts ---------------------------------------------------------------
  void addMessageData(const game::m_messages_index& reply);
  void clearMessageData() { messages_.clear(); }
  std::vector<MessagesData> getMessageData() const { return messages_; }
  void changeMessOpen(int id, int open);
  void addRelationsUser(const game::m_relations_index& reply);
  void clearrelationsData();
  relationsData getRelationsUser() const { return relations_; }
  void RemoverelationsDatabyindex(int i);
  void addAllFriead(const game::m_relations_search& reply);
  void clearAllFriead() { searchResults_.clear(); }
  std::vector<relationsUses> getAllFriead() const { return searchResults_; }
  void addGiftData(int type, const std::string& uniqueId, int count, int level);
  void clearGiftData() { gifts_.clear(); }
  std::vector<Gift> getGiftData() const { return gifts_; }
  void setRenownData(int type, const std::string& uniqueId, int count, int level);
  void setRenownDataCurrent(int type, const std::string& uniqueId, int count, int level);
  void clearRenownData();
  std::vector<Gift> getRenowData() const { return renownAfter_; }
  std::vector<Gift> getRenowData_current() const { return renownBefore_; }

  // ---- values one screen leaves for the next ---------------------------------------------------
  void setParentScene(int state) { parentScene_ = state; }
  int getParentScene() const { return parentScene_; }
  void setLastNoticId(int id) { lastNoticeId_ = id; }
  int getLastNoticId() const { return lastNoticeId_; }
  void setWuJiangType(int tab) { wuJiangType_ = tab; }
  int getWuJiangType() const { return wuJiangType_; }
  void setPlayerUpLv(bool flag) { playerUpLv_ = flag; }
  bool isPlayerUpLv() const { return playerUpLv_; }
  void UPLevelGold(int gold) { upLevelGold_ = gold; }
  int getUPLevelGold() const { return upLevelGold_; }
  void setRenown(bool flag) { renownChanged_ = flag; }
  bool getRenown() const { return renownChanged_; }
  void setIsSynData(bool flag) { synData_ = flag; }
  bool getIsSynData() const { return synData_; }
  void setDaGold(int gold) { daGold_ = gold; }
  int getDaGold() const { return daGold_; }

 private:
  fightResultData fightResult_;
  relationsData relations_;
  std::vector<relationsUses> searchResults_;
  std::vector<MessagesData> messages_;
  std::vector<Gift> gifts_;
  std::vector<task> tasks_;
  std::vector<taskCounter> counters_;
  std::vector<taskDrink> drinks_;
  int parentScene_ = 1;
  std::unique_ptr<game::BattleReport> battleReport_;
  int battleReportRank_ = 0;
  std::vector<int> testKeys_;
  size_t testIndex_ = 0;
  std::vector<Gift> renownAfter_;
  std::vector<Gift> renownBefore_;
  bool musicBg_ = true;
  bool effect_ = true;
  bool messEffect_ = true;
  int lastNoticeId_ = 0;
  int fightId_ = 0;
  int lianNum_ = 0;
  bool isLianZhan_ = false;
  int wuJiangType_ = 1;
  bool playerUpLv_ = false;
  int upLevelGold_ = 10;
  bool renownChanged_ = false;
  bool synData_ = false;
  int clearType_ = 0;
  int passLv_ = 0;
  int passMaxLv_ = 0;
  int daGold_ = 0;
};
