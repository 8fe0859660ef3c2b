// The siege: up to three runs a day. A run goes round by round: the player picks one of three
// opponents (the first the strongest, worth three times the stars of a win, the last the weakest,
// worth one), wins stars, takes a stage reward every fifth round won and bonus offers every third,
// paid in stars, and ends with the first lost fight. A run may open with a start bonus of a third
// of the last run's stars. The best run of each player makes the siege ranking, grouped by the
// player's hero count.
//
// Kept per player: "siege.day" and "siege.runs" (runs started that day), "siege.step" (0 none, 1
// start bonus, 2 choose an opponent, 3 bonus offers, 4 stage reward), "siege.round", "siege.star",
// "siege.used", "siege.stage_star", the bonuses "siege.b<0-3>" (life, attack, defence, force),
// "siege.last_star", the offers "siege.offer<i>.type/num", "siege.days", "siege.fights"; the table
// "siege_best" holds each player's best run.
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Renown.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"
#include "tools/server/sim/FighterBuilder.h"

namespace zyn_server {

namespace {

constexpr int kRunsPerDay = 3;
constexpr int kStepNone = 0, kStepStart = 1, kStepChoose = 2, kStepOffers = 3, kStepReward = 4;
constexpr int kSilverPerStar = 200;
const char* const kBonus[4] = {"siege.b0", "siege.b1", "siege.b2", "siege.b3"};  // life, attack, defence, force

int v(const Player& me, const std::string& key) { return static_cast<int>(me.value(key)); }

void startDay(Player& me, int64_t today) {
  if (me.value("siege.day", -1) == today) return;
  me.setValue("siege.day", today);
  me.setValue("siege.runs", 0);
}

void clearRun(Player& me) {
  for (const char* k : {"siege.step", "siege.round", "siege.star", "siege.used", "siege.stage_star"}) me.eraseValue(k);
  for (const char* k : kBonus) me.eraseValue(k);
}

template <class Reply>
Reply bonuses(const Player& me) {
  Reply r;
  r.set_blood(v(me, kBonus[0]));
  r.set_attack(v(me, kBonus[1]));
  r.set_defense(v(me, kBonus[2]));
  r.set_force(v(me, kBonus[3]));
  return r;
}

// The heroes fielded: those of the line-up (reserve heroes have no line-up slot). The game opens the
// ranking on the tab of this count.
int heroCount(const Player& me) {
  return static_cast<int>(std::count_if(me.cards.cards().begin(), me.cards.cards().end(),
                                        [](const game::Card& c) { return c.position() > 0; }));
}
int groupOf(const Player& me) {
  const int n = heroCount(me);
  return n >= 8 ? 3 : n == 7 ? 2 : n == 6 ? 1 : 0;
}

// The opponent at an index of a round: heroes of the table, stronger for a lower index and a later round.
struct Opponent {
  int level = 1;
  std::vector<int> heroes;
};

Opponent opponentOf(const Call& call, const Player& me, int round, int index) {
  Opponent o;
  o.level = std::max(1, me.profile.level() + round / 2 + (2 - index) * 2 - 2);
  std::vector<int> pool;
  for (const TextTable::Row& r : call.tables().table("hero").rows())
    if (r.id() >= 1 && r.id() <= 999) pool.push_back(r.id());
  BattleRandom rng(Battles::seedOf(me.id + "/siege/" + std::to_string(me.value("siege.day")) + "/" +
                                   std::to_string(me.value("siege.runs")) + "/" + std::to_string(round) + "/" +
                                   std::to_string(index)));
  const size_t n = static_cast<size_t>(std::min(8, 3 + round / 3));
  while (o.heroes.size() < n && o.heroes.size() < pool.size()) {
    const int h = pool[rng.below(static_cast<uint32_t>(pool.size()))];
    if (std::find(o.heroes.begin(), o.heroes.end(), h) == o.heroes.end()) o.heroes.push_back(h);
  }
  return o;
}

game::m_sieges_index state(Call& call) {
  Player& me = call.me();
  startDay(me, Clock::dayOf(call.now()));
  game::m_sieges_index r;
  r.set_remain_siege(kRunsPerDay - v(me, "siege.runs"));
  Statement best = call.tx().sql("SELECT round, star FROM siege_best WHERE player_id = ?");
  best.bind(1, me.id);
  const bool has = best.step();
  r.set_siege_round(has ? static_cast<int>(best.integer(0)) : 0);
  r.set_siege_star(has ? static_cast<int>(best.integer(1)) : 0);
  r.set_siege_last_star(v(me, "siege.last_star"));
  r.set_step(v(me, "siege.step"));
  r.set_round(v(me, "siege.round"));
  r.set_star(v(me, "siege.star"));
  r.set_used_star(v(me, "siege.used"));
  r.set_blood(v(me, kBonus[0]));
  r.set_attack(v(me, kBonus[1]));
  r.set_defense(v(me, kBonus[2]));
  r.set_force(v(me, kBonus[3]));
  if (has) {
    Statement place = call.tx().sql(
        "SELECT count(*) FROM siege_best WHERE grp = ? AND (round > ? OR (round = ? AND star > ?))");
    place.bind(1, groupOf(me)).bind(2, r.siege_round()).bind(3, r.siege_round()).bind(4, r.siege_star());
    if (place.step()) r.set_rank(static_cast<int>(place.integer(0)) + 1);
  }
  return r;
}

void requireStep(Call& call, std::initializer_list<int> steps) {
  const int step = v(call.me(), "siege.step");
  if (std::find(steps.begin(), steps.end(), step) == steps.end()) call.refuse(error_code::kNotAllowed, "not at this step of the siege");
}

void start(Call& call) {
  Player& me = call.me();
  startDay(me, Clock::dayOf(call.now()));
  if (v(me, "siege.step") != kStepNone) call.refuse(error_code::kNotAllowed, "a run is going on");
  if (v(me, "siege.runs") >= kRunsPerDay) call.refuse(error_code::kNotAllowed, "no run left today");
  clearRun(me);
  me.setValue("siege.runs", v(me, "siege.runs") + 1);
  if (me.value("siege.last_day", -1) != me.value("siege.day")) {
    me.setValue("siege.last_day", me.value("siege.day"));
    me.setValue("siege.days", me.value("siege.days") + 1);
  }
  me.setValue("siege.step", v(me, "siege.last_star") >= 1 ? kStepStart : kStepChoose);
  game::m_sieges_create r;
  r.set_ok(1);
  call.reply(r);
}

void startBonus(Call& call) {
  Player& me = call.me();
  requireStep(call, {kStepStart});
  const int type = call.integer(reqfield::kType);
  if (type < 0 || type > 3) call.refuse(error_code::kBadForm, "unknown attribute");
  me.setValue(kBonus[type], v(me, kBonus[type]) + v(me, "siege.last_star") / 3);
  me.setValue("siege.step", kStepChoose);
  call.reply(bonuses<game::m_sieges_addition>(me));
}

void show(Call& call) {
  Player& me = call.me();
  // The client asks for the next round's opponents as soon as a round is won, before the bonus offers
  // or the stage reward of that round are dealt with: showing them leaves those steps as they are. A
  // start bonus may be passed by.
  requireStep(call, {kStepStart, kStepChoose, kStepOffers, kStepReward});
  const int round = call.intArg(0);
  if (round != v(me, "siege.round") + 1) call.refuse(error_code::kNotAllowed, "not the round to fight");
  if (v(me, "siege.step") == kStepStart) me.setValue("siege.step", kStepChoose);
  game::m_sieges_show r;
  for (int i = 0; i < 3; ++i) {
    const Opponent o = opponentOf(call, me, round, i);
    game::SiegeBattleUser* u = r.add_users();
    u->set_card_type(o.heroes.empty() ? 0 : o.heroes.front());
    u->set_card_num(static_cast<int>(o.heroes.size()));
    u->set_num(o.level);
  }
  call.reply(r);
}

void recordBest(Call& call, Player& me, int round, int star) {
  Statement q = call.tx().sql("SELECT round, star FROM siege_best WHERE player_id = ?");
  q.bind(1, me.id);
  if (q.step() && (q.integer(0) > round || (q.integer(0) == round && q.integer(1) >= star))) return;
  call.tx()
      .sql("INSERT OR REPLACE INTO siege_best(player_id, grp, round, star) VALUES(?, ?, ?, ?)")
      .bind(1, me.id).bind(2, groupOf(me)).bind(3, round).bind(4, star).run();
}

void battle(Call& call) {
  Player& me = call.me();
  requireStep(call, {kStepChoose});
  const int index = call.integer(reqfield::kType);
  if (index < 0 || index > 2) call.refuse(error_code::kBadForm, "no such opponent");
  const int round = v(me, "siege.round") + 1;
  const Opponent o = opponentOf(call, me, round, index);

  BattleSide own = Battles::sideOf(me, call.tables());
  auto raise = [](int value, int percent) { return static_cast<int>(static_cast<int64_t>(value) * (100 + percent) / 100); };
  for (Fighter& f : own.fighters) {
    f.life = raise(f.life, v(me, kBonus[0]));
    f.attack = raise(f.attack, v(me, kBonus[1]));
    f.defence = raise(f.defence, v(me, kBonus[2]));
    f.force = raise(f.force, v(me, kBonus[3]));
  }
  const SimTables sim = Battles::tablesOf(call.tables());
  FighterBuilder builder(sim);
  BattleSide enemy;
  enemy.name = "";
  for (int h : o.heroes) {
    FighterBuilder::HeroCard card;
    card.cardType = h;
    card.level = o.level;
    enemy.fighters.push_back(builder.hero(card, o.heroes, {}));
  }
  const int64_t serial = me.value("siege.fights") + 1;
  me.setValue("siege.fights", serial);
  const game::Battle b = Battles::fight(call.tables(), own, enemy, me.id + "/siege-fight/" + std::to_string(serial));
  if (b.rank() >= 1) {
    const int won = b.rank() * (3 - index);
    me.setValue("siege.round", round);
    me.setValue("siege.star", v(me, "siege.star") + won);
    Renown::count(me, Renown::kSiegeStars, won);
    me.setValue("siege.stage_star", v(me, "siege.stage_star") + won);
    me.setValue("siege.step", round % 5 == 0 ? kStepReward : round % 3 == 0 ? kStepOffers : kStepChoose);
    recordBest(call, me, round, v(me, "siege.star"));
  } else {
    me.setValue("siege.last_star", v(me, "siege.star"));
    clearRun(me);
  }
  game::m_sieges_battle r;
  r.set_rank(b.rank());
  *r.mutable_report() = b.report();
  call.reply(r);
}

game::m_sieges_award award(Call& call) {
  Player& me = call.me();
  game::m_sieges_award r;
  const int stars = v(me, "siege.stage_star");
  r.set_stage_star(stars);
  r.set_stage_max_star(0);
  if (v(me, "siege.step") == kStepReward && stars > 0) {
    game::SiegeAward* a = r.add_gifts();
    a->set_gift_type(Holdings::kSilver);
    a->set_num(kSilverPerStar * stars);
  }
  return r;
}

void claim(Call& call) {
  Player& me = call.me();
  requireStep(call, {kStepReward});
  game::m_sieges_get_award r;
  const int stars = v(me, "siege.stage_star");
  if (stars > 0)
    for (const game::Gift& g : Holdings::give(call.tx(), me, Holdings::kSilver, kSilverPerStar * stars)) *r.add_gifts() = g;
  me.setValue("siege.stage_star", 0);
  me.setValue("siege.step", v(me, "siege.round") % 3 == 0 ? kStepOffers : kStepChoose);
  call.reply(r);
}

// Three offers per offer step, each raising one bonus by 3, 6 or 9 percent for as many stars.
void offers(Call& call) {
  Player& me = call.me();
  requireStep(call, {kStepOffers});
  BattleRandom rng(Battles::seedOf(me.id + "/siege-offer/" + std::to_string(me.value("siege.day")) + "/" +
                                   std::to_string(me.value("siege.runs")) + "/" + std::to_string(v(me, "siege.round"))));
  game::m_sieges_extra r;
  for (int i = 0; i < 3; ++i) {
    const int type = static_cast<int>(rng.below(4));
    const int num = 3 * (i + 1);
    me.setValue("siege.offer" + std::to_string(i) + ".type", type);
    me.setValue("siege.offer" + std::to_string(i) + ".num", num);
    game::SiegeExtra* e = r.add_extras();
    e->set_type(type);
    e->set_num(num);
  }
  call.reply(r);
}

void exchange(Call& call) {
  Player& me = call.me();
  requireStep(call, {kStepOffers});
  const int index = call.integer(reqfield::kType);
  if (index < 0 || index > 2) call.refuse(error_code::kBadForm, "no such offer");
  const std::string k = "siege.offer" + std::to_string(index);
  if (me.values.count(k + ".num") == 0) call.refuse(error_code::kNotAllowed, "no offers shown");
  const int type = v(me, k + ".type"), num = v(me, k + ".num");
  if (v(me, "siege.star") - v(me, "siege.used") < num) call.refuse(error_code::kNotAllowed, "not enough stars");
  me.setValue(kBonus[type], v(me, kBonus[type]) + num);
  me.setValue("siege.used", v(me, "siege.used") + num);
  for (int i = 0; i < 3; ++i) {
    me.eraseValue("siege.offer" + std::to_string(i) + ".type");
    me.eraseValue("siege.offer" + std::to_string(i) + ".num");
  }
  me.setValue("siege.step", kStepChoose);
  call.reply(bonuses<game::m_sieges_exchange_extra>(me));
}

void top(Call& call) {
  const int group = call.integer(reqfield::kType);
  if (group < 0 || group > 3) call.refuse(error_code::kBadForm, "no such group");
  Statement q = call.tx().sql("SELECT player_id, round, star FROM siege_best WHERE grp = ? ORDER BY round DESC, star DESC, player_id LIMIT 20");
  q.bind(1, group);
  std::vector<std::tuple<std::string, int, int>> rows;
  while (q.step()) rows.emplace_back(q.text(0), static_cast<int>(q.integer(1)), static_cast<int>(q.integer(2)));
  game::m_sieges_top r;
  int place = 0;
  for (const auto& [id, round, star] : rows) {
    Player p;
    if (!call.tx().load(id, p)) continue;
    game::SiegeUser* u = r.add_users();
    u->set_id(id);
    u->set_level(p.profile.level());
    u->set_rank(++place);
    u->set_name(p.profile.name());
    u->set_days(static_cast<int>(p.value("siege.days")));
    u->set_siege_round(round);
    u->set_siege_star(star);
  }
  call.reply(r);
}

}  // namespace

void addSiegeFamily(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS siege_best(player_id TEXT PRIMARY KEY, grp INTEGER NOT NULL, round INTEGER NOT NULL, "
      "star INTEGER NOT NULL)");
  router.game("GET", reqpath::kSieges, 1102, [](Call& call) { call.reply(state(call)); });
  router.game("POST", reqpath::kSieges, 1103, start);
  router.game("POST", reqpath::kSiegesAddition, 1104, startBonus);
  router.game("GET", reqpath::kSiegesAward, 1105, [](Call& call) { call.reply(award(call)); });
  router.game("POST", reqpath::kSiegesGetAward, 1106, claim);
  router.game("GET", reqpath::kSiegesExtra, 1109, offers);
  router.game("POST", reqpath::kSiegesExchangeExtra, 1110, exchange);
  router.game("GET", reqpath::kSiegesTop, 1101, top);
  router.game("GET", reqpath::kSiegesId, 1107, show);
  router.game("POST", reqpath::kSiegesBattle, 1108, battle);
}

}  // namespace zyn_server
