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

// The ranking reward of the last crusade the player struck, once it has ended (its boss fell, or
// its day is over), posted once.
void crusadeReward(Transaction& tx, Player& p) {
  Statement q = tx.sql(
      "SELECT h.day, h.damage FROM crusade_hits h JOIN crusades c ON c.day = h.day "
      "WHERE h.player_id = ? AND (c.fell_at > 0 OR h.day < ?) ORDER BY h.day DESC LIMIT 1");
  q.bind(1, p.id).bind(2, Clock::dayOf(tx.now()));
  if (!q.step()) return;
  const int64_t day = q.integer(0), damage = q.integer(1);
  if (day <= p.value(RewardMail::kCrusadeDay, -1)) return;
  p.setValue(RewardMail::kCrusadeDay, day);
  Statement ahead = tx.sql("SELECT count(*) FROM crusade_hits WHERE day = ? AND damage > ?");
  ahead.bind(1, day).bind(2, damage);
  const int place = ahead.step() ? static_cast<int>(ahead.integer(0)) + 1 : 1;
  Mailbox::post(tx, p.id, "", Mailbox::kSilverReward, std::to_string(RewardMail::crusadeSilver(place)), 0);
}

}  // namespace

int RewardMail::crusadeSilver(int place) {
  if (place <= 1) return 20000;
  if (place <= 3) return 10000;
  if (place <= 10) return 5000;
  return 1000;
}

int RewardMail::arenaPack(int place) {
  if (place <= 1) return 6201;
  if (place <= 10) return 6202;
  if (place <= 100) return 6203;
  if (place <= 1000) return 6204;
  return 6205;
}

void RewardMail::settle(Transaction& tx, Player& p) {
  try {
    crusadeReward(tx, p);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zyn-server: reward mail not posted: %s\n", e.what());
  }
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
