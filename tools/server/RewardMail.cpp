#include "tools/server/RewardMail.h"

#include <cstdio>
#include <exception>
#include <string>

#include "tools/server/Clock.h"
#include "tools/server/Mailbox.h"
#include "tools/server/Player.h"
#include "tools/server/Statement.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"

namespace zyn_server {

namespace {

constexpr int kFirstRuleType = 5;  // the siege group of five heroes fielded; groups 0-3 are rule types 5-8

void arenaReward(Transaction& tx, const Player& p) {
  Statement q = tx.sql("SELECT place FROM arena WHERE player_id = ?");
  q.bind(1, p.id);
  if (!q.step()) return;  // not on the ladder
  const int place = static_cast<int>(q.integer(0));
  Mailbox::post(tx, p.id, "", Mailbox::kRankingReward, "arena place " + std::to_string(place),
                RewardMail::arenaPack(place));
}

void siegeReward(Transaction& tx, const Player& p) {
  Statement best = tx.sql("SELECT grp, round, star FROM siege_best WHERE player_id = ?");
  best.bind(1, p.id);
  if (!best.step()) return;  // no run yet
  const int64_t group = best.integer(0), round = best.integer(1), star = best.integer(2);
  Statement better = tx.sql("SELECT count(*) FROM siege_best WHERE grp = ? AND (round > ? OR (round = ? AND star > ?))");
  better.bind(1, group).bind(2, round).bind(3, round).bind(4, star);
  const int rank = better.step() ? static_cast<int>(better.integer(0)) + 1 : 0;
  if (rank < 1 || rank > 3 || group < 0 || group > 3) return;
  const int ruleType = kFirstRuleType + static_cast<int>(group);
  const int pack = RewardMail::siegePack(ruleType, rank);
  if (!tx.tables().xml("gifts").find("type", pack)) {
    std::fprintf(stderr, "zyn-server: no gift pack %d for the siege ranking reward\n", pack);
    return;
  }
  Mailbox::post(tx, p.id, "", Mailbox::kDeedReward, "siege rank " + std::to_string(rank), pack);
}

}  // namespace

int RewardMail::arenaPack(int place) {
  if (place <= 1) return 6201;
  if (place <= 10) return 6202;
  if (place <= 100) return 6203;
  if (place <= 1000) return 6204;
  return 6205;
}

void RewardMail::settle(Transaction& tx, Player& p) {
  const int64_t today = Clock::dayOf(tx.now());
  const int64_t last = p.value(kSettledDay, -1);
  if (last >= today) return;
  p.setValue(kSettledDay, today);
  if (last < 0) return;  // the first look only marks the day
  // A world built without the arena or the siege has no table for it; its reward is simply not due.
  for (void (*reward)(Transaction&, const Player&) : {arenaReward, siegeReward}) {
    try {
      reward(tx, p);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zyn-server: reward mail not posted: %s\n", e.what());
    }
  }
}

}  // namespace zyn_server
