#pragma once
// The server's fights on the world's data: the simulator's tables taken from the static tables,
// a player's line-up as a side, the non-player sides of stages and events, and one seeded fight.

#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "tools/server/sim/BattleSide.h"
#include "tools/server/sim/BattleSimulator.h"
#include "tools/server/sim/SimTables.h"

namespace zyn_server {

class StaticTables;
struct Player;

class Battles {
 public:
  // The simulator's rows of these static tables.
  static SimTables tablesOf(const StaticTables& tables);
  // The player's line-up (heroes, what they wear and learn, fates, altar), named and with renown.
  static BattleSide sideOf(const Player& p, const StaticTables& tables);
  // A player's line-up as another player views it: the line-up heroes with what they wear and learn,
  // the renowns, and for each hero the fates that count.
  static game::m_users_show showOf(const Player& p, const StaticTables& tables);
  // Non-player fighters of a stage or event at a level.
  static BattleSide npcSide(const StaticTables& tables, const std::string& name, const std::vector<int>& fighters,
                            int level);
  // One fight; the seed is taken from the text (who fights, what, and a running count).
  static game::Battle fight(const StaticTables& tables, const BattleSide& attack, const BattleSide& defense,
                            const std::string& seedText);
  static BattleSimulator::Assault assault(const StaticTables& tables, const BattleSide& attack, int targetDefence,
                                          int passes, const std::string& seedText);
  // A seed from a text (FNV-1a), the same on every platform.
  static uint64_t seedOf(const std::string& text);
};

}  // namespace zyn_server
