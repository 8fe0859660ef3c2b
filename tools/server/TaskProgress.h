#pragma once
// Daily tasks and milestones: what counts towards them and what has been claimed. A family whose
// request counts towards a task calls count() (e.g. a won stage counts towards 30001 and 31001);
// the daily counters start again when the server's day changes. The tasks and their rewards are
// the rows of daily.txt and task.txt; the number each task needs is the server's rule below.

#include <cstdint>
#include <string>

#include "protobuf/game.pb.h"

namespace zyn_server {

struct Player;
class StaticTables;

class TaskProgress {
 public:
  // What a player did: "stage won" and so on, each counting towards its tasks.
  enum class Deed { StageWon, ArenaFight, SkillFed, AltarOffered, Recruited, SiegeJoined, ChapterCleared };

  // Counts a deed (n times) towards every task it belongs to, on the given day.
  static void count(Player& p, int64_t today, Deed deed, int n = 1);
  // Counts the deed that a successful signed request is, whatever its outcome: an arena challenge
  // (POST /ranks), a skill fed (PUT /skills/*), an altar offering (POST /teams/upgrade), a market
  // recruit (POST /explorations), a siege run joined (POST /sieges). Won stage fights are counted
  // by the stage family, which knows the result.
  static void afterRequest(Player& p, int64_t today, const std::string& method, const std::string& routePath);

  // The day's tasks and the milestones as the lists send them.
  static game::m_daily_tasks_index dailyTasks(const StaticTables& tables, const Player& p, int64_t today);
  static game::m_milestones_index milestones(const StaticTables& tables, const Player& p);

  // True when the task is finished and not yet claimed; claim() marks it claimed.
  static bool dailyClaimable(const StaticTables& tables, const Player& p, int64_t today, int type);
  static bool milestoneClaimable(const StaticTables& tables, const Player& p, int type);
  static void claimDaily(Player& p, int64_t today, int type);
  static void claimMilestone(Player& p, int type);

  // How many of a task are needed (0 for an unknown type).
  static int dailyNeed(int type);
  static int milestoneNeed(int type);
  // How far the player is with a milestone.
  static int milestoneNum(const Player& p, int type);
  static int dailyNum(const Player& p, int64_t today, int type);
};

}  // namespace zyn_server
