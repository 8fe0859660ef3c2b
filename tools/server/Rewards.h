#pragma once
// Giving things to a player, the way the client's record adds a reward (by identifier / 1000):
// 1-999 a hero's souls, 1000s a skill, 2000s-5000s weapon, armour, horse, ornament, 6000s a
// consumable, 9000s a skill fragment, 21001-21005 silver, gold, strength, combat points, player
// experience, 21006 a VIP level, 23001-23999 a renown track. Every family that rewards goes
// through here, so the stored world and the client's copy stay alike.

#include <utility>
#include <vector>

#include "protobuf/common.pb.h"

namespace zyn_server {

class Transaction;
class StaticTables;
struct Player;

class Rewards {
 public:
  static constexpr int kSilver = 21001, kGold = 21002, kStrength = 21003, kCombat = 21004, kExp = 21005,
                       kVip = 21006;

  // Adds num of the item (at that level, for skills and equipment) to the player and returns the
  // reward record a reply lists: the unique id of the record made or raised, the type, the count
  // and the level. An identifier that no table knows adds nothing and returns a record of count 0.
  static game::Gift grant(Transaction& tx, Player& p, int itemType, int num, int level = 1);
  // grant() for every (identifier, count) pair, in order.
  static std::vector<game::Gift> grantAll(Transaction& tx, Player& p, const std::vector<std::pair<int, int>>& items);

  // Player experience: one level at most per call, as the client counts it; reaching a level
  // refills strength to 30 and combat points to 12 when they are lower.
  static void addPlayerExp(Player& p, int exp);
  // Experience needed to go from level L to L + 1.
  static int expToNextLevel(int level);

  // The VIP level that a recharge total reaches (vip.xml).
  static int vipLevelFor(const StaticTables& tables, int total);

  // Takes silver / gold; false (and nothing taken) when the player has less.
  static bool spendSilver(Player& p, int amount);
  static bool spendGold(Player& p, int amount);
};

}  // namespace zyn_server
