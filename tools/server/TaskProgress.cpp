/*
 * Keeps a player's progress on daily tasks and milestones as named values of the Player, under
 * keys built from the task type and a word such as "num" or "claimed". Counting and daily claiming
 * first call startDay(), which drops the values of an earlier day; the reading methods take a
 * const Player and compare the day instead. Counts are stored uncapped and cut to the needed
 * number on reading. Some milestones are not counted at all but worked out from the player's
 * current state.
 */
#include "tools/server/TaskProgress.h"

#include <string>

#include "src/core/Net/RequestForms.h"
#include "tools/server/Player.h"
#include "tools/server/StaticTables.h"

namespace zyn_server {

namespace {

// For type 30001 and "num" this gives "daily.30001.num". startDay() erases by the "daily." prefix,
// so a value under it lasts one day only.
std::string dailyKey(int type, const char* what) { return "daily." + std::to_string(type) + "." + what; }
std::string milestoneKey(int type, const char* what) { return "milestone." + std::to_string(type) + "." + what; }

// The day's counters belong to the day they were counted on; on a new day they read as 0.
bool sameDay(const Player& p, int64_t today) { return p.value("daily.day", -1) == today; }

// Must run before a daily value is written: it erases whatever an earlier day left, claim marks
// and the old "daily.day" included, then records the new day. A second call on the same day
// changes nothing.
void startDay(Player& p, int64_t today) {
  if (sameDay(p, today)) return;
  for (auto it = p.values.begin(); it != p.values.end();) {
    it = it->first.compare(0, 6, "daily.") == 0 ? p.values.erase(it) : std::next(it);
  }
  p.setValue("daily.day", today);
}

}  // namespace

int TaskProgress::dailyNeed(int type) {
  switch (type) {
    case 30001: return 3;  // win three campaign fights
    case 30002: return 1;  // one arena challenge
    case 30003: return 1;  // feed one skill
    case 30004: return 1;  // offer at the altar
    case 30005: return 1;  // recruit in the market
    case 30006: return 1;  // join the siege
    default: return 0;
  }
}

int TaskProgress::milestoneNeed(int type) {
  switch (type) {
    case 31001: return 1;    // first stage won
    case 31002: return 1;    // the first chapter cleared
    case 31003: return 10;   // own ten heroes
    case 31004: return 20;   // player level 20
    case 31005: return 100;  // arena rank 100 or better (shown as reached / 100)
    default: return 0;
  }
}

// The day is started even for a deed that feeds only a milestone. Milestone counters lie outside
// the "daily." prefix and so carry on from day to day.
void TaskProgress::count(Player& p, int64_t today, Deed deed, int n) {
  startDay(p, today);
  auto daily = [&](int type) { p.setValue(dailyKey(type, "num"), p.value(dailyKey(type, "num")) + n); };
  auto milestone = [&](int type) {
    p.setValue(milestoneKey(type, "num"), p.value(milestoneKey(type, "num")) + n);
  };
  switch (deed) {
    case Deed::StageWon: daily(30001); milestone(31001); break;
    case Deed::ArenaFight: daily(30002); break;
    case Deed::SkillFed: daily(30003); break;
    case Deed::AltarOffered: daily(30004); break;
    case Deed::Recruited: daily(30005); break;
    case Deed::SiegeJoined: daily(30006); break;
    case Deed::ChapterCleared: milestone(31002); break;
  }
}

void TaskProgress::afterRequest(Player& p, int64_t today, const std::string& method, const std::string& routePath) {
  struct Done {
    const char* method;
    const char* path;
    Deed deed;
  };
  // Paths are compared as whole strings with the route's pattern, not with the address requested,
  // so the entry for skills matches whichever skill was fed.
  static const Done kDone[] = {
      {"POST", reqpath::kRanks, Deed::ArenaFight},        {"PUT", reqpath::kSkillsId, Deed::SkillFed},
      {"POST", reqpath::kTeamsUpgrade, Deed::AltarOffered}, {"POST", reqpath::kExplorations, Deed::Recruited},
      {"POST", reqpath::kSieges, Deed::SiegeJoined},
  };
  for (const Done& d : kDone)
    if (method == d.method && routePath == d.path) count(p, today, d.deed);
}

// Five fights won where three are needed read as 3. Counters left from an earlier day read as 0
// without being erased, since the player is const here.
int TaskProgress::dailyNum(const Player& p, int64_t today, int type) {
  if (!sameDay(p, today)) return 0;
  const int64_t n = p.value(dailyKey(type, "num"));
  const int need = dailyNeed(type);
  return static_cast<int>(n > need ? need : n);
}

int TaskProgress::milestoneNum(const Player& p, int type) {
  int64_t n = 0;
  // These three follow the player's present state, so no deed counts them and their number can
  // fall again, for instance when the rank drops.
  switch (type) {
    case 31003: n = p.cards.cards_size(); break;
    case 31004: n = p.profile.level(); break;
    case 31005: {
      const int rank = p.profile.rank();
      // All or nothing: rank 37 gives 100 of 100, while rank 101 gives 0. Rank 0, which a new
      // player starts with, also gives 0.
      n = rank >= 1 && rank <= 100 ? 100 : 0;
      break;
    }
    default: n = p.value(milestoneKey(type, "num")); break;
  }
  const int need = milestoneNeed(type);
  return static_cast<int>(n > need ? need : n);
}

bool TaskProgress::dailyClaimable(const StaticTables& tables, const Player& p, int64_t today, int type) {
  const int need = dailyNeed(type);
  // A need of 0 marks a type this server has no rule for; without that check its 0 of 0 would pass
  // as finished. A claim mark counts only if it was made today, as yesterday's may still be
  // stored.
  return tables.row("daily", type) && need > 0 && dailyNum(p, today, type) >= need &&
         !(sameDay(p, today) && p.value(dailyKey(type, "claimed")) != 0);
}

bool TaskProgress::milestoneClaimable(const StaticTables& tables, const Player& p, int type) {
  const int need = milestoneNeed(type);
  return tables.row("task", type) && need > 0 && milestoneNum(p, type) >= need &&
         p.value(milestoneKey(type, "claimed")) == 0;
}

// Checks nothing itself, so dailyClaimable() has to be asked first. Starting the day must come
// before the mark, or the next startDay() would erase it and the task could be claimed again.
void TaskProgress::claimDaily(Player& p, int64_t today, int type) {
  startDay(p, today);
  p.setValue(dailyKey(type, "claimed"), 1);
}

void TaskProgress::claimMilestone(Player& p, int type) { p.setValue(milestoneKey(type, "claimed"), 1); }

game::m_daily_tasks_index TaskProgress::dailyTasks(const StaticTables& tables, const Player& p, int64_t today) {
  game::m_daily_tasks_index r;
  for (const auto& row : tables.table("daily").rows()) {
    const int type = row.id();
    const int need = dailyNeed(type);
    // A row of the table without a rule here is left out of the list.
    if (need <= 0) continue;
    const bool claimed = sameDay(p, today) && p.value(dailyKey(type, "claimed")) != 0;
    if (claimed) continue;  // a claimed task leaves the day's list
    game::DailyTask* t = r.add_daily_tasks();
    t->set_daily_task_type(type);
    t->set_num(dailyNum(p, today, type));
    t->set_need_num(need);
    t->set_finished(t->num() >= need);
  }
  return r;
}

game::m_milestones_index TaskProgress::milestones(const StaticTables& tables, const Player& p) {
  game::m_milestones_index r;
  for (const auto& row : tables.table("task").rows()) {
    const int type = row.id();
    const int need = milestoneNeed(type);
    if (need <= 0 || p.value(milestoneKey(type, "claimed")) != 0) continue;
    game::Milestone* m = r.add_milestones();
    m->set_milestone_type(type);
    m->set_num(milestoneNum(p, type));
    m->set_need_num(need);
    m->set_finished(m->num() >= need);
  }
  return r;
}

}  // namespace zyn_server
