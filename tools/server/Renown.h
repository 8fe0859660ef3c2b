#pragma once
// Renown: the achievement lines a player holds, worked out from what the player has done in the
// world. Each line has levels; a level is reached when the line's measure reaches that level's
// need, and gives its bonus:
//
//   23001 campaign   chapters cleared (the need is the last stage of the next chapter)  +10 a level
//   23002 stars      stages won with three stars: 1, 10, 30, 60, 100                   +5% a level
//   23003 spoils     silver won in campaign fights: 10000, 50000, 200000, 1000000        +10 a level
//   23004 heroes     heroes owned: 1, 5, 10, 20, 40                                    +10 a level
//   23005 victories  campaign fights won: 1, 50, 200, 500, 1000                         +10 a level
//   23006 rise       player level: 10, 20, 30, 40, 50, 60                               +10 a level
//
//   23007 gold spent (any purchase): 100, 500, 2000, 10000, 50000                   +10 a level
//   23008 siege stars won: 10, 50, 200, 500, 1000                                   +2% a level
//   23009 crusade damage dealt: 10000, 100000, 1000000, 10000000                   +2% a level
//   23010 fragments robbed from players or strangers: 1, 10, 50, 200                +5% a level
//   23011 altar raised: 1, 10, 50, 200                                              +2% a level
//   23012 inheritances: 1, 5, 20, 50                                                +2% a level
//   23013 awakenings: 1, 5, 20, 50                                                  +2% a level
//   23014 attribute re-rolls: 1, 10, 50, 200                                        +2% a level
//   23015 daily task rewards taken: 1, 10, 50, 200, 500                             +4 a level
//   23016 friends: 1, 5, 10, 20, 50                                                 +10 a level
//   23017 weapon upgrades: 10, 50, 200, 500                                         +10 a level
//   23018 armour upgrades: 10, 50, 200, 500                                         +10 a level
//   23019 horse upgrades: 10, 50, 200, 500                                          +2% a level
//   23020 ornament upgrades: 10, 50, 200, 500                                       +2% a level
//   23021 skills fed: 1, 10, 50, 200, 500                                           +2% a level
//   23022 best arena place: 1000, 500, 100, 10, 1 (or better)                       +2% a level
//   23023 best siege run, in rounds: 5, 10, 20, 30                                  +10 a level
//   23024 crusade bosses felled by the player's blow: 1, 3, 10                     +10 a level
//
// A line is held from its first level on. The total renown adds every line's bonus, a percentage
// line as its share of the campaign line's.

#include <string>
#include <vector>

#include "protobuf/common.pb.h"

namespace zyn_server {

struct Player;
class StaticTables;
class Transaction;

class Renown {
 public:
  static constexpr int kCampaign = 23001;
  // The counters the families keep for the lines (player values).
  static constexpr const char* kStageWins = "renown.stage_wins";
  static constexpr const char* kStageSilver = "renown.stage_silver";
  static constexpr const char* kGoldSpent = "renown.gold_spent";
  static constexpr const char* kSiegeStars = "renown.siege_stars";
  static constexpr const char* kRobberies = "renown.robberies";
  static constexpr const char* kAwakenings = "renown.awakenings";
  static constexpr const char* kAltar = "renown.altar";
  static constexpr const char* kInheritances = "renown.inheritances";
  static constexpr const char* kRerolls = "renown.rerolls";
  static constexpr const char* kDailyTasks = "renown.daily_tasks";
  static constexpr const char* kSkillsFed = "renown.skills_fed";
  // Upgrades of a piece of equipment, by the piece's kind (weapon, armour, horse, ornament).
  static const char* upgradeKey(int equipType);

  // Adds to one of the counters above.
  static void count(Player& p, const char* key, int64_t n = 1);
  // Counts the deeds that are requests by themselves (altar, inheritance, re-roll, feeding a
  // skill, taking a daily task's reward) once the request has succeeded.
  static void afterRequest(Player& p, const std::string& method, const std::string& routePath);

  // Brings the player's lines and renown total up to what the player has done. Returns one renown
  // gift (gift_type = the line, num and level after the change) for every line that rose, as a
  // reply presents them.
  static std::vector<game::Gift> refresh(Transaction& tx, Player& p);

  static bool percentage(int type);
  static int total(const Player& p);
};

}  // namespace zyn_server
