#pragma once
// Reward lists: several (item, count) pairs given at once through Holdings, and the VIP level a
// recharge total reaches.

#include <utility>
#include <vector>

#include "protobuf/common.pb.h"

namespace zyn_server {

class Transaction;
class StaticTables;
struct Player;

class Rewards {
 public:
  // Holdings::give for every (identifier, count) pair, in order; the gifts that tell the client.
  static std::vector<game::Gift> giveAll(Transaction& tx, Player& p, const std::vector<std::pair<int, int>>& items);
  // The VIP level that a recharge total reaches (vip.xml).
  static int vipLevelFor(const StaticTables& tables, int total);
};

}  // namespace zyn_server
