// The crusade: one boss a day shared by every player, open from 20:00 to 21:00 UTC by the server's
// clock or until it falls. A player attacks once a minute (or at once for 2 gold, or for 20 gold
// with the line-up striking twice); each attack is one round of the player's line-up on the boss,
// its damage taken from the boss's life and paid in silver. The blow that fells the boss ends the
// crusade: the ranking of damage dealers is kept as the last crusade's top, and the next boss is a
// level stronger.
//
// Kept: the tables "crusades" (one row per day that had a boss) and "crusade_hits" (per day and
// player: damage, attacks, silver won, first and last attack, next attack allowed).
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Router.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {

constexpr int64_t kOpens = 20 * 3600;   // seconds into the UTC day
constexpr int64_t kLasts = 3600;
// Seconds until a player's next free attack.
constexpr int kWait = 60;
constexpr int kLifePerLevel = 50000;
constexpr int kDefencePerLevel = 100;
constexpr int kRankingRows = 10;

// One row of "crusades". A fellAt of 0 means the boss has not fallen, and lastUser stays empty
// until then.
struct Boss {
  int64_t day = 0;
  int level = 1;
  int64_t life = 0, maxLife = 0;
  int64_t fellAt = 0;
  std::string lastUser;
};

// The day is a count of whole UTC days, so the result is in the same seconds as call.now().
int64_t openingOf(int64_t day) { return day * 86400 + kOpens; }

// Today's boss, made on first sight one level above the last boss that fell.
Boss bossOf(Transaction& tx, int64_t day) {
  Boss b;
  b.day = day;
  Statement q = tx.sql("SELECT level, life, max_life, fell_at, last_user FROM crusades WHERE day = ?");
  q.bind(1, day);
  if (q.step()) {
    b.level = static_cast<int>(q.integer(0));
    b.life = q.integer(1);
    b.maxLife = q.integer(2);
    b.fellAt = q.integer(3);
    b.lastUser = q.text(4);
    return b;
  }
  Statement last = tx.sql("SELECT max(level) FROM crusades WHERE fell_at > 0");
  // Bosses that outlast their hour don't count: if level 4 fell and level 5 survived, the next
  // boss is level 5 again. With no fallen boss the level is 1. The life follows from the level, so
  // level 3 starts with 150000.
  b.level = last.step() && !last.isNull(0) ? static_cast<int>(last.integer(0)) + 1 : 1;
  b.maxLife = b.life = static_cast<int64_t>(kLifePerLevel) * b.level;
  tx.sql("INSERT INTO crusades(day, level, life, max_life, fell_at, last_user) VALUES(?, ?, ?, ?, 0, '')")
      .bind(1, day).bind(2, b.level).bind(3, b.life).bind(4, b.maxLife).run();
  return b;
}

int percent(const Boss& b) {
  if (b.maxLife <= 0) return 0;
  // Rounded up, so that a living boss is not shown at 0: 1 life of 50000 gives 1, and 0 appears
  // when no life is left.
  return static_cast<int>((b.life * 100 + b.maxLife - 1) / b.maxLife);
}

// A player's totals for one day. All zeros stand for a player without an attack that day, which is
// also what hitsOf() returns when there is no row.
struct Hits {
  int64_t damage = 0, count = 0, silver = 0, first = 0, next = 0;
};

Hits hitsOf(Transaction& tx, int64_t day, const std::string& id) {
  Hits h;
  Statement q = tx.sql("SELECT damage, count, silver, first_at, next_at FROM crusade_hits WHERE day = ? AND player_id = ?");
  q.bind(1, day).bind(2, id);
  if (q.step()) {
    h.damage = q.integer(0);
    h.count = q.integer(1);
    h.silver = q.integer(2);
    h.first = q.integer(3);
    h.next = q.integer(4);
  }
  return h;
}

std::vector<game::CrusadeUser> ranking(Transaction& tx, int64_t day, int rows) {
  std::vector<std::pair<std::string, int64_t>> ids;
  // Equal damage is ordered by the earlier first attack. The ids are collected before the players
  // are loaded one by one.
  Statement q = tx.sql("SELECT player_id, damage FROM crusade_hits WHERE day = ? ORDER BY damage DESC, first_at LIMIT ?");
  q.bind(1, day).bind(2, rows);
  while (q.step()) ids.emplace_back(q.text(0), q.integer(1));
  std::vector<game::CrusadeUser> out;
  for (const auto& [id, damage] : ids) {
    game::CrusadeUser u;
    Player p;
    u.set_id(id);
    if (tx.load(id, p)) {
      u.set_name(p.profile.name());
      u.set_level(p.profile.level());
    } else {
      // A player who can't be loaded keeps their row, without name or level, so the damage ranking
      // has no gap.
      u.set_name("");
      u.set_level(0);
    }
    // The sum is kept in 64 bits but sent in 32, so it is capped instead of wrapping round.
    u.set_damage(static_cast<int32_t>(std::min<int64_t>(damage, INT32_MAX)));
    out.push_back(u);
  }
  return out;
}

// Counts the players with strictly more damage, so equal damage shares a place: 500, 300 and 300
// give places 1, 2 and 2.
int placeOf(Transaction& tx, int64_t day, int64_t damage) {
  Statement q = tx.sql("SELECT count(*) FROM crusade_hits WHERE day = ? AND damage > ?");
  q.bind(1, day).bind(2, damage);
  return q.step() ? static_cast<int>(q.integer(0)) + 1 : 1;
}

// A template because two message types with the same setters are filled: the reply of the top
// request and the top part of the attack that fells the boss.
template <class Top>
void fillTop(Transaction& tx, const Boss& b, Top* top) {
  top->set_level(b.level);
  top->set_seconds(static_cast<int32_t>(std::max<int64_t>(0, b.fellAt - openingOf(b.day))));
  for (const game::CrusadeUser& u : ranking(tx, b.day, kRankingRows)) *top->add_users() = u;
  // The last blow may come from someone outside the ten rows shown, so it is looked up in a longer
  // ranking of up to 1000.
  for (const game::CrusadeUser& u : ranking(tx, b.day, 1000))
    if (u.id() == b.lastUser) *top->mutable_last_user() = u;
}

game::m_crusades_index state(Call& call) {
  Transaction& tx = call.tx();
  const int64_t now = call.now();
  const int64_t day = Clock::dayOf(now);
  const Boss b = bossOf(tx, day);
  const Hits h = hitsOf(tx, day, call.me().id);
  const int64_t open = openingOf(day);
  const bool running = now >= open && now < open + kLasts && b.fellAt == 0;
  game::m_crusades_index r;
  // False before the opening; true once the hour is over or the boss has fallen after the opening.
  r.set_finished(!running && now >= open);
  // Seconds to the next opening, or 0 while the crusade runs. At 19:00 it is 3600; at 21:30 it
  // counts to 20:00 of the next day, 81000.
  r.set_seconds(static_cast<int32_t>(running ? 0 : now < open ? open - now : openingOf(day + 1) - now));
  r.set_level(b.level);
  r.set_blood(percent(b));
  r.set_wait(static_cast<int32_t>(running ? std::max<int64_t>(0, h.next - now) : 0));
  r.set_total_damage(static_cast<int32_t>(std::min<int64_t>(h.damage, INT32_MAX)));
  r.set_total_count(static_cast<int32_t>(h.count));
  return r;
}

void attack(Call& call) {
  Player& me = call.me();
  Transaction& tx = call.tx();
  const int type = call.integer(reqfield::kType);
  if (type < 0 || type > 2) call.refuse(error_code::kBadForm, "unknown attack");
  const int64_t now = call.now();
  const int64_t day = Clock::dayOf(now);
  Boss b = bossOf(tx, day);
  const int64_t open = openingOf(day);
  // The hour includes its first second and excludes its last bound: an attack at exactly 21:00:00
  // is refused.
  if (now < open || now >= open + kLasts || b.fellAt != 0) call.refuse(error_code::kNotAllowed, "the crusade is not open");
  Hits h = hitsOf(tx, day, me.id);
  if (type == 0 && h.next > now) call.refuse(error_code::kNotAllowed, "wait before the next attack");
  // The paid attacks skip the waiting time. Taking the gold is the last check, so an attack
  // refused for another reason is not charged.
  if (type != 0 && !Holdings::take(me, Holdings::kGold, type == 1 ? 2 : 20)) call.refuse(error_code::kNoGold, "not enough gold");

  // The number of this attack is part of the seed text, so a player's attacks on one day don't
  // share a seed. The defence grows with the boss: 300 at level 3.
  const BattleSimulator::Assault a =
      Battles::assault(call.tables(), Battles::sideOf(me, call.tables()), kDefencePerLevel * b.level, type == 2 ? 2 : 1,
                       me.id + "/crusade/" + std::to_string(day) + "/" + std::to_string(h.count + 1));
  // Capped at the life left, so a blow of 900 on a boss with 200 life counts as 200 in the ranking
  // and in the silver, and the life does not go below 0.
  const int64_t damage = std::min<int64_t>(a.damage, b.life);
  b.life -= damage;
  const bool fell = b.life <= 0 && damage > 0;
  if (fell) {
    b.fellAt = now;
    b.lastUser = me.id;
  }
  tx.sql("UPDATE crusades SET life = ?, fell_at = ?, last_user = ? WHERE day = ?")
      .bind(1, b.life).bind(2, b.fellAt).bind(3, b.lastUser).bind(4, day).run();

  game::m_crusades_create r;
  // A twentieth of the damage, but at least 10: 5000 damage pays 250 silver, 100 damage pays 10.
  const int silver = static_cast<int>(std::max<int64_t>(10, damage / 20));
  for (const game::Gift& g : Holdings::give(tx, me, Holdings::kSilver, silver)) *r.add_gifts() = g;
  h.damage += damage;
  h.count += 1;
  h.silver += silver;
  if (h.first == 0) h.first = now;
  // Set after paid attacks too, so buying an attack also restarts the wait for the next free one.
  h.next = now + kWait;
  // Replaces the player's whole row for the day, which is why the totals were read first and added
  // to. It must come before ranking(), fillTop() and placeOf() below, as they read the table and
  // would otherwise miss this blow.
  tx.sql("INSERT OR REPLACE INTO crusade_hits(day, player_id, damage, count, silver, first_at, next_at) "
         "VALUES(?, ?, ?, ?, ?, ?, ?)")
      .bind(1, day).bind(2, me.id).bind(3, h.damage).bind(4, h.count).bind(5, h.silver).bind(6, h.first).bind(7, h.next)
      .run();

  r.set_blood(percent(b));
  r.set_damage(static_cast<int32_t>(damage));
  *r.mutable_battle() = a.round;
  for (const game::CrusadeUser& u : ranking(tx, day, kRankingRows)) *r.add_users() = u;
  if (fell) {
    r.set_last(true);
    fillTop(tx, b, r.mutable_top());
    // Counted from this player's own first attack, whereas the seconds in the top list run from
    // the opening.
    r.set_total_seconds(static_cast<int32_t>(now - h.first));
    r.set_total_count(static_cast<int32_t>(h.count));
    r.set_total_damage(static_cast<int32_t>(std::min<int64_t>(h.damage, INT32_MAX)));
    r.set_rank(placeOf(tx, day, h.damage));
    game::Gift* total = r.add_total_gifts();
    total->set_gift_type(Holdings::kSilver);
    total->set_num(static_cast<int32_t>(h.silver));
  }
  call.reply(r);
}

}  // namespace

