#pragma once
// The game's fixed rules that the server enforces as the client counts them: line-up places and
// feature levels by player level, the equipment upgrade cost and the skill experience curve.

#include <vector>

namespace zyn_server {

class StaticTables;

class GameRules {
 public:
  static constexpr int kArenaLevel = 5, kSiegeLevel = 11;

  // Line-up places at a player level: 2, 3 (2-3), 4 (4-10), 5 (11-15), 6 (16-20), 7 (21-25), 8.
  static int heroSlots(int playerLevel);
  // Silver an equipment piece of that identifier costs to go up from its level (its star from the
  // piece's table); 0 for an identifier no equipment table lists.
  static int equipUpdateCost(const StaticTables& tables, int equipType, int level);
  // Equipment and heroes stop at three times the player's level.
  static int maxItemLevel(int playerLevel) { return 3 * playerLevel; }
  // Cumulative experience at which a skill of a star reaches each level (level 1 is 0); empty for a
  // star without a curve.
  static const std::vector<int>& skillThresholds(int star);
  static int skillLevelByExp(float exp, int star);
  // The experience a skill of that star has on reaching a level (the top of the curve beyond it).
  static int skillExpAtLevel(int level, int star);
};

}  // namespace zyn_server
