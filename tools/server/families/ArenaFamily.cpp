// The arena: a ladder of places from 1 (the best) on which players challenge those above them.
// Places that no player holds are kept by computer fighters whose level and heroes follow from the
// place, so the ladder is full from the start. A won challenge swaps the two places; every
// challenge earns arena score by the place reached (rank_score.xml), every full 200 of which is
// exchanged for rewards, and the best place reached opens the milestone rewards.
//
// Kept: the table "arena" (place -> player); per player "arena.day" with "arena.count"
// (challenges used that day), "arena.score", "arena.best", "arena.fights" (seeds),
// "arena.gift.<milestone>" (claimed).
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Mailbox.h"
#include "tools/server/Progress.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"
#include "tools/server/sim/FighterBuilder.h"

namespace zyn_server {

namespace {

constexpr int kEntryPlace = 300;  // where the first player joins; later ones join below the last
constexpr int kExchangeScore = 200;
constexpr int kExchangeSilver = 2000;  // per full 200 score
// Places that earn a reward once. A milestone counts as reached when the best place is equal to it
// or smaller, so a best place of 80 opens 1000, 500, 200 and 100.
const int kMilestones[] = {1000, 500, 200, 100, 50, 10, 1};
// Item handed out with the silver in the exchange, one for each full 200 score.
constexpr int kTicket = 6067;

// A computer fighter's place on the ladder.
struct Keeper {
  int level = 1;
  std::vector<int> heroes;
  std::string name;
};

// Nothing about a computer fighter is stored. The draw is seeded from the place alone, so the
// ladder row, the view and the battle all get the same level, name and heroes. Changing the seed
// text, the order of the hero rows or the way heroes are drawn changes the fighters on the ladder.
Keeper keeperOf(const StaticTables& t, int place) {
  static const char* const kNames[] = {"Iron Wolf", "Jade Crane", "Red Lotus", "Silent Blade", "Mountain Tiger", "Autumn Wind"};
  Keeper k;
  // Place 1 gives level 40, place 300 gives level 10, and from place 390 down the level stays at
  // 1.
  k.level = std::max(1, 40 - place / 10);
  k.name = std::string(kNames[static_cast<size_t>(place) % 6]);
  std::vector<int> pool;
  for (const TextTable::Row& r : t.table("hero").rows())
    if (r.id() >= 1 && r.id() <= 999) pool.push_back(r.id());
  BattleRandom rng(Battles::seedOf("arena/keeper/" + std::to_string(place)));
  const size_t n = place <= 10 ? 5 : place <= 100 ? 4 : 3;
  // A hero drawn twice is drawn again. The second condition ends the loop when the table has fewer
  // heroes than wanted, and keeps below() from being asked with 0 when the pool is empty.
  while (k.heroes.size() < n && k.heroes.size() < pool.size()) {
    const int h = pool[rng.below(static_cast<uint32_t>(pool.size()))];
    if (std::find(k.heroes.begin(), k.heroes.end(), h) == k.heroes.end()) k.heroes.push_back(h);
  }
  return k;
}

// An empty string means that no player holds the place, so a computer fighter does.
std::string holderOf(Transaction& tx, int place) {
  Statement q = tx.sql("SELECT player_id FROM arena WHERE place = ?");
  q.bind(1, place);
  return q.step() ? q.text(0) : std::string();
}

// The player's place, joining the ladder on first sight.
int placeOf(Transaction& tx, const std::string& id) {
  Statement q = tx.sql("SELECT place FROM arena WHERE player_id = ?");
  q.bind(1, id);
  if (q.step()) return static_cast<int>(q.integer(0));
  Statement last = tx.sql("SELECT max(place) FROM arena");
  // max() over an empty table still returns a row, holding NULL, hence the isNull() test. If the
  // lowest player is at 280, the next one joins at 300; if the lowest is at 300, the next one
  // joins at 301.
  const int place = last.step() && !last.isNull(0) ? std::max(kEntryPlace, static_cast<int>(last.integer(0)) + 1) : kEntryPlace;
  tx.sql("INSERT INTO arena(place, player_id) VALUES(?, ?)").bind(1, place).bind(2, id).run();
  return place;
}

// Clears both the player's old row and whoever stands on the place, since the table allows one row
// per place and one per player. A swap therefore takes two calls: the first drops the loser from
// the ladder, the second puts them on the winner's former place.
void setPlace(Transaction& tx, const std::string& id, int place) {
  tx.sql("DELETE FROM arena WHERE player_id = ? OR place = ?").bind(1, id).bind(2, place).run();
  tx.sql("INSERT INTO arena(place, player_id) VALUES(?, ?)").bind(1, place).bind(2, id).run();
}

int scoreRate(const StaticTables& t, int place) {
  // The bounds of a band are inclusive, and the first matching band wins. A place outside all
  // bands earns 0.
  for (const XmlTable::Row& r : t.xml("rank_score").rows())
    if (r.integer("min") <= place && place <= r.integer("max")) return r.integer("score");
  return 0;
}

// Challenges per day: vip 3 gives 7 and vip 13 gives 17; a vip level outside 3 to 13 gives 6.
int allowance(int vip) { return vip >= 3 && vip <= 13 ? vip + 4 : 6; }

// Has to run before "arena.count" is read, or yesterday's count would still apply. The default of
// -1 makes a player without a stored day start a fresh one.
void startDay(Player& me, int64_t today) {
  if (me.value("arena.day", -1) == today) return;
  me.setValue("arena.day", today);
  me.setValue("arena.count", 0);
}

// The places a player at `place` may challenge: the five above, spaced wider further down.
std::vector<int> challengeable(int place) {
  std::vector<int> out;
  // The step stays 1 down to place 39. From place 300 it is 15, which opens 285, 270, 255, 240 and
  // 225; from place 3 only 2 and 1 are left, and from place 1 nothing.
  const int step = std::max(1, place / 20);
  for (int i = 1; i <= 5 && place - i * step >= 1; ++i) out.push_back(place - i * step);
  return out;
}

// A holder whose player record can't be loaded is shown as the computer fighter of that place.
// sideAt() and view() fall back in the same way, so the three agree.
game::Rank rowOf(Call& call, int place, int type) {
  Transaction& tx = call.tx();
  game::Rank r;
  r.set_rank(place);
  r.set_type(type);
  const std::string holder = holderOf(tx, place);
  Player p;
  if (!holder.empty() && tx.load(holder, p)) {
    r.set_level(p.profile.level());
    r.set_name(p.profile.name());
    r.set_id(p.id);
    for (const game::Card& c : p.cards.cards())
      if (c.position() > 0) r.add_cards(c.card_type());
  } else {
    const Keeper k = keeperOf(call.tables(), place);
    r.set_level(k.level);
    r.set_name(k.name);
    for (int h : k.heroes) r.add_cards(h);
  }
  return r;
}

// Although it answers a GET, this writes: it may start the player's new day and enter them on the
// ladder. The rows are marked 2 for a top-three place out of reach, 1 for one open to challenge
// and 0 for the two places below.
game::m_ranks_index ladder(Call& call) {
  Player& me = call.me();
  startDay(me, Clock::dayOf(call.now()));
  const int place = placeOf(call.tx(), me.id);
  game::m_ranks_index r;
  r.set_rank(place);
  r.set_score(static_cast<int>(me.value("arena.score")));
  r.set_count(static_cast<int>(me.value("arena.count")));
  // The stored best is written by challenge(), so a player who has not fought yet falls back to
  // the current place. Being pushed down later does not worsen it.
  const int best = static_cast<int>(me.value("arena.best", place));
  r.set_max_rank(std::min(best, place));
  const std::vector<int> open = challengeable(place);
  for (int top = 1; top <= 3; ++top)
    if (top < place && std::find(open.begin(), open.end(), top) == open.end()) *r.add_users() = rowOf(call, top, 2);
  for (int p : open) *r.add_users() = rowOf(call, p, 1);
  for (int below = place + 1; below <= place + 2; ++below) *r.add_users() = rowOf(call, below, 0);
  // Lists the milestones not yet claimed, whether or not they have been reached.
  for (int m : kMilestones)
    if (me.value("arena.gift." + std::to_string(m)) == 0) r.add_awards(m);
  return r;
}

// The side of whoever holds a place.
BattleSide sideAt(Call& call, int place, std::string& holder) {
  Transaction& tx = call.tx();
  holder = holderOf(tx, place);
  Player p;
  if (!holder.empty() && tx.load(holder, p)) return Battles::sideOf(p, call.tables());
  const Keeper k = keeperOf(call.tables(), place);
  const SimTables sim = Battles::tablesOf(call.tables());
  FighterBuilder builder(sim);
  BattleSide side;
  side.name = k.name;
  for (int h : k.heroes) {
    FighterBuilder::HeroCard card;
    card.cardType = h;
    card.level = k.level;
    side.fighters.push_back(builder.hero(card, k.heroes, {}));
  }
  return side;
}

void challenge(Call& call) {
  Player& me = call.me();
  const int target = call.integer(reqfield::kRank);
  startDay(me, Clock::dayOf(call.now()));
  const int place = placeOf(call.tx(), me.id);
  // The reachable places are worked out again from the current place, so a target taken from an
  // outdated list is refused.
  const std::vector<int> open = challengeable(place);
  if (std::find(open.begin(), open.end(), target) == open.end()) call.refuse(error_code::kNotAllowed, "place out of reach");
  std::string holder;
  const BattleSide enemy = sideAt(call, target, holder);
  // A client may name the opponent it saw, and the fight is refused if someone else holds the
  // place by now. For a computer fighter the holder is empty, so a non-empty id is refused there
  // too.
  if (call.has(reqfield::kUserId) && call.field(reqfield::kUserId) != holder) call.refuse(error_code::kNotAllowed, "the place has changed hands");
  if (me.value("arena.count") >= allowance(me.profile.vip())) call.refuse(error_code::kNotAllowed, "no challenge left today");
  // Stands last among the checks because it takes the combat point: a challenge refused for an
  // earlier reason costs nothing.
  if (!Progress::spendCombat(me, 1, call.now())) call.refuse(error_code::kNotAllowed, "no combat point");
  me.setValue("arena.count", me.value("arena.count") + 1);

  // The running number goes into the seed text of the battle, so two fights of the same player
  // don't share a seed. It is kept across days, unlike "arena.count".
  const int64_t serial = me.value("arena.fights") + 1;
  me.setValue("arena.fights", serial);
  const game::Battle b = Battles::fight(call.tables(), Battles::sideOf(me, call.tables()), enemy,
                                        me.id + "/arena/" + std::to_string(serial));
  int now = place;
  if (b.rank() >= 1) {
    now = target;
    // The winner moves first. This removes the holder's row, and the holder is then entered on the
    // place the winner has left. Against a computer fighter the old place simply becomes free.
    setPlace(call.tx(), me.id, target);
    if (!holder.empty()) {
      setPlace(call.tx(), holder, place);
      Mailbox::post(call.tx(), holder, me.id, Mailbox::kArena, me.profile.name(), 0);
      Mailbox::post(call.tx(), holder, "", Mailbox::kArenaNotice, std::to_string(place), 0);
    }
  }
  // Lower is better. After a lost fight this records the place still held, so the best place is
  // stored from the first fight on.
  me.setValue("arena.best", std::min<int64_t>(me.value("arena.best", now), now));
  // The rate belongs to the place held after the fight, so a win pays by the place just taken. A
  // loss pays half, rounded down: a rate of 15 gives 7.
  const int rate = scoreRate(call.tables(), now);
  me.setValue("arena.score", me.value("arena.score") + (b.rank() >= 1 ? rate : rate / 2));
  game::m_ranks_create r;
  r.set_rank(b.rank());
  *r.mutable_report() = b.report();
  call.reply(r);
}

void view(Call& call) {
  const int place = call.intArg(0);
  if (place < 1) call.refuse(error_code::kBadForm, "no such place");
  game::m_ranks_show r;
  const std::string holder = holderOf(call.tx(), place);
  Player p;
  if (!holder.empty() && call.tx().load(holder, p)) {
    // The view of a line-up has the fields of the player view, under the same numbers.
    r.ParseFromString(Battles::showOf(p, call.tables()).SerializeAsString());
  } else {
    const Keeper k = keeperOf(call.tables(), place);
    for (size_t i = 0; i < k.heroes.size(); ++i) {
      game::Card* c = r.add_cards();
      // The card ids are made up from the place and the index, such as "keeper-5-0", while the
      // positions count from 1, since rowOf() treats position 0 as not in the line-up.
      Holdings::freshHero(*c, "keeper-" + std::to_string(place) + "-" + std::to_string(i), k.heroes[i], k.level);
      c->set_position(static_cast<int>(i) + 1);
      c->set_orderable(static_cast<int>(i) + 1);
    }
  }
  call.reply(r);
}

}  // namespace

void addArenaFamily(Router& router) {
  router.schema("CREATE TABLE IF NOT EXISTS arena(place INTEGER PRIMARY KEY, player_id TEXT NOT NULL UNIQUE)");

  router.game("GET", reqpath::kRanks, 1001, [](Call& call) { call.reply(ladder(call)); });
  router.game("GET", reqpath::kRanksId, 1002, view);
  router.game("POST", reqpath::kRanks, 1003, challenge);

  router.game("POST", reqpath::kRanksExchange, 1004, [](Call& call) {
    Player& me = call.me();
    const int64_t score = me.value("arena.score");
    if (score < kExchangeScore) call.refuse(error_code::kNothingToClaim, "not enough arena score");
    // With a score of 450, n is 2: the player gets 4000 silver and 2 tickets, and 50 score is left
    // for the next exchange.
    const int n = static_cast<int>(score / kExchangeScore);
    me.setValue("arena.score", score % kExchangeScore);
    game::m_ranks_exchange r;
    for (const game::Gift& g : Holdings::give(call.tx(), me, Holdings::kSilver, n * kExchangeSilver)) *r.add_gifts() = g;
    for (const game::Gift& g : Holdings::give(call.tx(), me, kTicket, n)) *r.add_gifts() = g;
    call.reply(r);
  });

  router.game("POST", reqpath::kRanksGift, 1005, [](Call& call) {
    Player& me = call.me();
    const int m = call.integer(reqfield::kType);
    if (std::find(std::begin(kMilestones), std::end(kMilestones), m) == std::end(kMilestones))
      call.refuse(error_code::kBadForm, "no such milestone");
    const int place = placeOf(call.tx(), me.id);
    // Same reckoning as in ladder(). A player who has just joined at place 300 can thus claim the
    // milestones 1000 and 500 without a fight.
    const int64_t best = std::min<int64_t>(me.value("arena.best", place), place);
    if (best > m) call.refuse(error_code::kNothingToClaim, "milestone not reached");
    const std::string key = "arena.gift." + std::to_string(m);
    if (me.value(key) != 0) call.refuse(error_code::kNothingToClaim, "milestone already claimed");
    me.setValue(key, 1);
    game::m_ranks_gift r;
    // The milestones 10 and 1 pay 600 gold, the others 300.
    for (const game::Gift& g : Holdings::give(call.tx(), me, Holdings::kGold, m >= 50 ? 300 : 600)) *r.add_gifts() = g;
    call.reply(r);
  });
}

}  // namespace zyn_server
