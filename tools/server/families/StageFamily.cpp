// Campaign stages: the stars and the day's fights per stage, fighting and sweeping a stage, the
// chapter drinks, clearing the sweep cool-down or a stage's day, and buying strength and combat
// points for gold. Won fights count towards daily tasks, milestones and renown.
//
// Kept per player: "stage.stars.<stage>" (best stars), "stage.day" with "stage.used.<stage>" (fights
// used on that day), "stage.drink.<drink chapter>" (claimed), "stage.sweep_until" (end of the sweep
// cool-down), "stage.fights" (a running count that seeds each fight), and "buy.<kind>.day" with
// "buy.<kind>.count" for the refills bought today.
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/TaskProgress.h"
#include "tools/server/Transaction.h"
#include "tools/server/Tutorial.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"

namespace zyn_server {

namespace {

constexpr int kSweepMax = 10;           // fights one sweep runs at most
constexpr int kSweepCoolDown = 600;     // seconds after a sweep before the next
constexpr int kCoolDownPrice = 50;      // gold to end the cool-down
constexpr int kCoolDownVip = 6;         // VIP level from which the cool-down can be bought off
constexpr int kResetPricePerFight = 10; // gold per fight given back to a stage's day
constexpr int kDrinkStrength = 10;
constexpr int kRefill = 10;             // strength or combat points one purchase gives
constexpr int kDropChance = 30;         // percent for each drop of a won fight

const TextTable::Row* stageRow(const StaticTables& t, int stage) { return t.row("stage", stage); }

// The stages of a chapter in table order (the chapter's own record is chapter * 100 + 1).
std::vector<const TextTable::Row*> chapterStages(const StaticTables& t, int chapterRecord) {
  std::vector<const TextTable::Row*> out;
  for (const TextTable::Row& r : t.table("stage").rows()) {
    if (r.id() / 100 * 100 + 1 == chapterRecord) out.push_back(&r);
  }
  return out;
}

// The stage after the furthest cleared one: the next of its chapter, or the next chapter's first.
int nextStage(const StaticTables& t, int cleared) {
  if (cleared <= 0) return 2;
  const int base = cleared / 100 * 100;
  const auto stages = chapterStages(t, base + 1);
  if (stages.empty() || stages.back()->id() == cleared) return base + 102;
  return cleared + 1;
}

void startDay(Player& me, int64_t today) {
  if (me.value("stage.day", -1) == today) return;
  for (auto it = me.values.begin(); it != me.values.end();) {
    if (it->first.rfind("stage.used.", 0) == 0) it = me.values.erase(it);
    else ++it;
  }
  me.setValue("stage.day", today);
}

std::string key(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

int stars(const Player& me, int stage) { return static_cast<int>(me.value(key("stage.stars.", stage))); }
int used(const Player& me, int stage) { return static_cast<int>(me.value(key("stage.used.", stage))); }

bool chapterAllThreeStars(const StaticTables& t, const Player& me, int chapterRecord) {
  const auto stages = chapterStages(t, chapterRecord);
  return !stages.empty() && std::all_of(stages.begin(), stages.end(),
                                        [&](const TextTable::Row* r) { return stars(me, r->id()) >= 3; });
}

game::m_tasks_index stageList(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  startDay(me, Clock::dayOf(call.now()));
  game::m_tasks_index r;
  for (const TextTable::Row& row : t.table("stage").rows()) {
    if (const int s = stars(me, row.id()); s > 0) {
      game::Task* task = r.add_tasks();
      task->set_task_type(row.id());
      task->set_rank(s);
    }
    if (const int n = used(me, row.id()); n > 0) {
      game::TaskCounter* c = r.add_counters();
      c->set_task_type(row.id());
      c->set_num(n);
    }
  }
  for (const TextTable::Row& chapter : t.table("chapter").rows()) {
    const int drink = chapter.id() / 100 + 1;
    if (chapterAllThreeStars(t, me, chapter.id()) && me.value(key("stage.drink.", drink)) == 0) {
      game::TaskDrink* d = r.add_drinks();
      d->set_stage(drink);
      d->set_num(kDrinkStrength);
    }
  }
  r.set_seconds(static_cast<int>(std::max<int64_t>(0, me.value("stage.sweep_until") - call.now())));
  return r;
}

// What one won fight of a stage gives besides the drops: hero experience, silver and player
// experience (tripled on the first three-star clear), as the result panel shows them.
struct Gains {
  int playerExp = 0, heroExp = 0, silver = 0;
};

void addGains(Player& me, const StaticTables& t, const Gains& g, bool won) {
  Progress::addPlayerExp(me, g.playerExp);
  if (!won) return;
  Progress::addHeroExp(me, t, g.heroExp);
  me.profile.set_silver(me.profile.silver() + g.silver);
  me.setValue(Renown::kStageWins, me.value(Renown::kStageWins) + 1);
  me.setValue(Renown::kStageSilver, me.value(Renown::kStageSilver) + g.silver);
}

// A won fight counts towards the day's tasks and the milestones, and may raise renown lines. The
// fight's reply presents a new campaign level (the chapter's end); the other lines go out with the
// renown list.
void countWins(Call& call, int wins, bool chapterCleared) {
  Player& me = call.me();
  const int64_t today = Clock::dayOf(call.now());
  TaskProgress::count(me, today, TaskProgress::Deed::StageWon, wins);
  if (chapterCleared) TaskProgress::count(me, today, TaskProgress::Deed::ChapterCleared);
  for (const game::Gift& g : Renown::refresh(call.tx(), me))
    if (g.gift_type() == Renown::kCampaign) call.present(g);
}

// A won fight's drops: each with its chance, and the first for certain on a first clear. While the
// player is in the tutorial a first clear brings its first drop alone: the tutorial leads through
// the one gift the stage's reward panel then shows, and a second gift's view would cover the menu
// bar the next step points at.
void addDrops(Call& call, const TextTable::Row& stage, uint64_t seed, bool firstClear, game::m_tasks_create& r) {
  BattleRandom rng(seed);
  const std::vector<int> drops = stage.list("rewards");
  const bool firstOnly = firstClear && call.me().profile.newbie_step() < Tutorial::kDone;
  for (size_t i = 0; i < drops.size(); ++i) {
    if (firstOnly && i > 0) break;
    const bool dropped = (firstClear && i == 0) || rng.below(100) < static_cast<uint32_t>(kDropChance);
    if (!dropped) continue;
    for (const game::Gift& g : Holdings::give(call.tx(), call.me(), drops[i], 1)) *r.add_gifts() = g;
  }
}

void fightStage(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const int stage = call.integer(reqfield::kTaskType);
  const bool sweep = call.field(reqfield::kType) == "1";
  const TextTable::Row* row = stageRow(t, stage);
  if (!row) call.refuse(error_code::kBadForm, "no such stage");
  const int cleared = me.profile.task_type();
  if (stage > nextStage(t, cleared)) call.refuse(error_code::kNotAllowed, "stage not reached");

  const int64_t now = call.now();
  startDay(me, Clock::dayOf(now));
  Progress::regenerate(me, now);
  const int limit = row->integer("fights_per_day");
  const int left = limit - used(me, stage);
  if (left <= 0) call.refuse(error_code::kNotAllowed, "no fights left today");
  if (me.profile.strength() < 1) call.refuse(error_code::kNoStrength, "no strength");

  Gains per;
  per.playerExp = Progress::fightExp(t, me.profile.level());
  per.heroExp = row->integer("hero_exp");
  per.silver = row->integer("silver");
  const int64_t serial = me.value("stage.fights") + 1;
  me.setValue("stage.fights", serial);
  const std::string seedText = me.id + "/stage/" + std::to_string(stage) + "/" + std::to_string(serial);
  game::m_tasks_create r;

  if (sweep) {
    if (stars(me, stage) < 1) call.refuse(error_code::kNotAllowed, "stage not cleared");
    if (me.value("stage.sweep_until") > now) call.refuse(error_code::kNotAllowed, "sweep cooling down");
    const int n = std::min({kSweepMax, left, me.profile.strength()});
    if (!Progress::spendStrength(me, n, now)) call.refuse(error_code::kNoStrength, "no strength");
    me.setValue(key("stage.used.", stage), used(me, stage) + n);
    for (int i = 0; i < n; ++i) {
      addGains(me, t, per, true);
      addDrops(call, *row, Battles::seedOf(seedText + "/" + std::to_string(i)), false, r);
    }
    me.setValue("stage.sweep_until", now + kSweepCoolDown);
    countWins(call, n, false);
    r.mutable_battle()->set_rank(3);  // every fight of a sweep is a clear
    call.reply(r);
    return;
  }

  const BattleSide own = Battles::sideOf(me, t);
  const BattleSide enemy = Battles::npcSide(t, "", row->list("enemies"), row->integer("shown_level"));
  *r.mutable_battle() = Battles::fight(t, own, enemy, seedText);
  const int rank = r.battle().rank();
  if (!Progress::spendStrength(me, 1, now)) call.refuse(error_code::kNoStrength, "no strength");
  me.setValue(key("stage.used.", stage), used(me, stage) + 1);

  const bool won = rank >= 1;
  const bool firstClear = won && stage > cleared;
  if (rank == 3 && (stage > cleared || stars(me, stage) < 3)) {
    per.playerExp *= 3;
    per.heroExp *= 3;
    per.silver *= 3;
  }
  addGains(me, t, per, won);
  if (won) {
    me.setValue(key("stage.stars.", stage), std::max(stars(me, stage), rank));
    if (stage > cleared) me.profile.set_task_type(stage);
    addDrops(call, *row, Battles::seedOf(seedText + "/drops"), firstClear, r);
    const auto chapter = chapterStages(t, stage / 100 * 100 + 1);
    countWins(call, 1, firstClear && !chapter.empty() && chapter.back()->id() == stage);
  }
  call.reply(r);
}

// The daily refill offer of strength ("strength") or combat points ("combat"): the price rises by
// 10 gold a purchase from 20, and a VIP level allows one more purchase a day per level from 2.
struct Refills {
  const char* kind;
  int count(const Player& me, int64_t today) const {
    const std::string k = std::string("buy.") + kind;
    return me.value(k + ".day", -1) == today ? static_cast<int>(me.value(k + ".count")) : 0;
  }
  static int maxCount(int vip) { return 2 + std::max(0, vip); }
  static int price(int count) { return 20 + 10 * count; }
};

template <class Need>
Need refillOffer(const Player& me, const Refills& kind, int64_t today) {
  Need r;
  const int vip = me.profile.vip();
  const int count = kind.count(me, today);
  r.set_num(kRefill);
  r.set_need_gold(Refills::price(count));
  r.set_count(count);
  r.set_max_count(Refills::maxCount(vip));
  constexpr int kTopVip = 10;
  r.set_upgrade_level(vip < kTopVip ? vip + 1 : 0);
  r.set_upgrade_max(vip < kTopVip ? Refills::maxCount(vip + 1) : 0);
  return r;
}

void buyRefill(Call& call, const Refills& kind, bool strength) {
  Player& me = call.me();
  if (call.field(reqfield::kUseGold) != "1") call.refuse(error_code::kBadForm, "use_gold missing");
  const int64_t today = Clock::dayOf(call.now());
  const int count = kind.count(me, today);
  if (count >= Refills::maxCount(me.profile.vip())) call.refuse(error_code::kNotAllowed, "no purchase left today");
  if (!Holdings::take(me, Holdings::kGold, Refills::price(count))) call.refuse(error_code::kNoGold, "not enough gold");
  Progress::regenerate(me, call.now());
  if (strength) me.profile.set_strength(me.profile.strength() + kRefill);
  else me.profile.set_combat(me.profile.combat() + kRefill);
  Progress::regenerate(me, call.now());
  const std::string k = std::string("buy.") + kind.kind;
  me.setValue(k + ".day", today);
  me.setValue(k + ".count", count + 1);
}

}  // namespace

void addStageFamily(Router& router) {
  router.game("GET", reqpath::kTasks, 602, [](Call& call) { call.reply(stageList(call)); });
  router.game("POST", reqpath::kTasks, 601, fightStage);

  router.game("POST", reqpath::kTasksDrink, 603, [](Call& call) {
    Player& me = call.me();
    const int drink = call.integer(reqfield::kStage);
    if (drink < 1) call.refuse(error_code::kBadForm, "no such chapter");
    if (!chapterAllThreeStars(call.tables(), me, (drink - 1) * 100 + 1))
      call.refuse(error_code::kNothingToClaim, "chapter not cleared with three stars");
    if (me.value(key("stage.drink.", drink)) != 0) call.refuse(error_code::kNothingToClaim, "drink already taken");
    me.setValue(key("stage.drink.", drink), 1);
    Progress::regenerate(me, call.now());
    me.profile.set_strength(me.profile.strength() + kDrinkStrength);
    Progress::regenerate(me, call.now());
    game::m_tasks_drink r;
    r.set_ok(1);
    call.reply(r);
  });

  router.game("POST", reqpath::kTasksNowait, 604, [](Call& call) {
    Player& me = call.me();
    const int type = call.integer(reqfield::kType);
    if (type == 1) {
      if (me.profile.vip() < kCoolDownVip) call.refuse(error_code::kNotAllowed, "VIP level too low");
      if (me.value("stage.sweep_until") <= call.now()) call.refuse(error_code::kNothingToClaim, "no cool-down");
      if (!Holdings::take(me, Holdings::kGold, kCoolDownPrice)) call.refuse(error_code::kNoGold, "not enough gold");
      me.eraseValue("stage.sweep_until");
    } else if (type == 0) {
      const int stage = call.integer(reqfield::kTaskType);
      const TextTable::Row* row = stageRow(call.tables(), stage);
      if (!row) call.refuse(error_code::kBadForm, "no such stage");
      startDay(me, Clock::dayOf(call.now()));
      const int n = std::min(row->integer("fights_per_day"), 10);
      if (used(me, stage) <= 0) call.refuse(error_code::kNothingToClaim, "no fights used");
      if (!Holdings::take(me, Holdings::kGold, kResetPricePerFight * n)) call.refuse(error_code::kNoGold, "not enough gold");
      me.setValue(key("stage.used.", stage), std::max(0, used(me, stage) - n));
    } else {
      call.refuse(error_code::kBadForm, "unknown type");
    }
    game::m_tasks_nowait r;
    r.set_ok(1);
    call.reply(r);
  });

  static const Refills strength{"strength"}, combat{"combat"};
  router.game("GET", reqpath::kStrengthsNeed, 1901, [](Call& call) {
    call.reply(refillOffer<game::m_strengths_need>(call.me(), strength, Clock::dayOf(call.now())));
  });
  router.game("POST", reqpath::kStrengths, 1902, [](Call& call) {
    buyRefill(call, strength, true);
    game::m_strengths_create r;
    r.set_ok(1);
    call.reply(r);
  });
  router.game("GET", reqpath::kCombatsNeed, 1903, [](Call& call) {
    call.reply(refillOffer<game::m_combats_need>(call.me(), combat, Clock::dayOf(call.now())));
  });
  router.game("POST", reqpath::kCombats, 1904, [](Call& call) {
    buyRefill(call, combat, false);
    game::m_combats_create r;
    r.set_ok(1);
    call.reply(r);
  });
}

}  // namespace zyn_server