void addCrusadeFamily(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS crusades(day INTEGER PRIMARY KEY, level INTEGER NOT NULL, life INTEGER NOT NULL, "
      "max_life INTEGER NOT NULL, fell_at INTEGER NOT NULL, last_user TEXT NOT NULL)");
  router.schema(
      "CREATE TABLE IF NOT EXISTS crusade_hits(day INTEGER NOT NULL, player_id TEXT NOT NULL, damage INTEGER NOT NULL, "
      "count INTEGER NOT NULL, silver INTEGER NOT NULL, first_at INTEGER NOT NULL, next_at INTEGER NOT NULL, "
      "PRIMARY KEY(day, player_id))");

  router.game("GET", reqpath::kCrusades, 1501, [](Call& call) { call.reply(state(call)); });
  router.game("POST", reqpath::kCrusades, 1502, attack);
  router.game("GET", reqpath::kCrusadesTop, 1503, [](Call& call) {
    game::m_crusades_top r;
    Statement q = call.tx().sql("SELECT day FROM crusades WHERE fell_at > 0 ORDER BY day DESC LIMIT 1");
    if (q.step()) {
      // The day comes from an existing row, so bossOf() reads it and does not create a boss here.
      fillTop(call.tx(), bossOf(call.tx(), q.integer(0)), &r);
    } else {
      r.set_level(0);
      r.set_seconds(0);
    }
    call.reply(r);
  });
}

}  // namespace zyn_server
