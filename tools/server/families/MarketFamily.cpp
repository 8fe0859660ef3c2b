// The market and the bag: hero recruitment in three tiers with their free-draw clocks, the store
// and gift-pack lists and their purchases, and using what the bag holds (strength and combat items, silver and gold
// bags, treasure boxes, gift packs).
//
// Kept per player: "explore.day" with "explore.free1" (free tier-1 draws used that day),
// "explore.next<tier>" (when the tier's next free draw comes), "explore.draws" (a running count
// that seeds each draw), "treasure.opened" (likewise for boxes).
#include <algorithm>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Progress.h"
#include "tools/server/Router.h"
#include "tools/server/Seeds.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/Tutorial.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"

namespace zyn_server {

namespace {

constexpr int kFreeTier1PerDay = 5;
constexpr int64_t kFreeWait[4] = {0, 600, 86400, 259200};  // after a free draw, by tier
constexpr int kTierPrice[4] = {0, 10, 100, 300};             // gold of a paid draw


void startDay(Player& me, int64_t today) {
  if (me.value("explore.day", -1) == today) return;
  me.setValue("explore.day", today);
  me.setValue("explore.free1", 0);
}

int secondsTo(const Player& me, int tier, int64_t now) {
  return static_cast<int>(std::max<int64_t>(0, me.value("explore.next" + std::to_string(tier)) - now));
}

bool freeNow(const Player& me, int tier, int64_t now) {
  if (secondsTo(me, tier, now) > 0) return false;
  return tier != 1 || me.value("explore.free1") < kFreeTier1PerDay;
}

game::m_explorations_index explorationState(Call& call) {
  Player& me = call.me();
  const int64_t now = call.now();
  startDay(me, Clock::dayOf(now));
  game::m_explorations_index r;
  r.set_exploration_1_count(static_cast<int>(me.value("explore.free1")));
  r.set_exploration_1_seconds(secondsTo(me, 1, now));
  r.set_exploration_2_seconds(secondsTo(me, 2, now));
  r.set_exploration_3_seconds(secondsTo(me, 3, now));
  return r;
}

// Heroes of the hero table whose star lies in [low, high].
std::vector<int> heroesOfStars(const StaticTables& t, int low, int high) {
  std::vector<int> out;
  for (const TextTable::Row& r : t.table("hero").rows()) {
    const int star = r.integer("star");
    if (r.id() >= 1 && r.id() <= 999 && star >= low && star <= high) out.push_back(r.id());
  }
  return out;
}

// Souls of a hero as a recruitment card.
game::CardGift soulsCard(Call& call, int hero, int n) {
  game::CardGift c;
  const std::vector<game::Gift> g = Holdings::give(call.tx(), call.me(), hero, n);
  c.set_id(g.empty() ? std::string() : g.front().id());
  c.set_card_type(hero);
  c.set_num(n);
  c.set_level(1);
  c.set_ghost(true);
  return c;
}

// A whole hero in the reserve; a hero already owned comes as the souls that recruiting it costs.
game::CardGift heroCard(Call& call, int hero, int star) {
  Player& me = call.me();
  for (const game::Card& c : me.cards.cards())
    if (c.card_type() == hero) return soulsCard(call, hero, std::max(1, Holdings::soulsToRecruit(star)));
  const game::Card* c = &Holdings::addHero(call.tx(), me, hero);
  game::CardGift g;
  g.set_id(c->id());
  g.set_card_type(hero);
  g.set_num(1);
  g.set_level(1);
  g.set_ghost(false);
  return g;
}

// Tier 1 brings souls of a hero of star 2-3; tier 2 a hero of star 3-4, whole three times in ten,
// else souls; tier 3 a whole hero of star 4-6 (one the player lacks, while in the tutorial) and a
// reward roll over six heroes.
void draw(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const int tier = call.integer(reqfield::kType);
  if (tier < 1 || tier > 3) call.refuse(error_code::kBadForm, "unknown tier");
  const int64_t now = call.now();
  startDay(me, Clock::dayOf(now));
  const bool gold = call.field(reqfield::kUseGold) == "1";
  if (!gold) {
    if (!freeNow(me, tier, now)) call.refuse(error_code::kNotAllowed, "no free draw now");
    me.setValue("explore.next" + std::to_string(tier), now + kFreeWait[tier]);
    if (tier == 1) me.setValue("explore.free1", me.value("explore.free1") + 1);
  } else if (!Holdings::take(me, Holdings::kGold, kTierPrice[tier])) {
    call.refuse(error_code::kNoGold, "not enough gold");
  }

  const int64_t serial = me.value("explore.draws") + 1;
  me.setValue("explore.draws", serial);
  BattleRandom rng(Battles::seedOf(me.id + "/explore/" + std::to_string(serial)));
  auto pick = [&](const std::vector<int>& pool) { return pool[rng.below(static_cast<uint32_t>(pool.size()))]; };
  auto starOf = [&](int hero) { return t.row("hero", hero)->integer("star"); };

  game::m_explorations_create r;
  std::vector<int> pool = tier == 1 ? heroesOfStars(t, 2, 3) : tier == 2 ? heroesOfStars(t, 3, 4) : heroesOfStars(t, 4, 6);
  if (tier == 3 && me.profile.newbie_step() < Tutorial::kDone) {
    // The tutorial's recruit puts the drawn hero in the line-up: it is one the player has not, so it
    // comes whole and not as souls of the first hero.
    std::vector<int> unowned;
    for (int h : pool) {
      bool owned = false;
      for (const game::Card& c : me.cards.cards()) owned = owned || c.card_type() == h;
      if (!owned) unowned.push_back(h);
    }
    if (!unowned.empty()) pool = unowned;
  }
  if (pool.empty()) call.refuse(error_code::kServerFault, "no heroes to draw");
  const int hero = pick(pool);
  if (tier == 1) *r.add_cards() = soulsCard(call, hero, 1 + static_cast<int>(rng.below(3)));
  else if (tier == 2 && rng.below(10) >= 3) *r.add_cards() = soulsCard(call, hero, 3 + static_cast<int>(rng.below(4)));
  else *r.add_cards() = heroCard(call, hero, starOf(hero));

  if (tier == 3) {
    const std::vector<int> all = heroesOfStars(t, 2, 6);
    for (int i = 0; i < 6; ++i) r.add_items()->set_gift_type(pick(all));
    const int index = static_cast<int>(rng.below(6));
    r.set_index(index);
    // In the tutorial the roll lands on the hero whose souls the new account holds: other souls
    // would take the first row of the souls list that the tutorial's souls steps point at.
    const int tutorialSouls = Seeds::tutorialSoulsHero(t);
    if (me.profile.newbie_step() < Tutorial::kDone && tutorialSouls) r.mutable_items(index)->set_gift_type(tutorialSouls);
    const int won = r.items(index).gift_type();
    for (game::Gift& g : Holdings::give(call.tx(), me, won, 2)) *r.add_gifts() = g;
  }
  call.reply(r);
}

// ---- store and gift packs ----

// The store sells the consumables whose shop value is above 0, at that price.
game::m_stores_index storeList(const StaticTables& tables) {
  game::m_stores_index r;
  for (const auto& row : tables.table("consumables").rows()) {
    const int price = row.integer("shop_value");
    if (price <= 0) continue;
    game::Item* i = r.add_items();
    i->set_gift_type(row.id());
    i->set_price(price);
    i->set_discount(price);
  }
  return r;
}

// The gift-pack shop: the first two store items in bundles, priced five times the store price and
// sold at four times.
game::m_packages_index packageList(const StaticTables& tables) {
  game::m_packages_index r;
  const game::m_stores_index store = storeList(tables);
  for (int i = 0; i < store.items_size() && i < 2; ++i) {
    game::Item* item = r.add_items();
    item->set_gift_type(store.items(i).gift_type());
    item->set_price(store.items(i).price() * 5);
    item->set_discount(store.items(i).price() * 4);
  }
  return r;
}

// The price actually charged for an item of a shop list; 0 when the list does not sell it.
template <class List>
int discountOf(const List& list, int item) {
  for (const game::Item& i : list.items())
    if (i.gift_type() == item) return i.discount();
  return 0;
}

void buy(Call& call, int unitPrice, game::m_stores_create& r) {
  Player& me = call.me();
  const int item = call.integer(reqfield::kPropType);
  const int num = call.integer(reqfield::kNum);
  if (num < 1 || num > 999) call.refuse(error_code::kBadForm, "count out of range");
  if (unitPrice <= 0) call.refuse(error_code::kNotAllowed, "not for sale");
  if (!Holdings::take(me, Holdings::kGold, unitPrice * num)) call.refuse(error_code::kNoGold, "not enough gold");
  for (const game::Gift& g : Holdings::give(call.tx(), me, item, num)) *r.add_gifts() = g;
}

// ---- the bag ----

int consumableValue(const StaticTables& t, int item) {
  const TextTable::Row* r = t.row("consumables", item);
  return r ? r->integer("value") : 0;
}

void useProp(Call& call) {
  Player& me = call.me();
  const int item = call.intArg(0);
  const int held = Holdings::count(me, item);
  if (held < 1) call.refuse(error_code::kNotOwned, "none held");
  const bool usable = (item >= 6014 && item <= 6023) || item == 6067 || item == 6116 || item == 6117;
  if (!usable) call.refuse(error_code::kNotAllowed, "not used from the bag");
  Progress::regenerate(me, call.now());
  const int value = consumableValue(call.tables(), item);
  // As the bag credits it: strength and combat items their value, silver and gold bags the count held.
  if (item >= 6014 && item <= 6018) me.profile.set_strength(me.profile.strength() + value);
  if (item >= 6019 && item <= 6023) me.profile.set_combat(me.profile.combat() + value);
  if (item == 6116) me.profile.set_silver(me.profile.silver() + held);
  if (item == 6117) me.profile.set_gold(me.profile.gold() + held);
  // An arena ticket gives back one of the day's challenges.
  if (item == 6067) {
    if (me.value("arena.day", -1) != Clock::dayOf(call.now()) || me.value("arena.count") <= 0)
      call.refuse(error_code::kNothingToClaim, "no arena challenge used today");
    me.setValue("arena.count", me.value("arena.count") - 1);
  }
  Progress::regenerate(me, call.now());
  if (!Holdings::take(me, item, 1)) call.refuse(error_code::kNotOwned, "none held");
  game::m_props_destroy r;
  r.set_ok(1);
  call.reply(r);
}

// A treasure box (6000-6013) gives silver by its value and, one time in three, a consumable.
void openTreasure(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const int box = call.integer(reqfield::kType);
  if (box < 6000 || box > 6013) call.refuse(error_code::kBadForm, "not a treasure box");
  const bool many = call.field(reqfield::kUseVip) == "1";
  if (many && me.profile.vip_days() < 1) call.refuse(error_code::kNoGold, "opening many needs VIP days");
  const int n = many ? std::min(10, Holdings::count(me, box)) : 1;
  if (n < 1 || !Holdings::take(me, box, n)) call.refuse(error_code::kNotOwned, "no such box");
  const int64_t serial = me.value("treasure.opened") + 1;
  me.setValue("treasure.opened", serial);
  BattleRandom rng(Battles::seedOf(me.id + "/treasure/" + std::to_string(serial)));
  std::vector<int> extras;
  for (const TextTable::Row& row : t.table("consumables").rows())
    if (row.integer("shop_value") > 0) extras.push_back(row.id());
  game::m_treasures_create r;
  for (int i = 0; i < n; ++i) {
    const int silver = std::max(10, consumableValue(t, box));
    for (const game::Gift& g : Holdings::give(call.tx(), me, Holdings::kSilver, silver)) *r.add_gifts() = g;
    if (!extras.empty() && rng.below(3) == 0)
      for (const game::Gift& g : Holdings::give(call.tx(), me, extras[rng.below(static_cast<uint32_t>(extras.size()))], 1))
        *r.add_gifts() = g;
  }
  call.reply(r);
}

// A gift pack (6075-6115) opens into the contents the gift table lists for it.
void openGift(Call& call) {
  Player& me = call.me();
  const int pack = call.integer(reqfield::kType);
  if (pack < 6075 || pack > 6115) call.refuse(error_code::kBadForm, "not a gift pack");
  if (!call.tables().xml("gifts").find("type", pack)) call.refuse(error_code::kNotAllowed, "the pack has no contents");
  if (!Holdings::take(me, pack, 1)) call.refuse(error_code::kNotOwned, "no such pack");
  std::vector<game::Gift> gifts;
  if (!Holdings::givePack(call.tx(), me, pack, gifts)) call.refuse(error_code::kNotAllowed, "the pack has no contents");
  game::m_gifts_create r;
  for (const game::Gift& g : gifts) *r.add_gifts() = g;
  call.reply(r);
}

}  // namespace

void addMarketFamily(Router& router) {
  router.game("GET", reqpath::kExplorations, 902, [](Call& call) { call.reply(explorationState(call)); });
  router.game("POST", reqpath::kExplorations, 901, draw);

  router.game("GET", reqpath::kStores, 1602, [](Call& call) { call.reply(storeList(call.tables())); });
  router.game("GET", reqpath::kPackages, 1603, [](Call& call) { call.reply(packageList(call.tables())); });
  router.game("POST", reqpath::kStores, 1601, [](Call& call) {
    game::m_stores_create r;
    buy(call, discountOf(storeList(call.tables()), call.integer(reqfield::kPropType)), r);
    call.reply(r);
  });
  router.game("POST", reqpath::kPackages, 1604, [](Call& call) {
    game::m_stores_create bought;
    buy(call, discountOf(packageList(call.tables()), call.integer(reqfield::kPropType)), bought);
    game::m_packages_create r;
    *r.mutable_gifts() = bought.gifts();
    call.reply(r);
  });

  router.game("DELETE", reqpath::kPropsId, 702, useProp);
  router.game("POST", reqpath::kTreasures, 703, openTreasure);
  router.game("POST", reqpath::kGifts, 704, openGift);
}

}  // namespace zyn_server
