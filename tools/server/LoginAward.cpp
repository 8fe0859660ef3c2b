#include "tools/server/LoginAward.h"

#include <random>
#include <string>
#include <vector>

#include "tools/server/Player.h"
#include "tools/server/Holdings.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/Tutorial.h"

namespace zyn_server {

int LoginAward::onLogin(Player& p, int64_t today) {
  // A player in the middle of the tutorial draws no prize: a drawn soul, skill or piece would sit
  // in the lists whose first rows the tutorial's steps point at (a pending one waits no longer).
  const int step = p.profile.newbie_step();
  const bool inTutorial = step >= 2 && step < Tutorial::kDone;
  if (inTutorial) {
    p.setValue("login.pending", 0);
    p.profile.set_remain_award(0);
  }
  const int64_t last = p.value("login.day", -1);
  if (last == today) return 0;
  const int64_t run = last == today - 1 ? p.value("login.run") + 1 : 1;
  p.setValue("login.day", today);
  p.setValue("login.run", run);
  p.setValue("login.pending", inTutorial ? 0 : run > 3 ? 3 : run);
  p.profile.set_remain_award(static_cast<int>(p.value("login.pending")));
  p.profile.set_gold(p.profile.gold() + kLoginGold);
  return kLoginGold;
}

int LoginAward::pending(const Player& p) { return static_cast<int>(p.value("login.pending")); }

bool LoginAward::draw(Transaction& tx, Player& p, game::Gift& out) {
  const int64_t left = p.value("login.pending");
  if (left <= 0) return false;
  // The prizes are the souls, skills and equipment of the static tables, drawn evenly by kind.
  std::vector<std::pair<int, int>> pool;  // item, count
  for (const char* kind : {"hero", "skill", "weapon", "armor", "horse", "ornament"}) {
    const int count = std::string(kind) == "hero" ? 5 : 1;  // a hero comes as five souls
    for (const auto& row : tx.tables().table(kind).rows()) pool.emplace_back(row.id(), count);
  }
  if (pool.empty()) return false;
  std::random_device seed;
  std::mt19937 random(seed());
  const auto& prize = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
  const std::vector<game::Gift> given = Holdings::give(tx, p, prize.first, prize.second);
  if (given.empty()) return false;
  out = given.front();
  p.setValue("login.pending", left - 1);
  p.profile.set_remain_award(static_cast<int>(left - 1));
  return true;
}

}  // namespace zyn_server
