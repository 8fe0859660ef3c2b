/*
 * Hands out reward lists pair by pair, joining the gifts in list order, and looks up VIP levels.
 */
#include "tools/server/Rewards.h"

#include "tools/server/Holdings.h"
#include "tools/server/StaticTables.h"

namespace zyn_server {

std::vector<game::Gift> Rewards::giveAll(Transaction& tx, Player& p, const std::vector<std::pair<int, int>>& items) {
  std::vector<game::Gift> out;
  for (const auto& item : items) {
    for (game::Gift& g : Holdings::give(tx, p, item.first, item.second)) out.push_back(std::move(g));
  }
  return out;
}

int Rewards::vipLevelFor(const StaticTables& tables, int total) {
  int level = 0;
  for (const auto& row : tables.xml("vip").rows()) {
    // Keeps the highest level whose threshold is met, so row order is irrelevant; with none met it
    // stays 0.
    if (total >= row.integer("money") && row.integer("level") > level) level = row.integer("level");
  }
  return level;
}

}  // namespace zyn_server
