// Growing and spending owned things: feeding skills to a skill (a learned one or a hero's own),
// composing a skill from its fragments, selling equipment, inheritance (one hero's experience passed
// to another with a rune), the attribute re-roll and its acceptance, and the souls of a hero:
// awakening an owned hero or recruiting a new one.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/Battles.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/GameRules.h"
#include "tools/server/Holdings.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"
#include "tools/server/sim/BattleRandom.h"

namespace zyn_server {

namespace {

constexpr int kRerollCharm = 6072;

// Star of a hero type from the "hero" table, or 0 when the type has no row. awakenCost returns 0
// for star 0, so awakening such a hero is refused.
int heroStar(const StaticTables& t, int type) {
  const TextTable::Row* r = t.row("hero", type);
  return r ? r->integer("star") : 0;
}

// Finds an owned hero by id; an empty id matches nothing and an unknown one gives nullptr. The
// pointer leads into the player's own list, so writes through it change the player, and it must
// not be used after that hero is removed.
game::Card* cardById(Player& me, const std::string& id) {
  for (game::Card& c : *me.cards.mutable_cards())
    if (!id.empty() && c.id() == id) return &c;
  return nullptr;
}

game::CardGhost* ghostById(Player& me, const std::string& id) {
  for (game::CardGhost& g : *me.ghosts.mutable_card_ghosts())
    if (!id.empty() && g.id() == id) return &g;
  return nullptr;
}

// ---- skills ----

// Feeds the listed bag skills: each gives 0.8 of its experience when that is above its table's
// base experience, else the base experience. Returns the experience after feeding.
float feed(Call& call, float exp, const std::string& fedTo) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const std::vector<std::string>& fed = call.list(reqfield::kSkills);
  // The first loop only checks and adds up; skills are removed in a second loop once the whole
  // list has passed. The removal would otherwise change the list that the first loop searches.
  if (fed.empty()) call.refuse(error_code::kBadForm, "nothing fed");
  std::set<std::string> seen;
  for (const std::string& id : fed) {
    const game::Skill* s = nullptr;
    for (const game::Skill& x : me.skills.skills())
      if (x.id() == id) s = &x;
    // Refuses an id that is not owned, the skill being fed itself, and an id listed twice, which
    // would otherwise count its experience twice.
    if (!s || id == fedTo || !seen.insert(id).second) call.refuse(error_code::kNotOwned, "no such skill to feed");
    if (s->position() != 0) call.refuse(error_code::kNotAllowed, "a learned skill cannot be fed");
    const TextTable::Row* row = t.row("skill", s->skill_type());
    const float base = row ? static_cast<float>(row->number("base_exp")) : 0.0f;
    // With a base of 500, a skill holding 1000 experience gives 800, while one holding exactly 500
    // gives the base 500. A skill type without a table row has base 0.
    exp += s->exp() > base ? 0.8f * s->exp() : base;
  }
  for (const std::string& id : fed)
    if (!Holdings::removeSkill(me, id)) call.refuse(error_code::kNotOwned, "no such skill to feed");
  return exp;
}

void feedSkill(Call& call) {
  Player& me = call.me();
  const std::string id = call.arg(0);
  game::Skill* target = nullptr;
  for (game::Skill& s : *me.skills.mutable_skills())
    if (s.id() == id) target = &s;
  if (!target) call.refuse(error_code::kNotOwned, "no such skill");
  const TextTable::Row* row = call.tables().row("skill", target->skill_type());
  const int star = row ? row->integer("star") : 0;
  // The experience before feeding is passed by value and the new total comes back, so nothing here
  // depends on the target pointer staying valid through the removals.
  const float exp = feed(call, target->exp(), id);
  // The pointer may have moved when the fed skills were removed.
  for (game::Skill& s : *me.skills.mutable_skills()) {
    if (s.id() != id) continue;
    s.set_exp(exp);
    // The level is derived afresh from the total experience and the skill's star, so one feeding
    // can raise it by several levels.
    s.set_level(GameRules::skillLevelByExp(exp, star));
    game::m_skills_update r;
    r.set_level(s.level());
    r.set_exp(s.exp());
    call.reply(r);
  }
}

void feedOwnSkill(Call& call) {
  Player& me = call.me();
  const std::string cardId = call.text(reqfield::kCardId);
  game::Card* hero = cardById(me, cardId);
  if (!hero) call.refuse(error_code::kNotOwned, "no such hero");
  const TextTable::Row* h = call.tables().row("hero", hero->card_type());
  // A hero's own skill is not in the bag list: its type comes from the hero table's own_skill, and
  // its experience and level are stored on the hero card. If either row is missing the star falls
  // back to 0.
  const TextTable::Row* row = h ? call.tables().row("skill", h->integer("own_skill")) : nullptr;
  const int star = row ? row->integer("star") : 0;
  const float exp = feed(call, hero->skill_exp(), "");
  hero = cardById(me, cardId);
  hero->set_skill_exp(exp);
  hero->set_skill_level(GameRules::skillLevelByExp(exp, star));
  game::m_skills_talent r;
  r.set_level(hero->skill_level());
  r.set_exp(hero->skill_exp());
  call.reply(r);
}

// A skill from its fragments: every fragment of the skill, each as many as it needs, is used up.
void composeSkill(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const int skill = call.integer(reqfield::kSkillType);
  std::vector<const TextTable::Row*> parts;
  // Collects the fragment rows that name this skill as their target. A type that no row names is
  // refused below, so this request cannot hand out an arbitrary item.
  for (const TextTable::Row& r : t.table("partskill").rows())
    if (r.integer("target_skill") == skill) parts.push_back(&r);
  if (parts.empty()) call.refuse(error_code::kBadForm, "no skill of fragments");
  // A skill is made of one of each of its distinct fragments.
  for (const TextTable::Row* p : parts)
    if (Holdings::count(me, p->id()) < 1) call.refuse(error_code::kNotAllowed, "fragments missing");
  // Taking starts only after the loop above has found every fragment, so a missing one is refused
  // before any is used up.
  for (const TextTable::Row* p : parts)
    if (!Holdings::take(me, p->id(), 1)) call.refuse(error_code::kNotAllowed, "fragments missing");
  game::m_skills_create r;
  for (const game::Gift& g : Holdings::give(call.tx(), me, skill, 1)) *r.add_gifts() = g;
  call.reply(r);
}

// ---- equipment ----

// What upgrading a piece from level L costs in silver (single precision, as the client computes it).
int upgradeCost(int id, int level, int star) {
  // Up to level 70 the base cost is 100*L*L + 80*L, and above it L*(5*L*L - 15000). Level 10 gives
  // 10800 and level 80 gives 1360000. Level 0 gives 0.
  const int L = level;
  const float c = L <= 70 ? static_cast<float>(100 * L * L + 80 * L) : static_cast<float>(L) * static_cast<float>(5 * L * L - 15000);
  // Each star above the first adds a quarter of the base cost. At level 10 and star 3 the factor
  // is 0.5, so an id in the 2000s or 4000s costs 5400 and one in the 3000s or 5000s costs 4320.
  // Other ids ignore the star and pay the plain base cost.
  const float k = static_cast<float>(star - 1) * 0.25f;
  switch (id / 1000) {
    case 2:
    case 4: return static_cast<int>(k * c);
    case 3:
    case 5: return static_cast<int>(k * c * 0.8f);
    default: return static_cast<int>(c);
  }
}

// The thousands digit of the type id picks the table that holds the piece. These are the same
// groups that upgradeCost tells apart, so a change to the id ranges has to be made in both.
const char* pieceTable(int id) {
  switch (id / 1000) {
    case 2: return "weapon";
    case 3: return "armor";
    case 4: return "horse";
    case 5: return "ornament";
    default: return "";
  }
}

// Sells the equipment named (none of it worn, each once) for the silver the bag shows.
void sellEquipment(Call& call, const std::vector<std::string>& ids) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  if (ids.empty()) call.refuse(error_code::kBadForm, "nothing sold");
  std::set<std::string> seen;
  // Summed in 64 bits, because the total of many pieces can pass what the 32-bit silver field
  // holds; it is cut to that range only when it is credited.
  int64_t silver = 0;
  for (const std::string& id : ids) {
    const game::Equip* e = nullptr;
    for (const game::Equip& x : me.equips.equips())
      if (x.id() == id) e = &x;
    // A repeated id is refused here, before it could be priced a second time.
    if (!e || !seen.insert(id).second) call.refuse(error_code::kNotOwned, "no such piece");
    if (e->position() != 0) call.refuse(error_code::kNotAllowed, "a worn piece cannot be sold");
    // The price the bag shows: the table's sale price plus what its levels cost, when above 0.
    const TextTable::Row* row = t.row(pieceTable(e->equip_type()), e->equip_type());
    // The level minus one is passed, so a level 1 piece adds nothing to its sale price. A piece
    // with no row or no positive sale price is still removed but brings no silver.
    if (row && row->integer("sale_price") > 0)
      silver += row->integer("sale_price") + upgradeCost(e->equip_type(), e->level() - 1, row->integer("star"));
  }
  // Removal waits until all the pieces have been checked and priced, since the loop above reads
  // them from the list that this one shrinks.
  for (const std::string& id : ids)
    if (!Holdings::removeEquip(me, id)) call.refuse(error_code::kNotOwned, "no such piece");
  me.profile.set_silver(static_cast<int32_t>(std::min<int64_t>(INT32_MAX, me.profile.silver() + silver)));
}

void sellEquips(Call& call) {
  sellEquipment(call, call.list(reqfield::kEquips));
  game::m_equips_sold r;
  r.set_ok(1);
  call.reply(r);
}

void sellOneEquip(Call& call) {
  // A sale of one piece goes through the same checks and pricing as the list sale; only the source
  // of the id and the reply type differ.
  sellEquipment(call, {call.arg(0)});
  game::m_equips_destroy r;
  r.set_ok(1);
  call.reply(r);
}

// ---- heroes ----

void removeCard(Player& me, const std::string& id) {
  auto* cards = me.cards.mutable_cards();
  for (int i = 0; i < cards->size(); ++i)
    if (cards->Get(i).id() == id) {
      // Deleting shifts the later entries down and shortens the list, so the loop ends at once. An
      // id that is not found leaves the list as it was.
      cards->DeleteSubrange(i, 1);
      return;
    }
}

// Moves part of one hero's experience to another and deletes the giver. With a rune value of 80, a
// target at 1000 experience and a giver at 500 end as one hero with 1400. All checks on the heroes
// and the rune type come before the rune is taken.
void inherit(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const std::string consumedId = call.arg(0);
  const std::string targetId = call.text(reqfield::kCardId);
  const int rune = call.integer(reqfield::kPropType);
  game::Card* consumed = cardById(me, consumedId);
  game::Card* target = cardById(me, targetId);
  if (!consumed || !target) call.refuse(error_code::kNotOwned, "no such hero");
  // Without this check the same card would be raised and then deleted at the end.
  if (consumed == target) call.refuse(error_code::kBadForm, "a hero cannot inherit from itself");
  if (consumed->position() > 0) call.refuse(error_code::kNotAllowed, "a line-up hero cannot be given up");
  // The cap is three times the player's level, counted as at least 1: a level 20 player can raise
  // heroes to 60. A target already there is refused, so neither rune nor giver is spent for no
  // level.
  const int cap = 3 * std::max(1, me.profile.level());
  if (target->level() >= cap) call.refuse(error_code::kNotAllowed, "the hero is at the level cap");
  // The type comes from the request, so it is limited to the two runes before Holdings::take can
  // consume it.
  if (rune != 6068 && rune != 6069) call.refuse(error_code::kBadForm, "not an inheritance rune");
  const TextTable::Row* runeRow = t.row("consumables", rune);
  if (!Holdings::take(me, rune, 1)) call.refuse(error_code::kNotOwned, "no rune");
  // The rune's transfer rate is its table value / 100.
  const double rate = runeRow ? runeRow->integer("value") / 100.0 : 0.0;
  const int64_t projected =
      static_cast<int64_t>(static_cast<double>(target->exp()) + static_cast<double>(consumed->exp()) * rate);
  // The sum is made in 64 bits and cut to INT32_MAX because the stored experience is an int.
  const int exp = static_cast<int>(std::min<int64_t>(projected, INT32_MAX));
  const int level = std::min(cap, Progress::heroLevelByExp(t, exp, heroStar(t, target->card_type())));
  // The level never falls, even if the experience table would give a lower one than the hero has.
  // The cap limits the level only; the experience is stored in full.
  const int newLevel = std::max(level, target->level());
  // Each level gained adds 15 potential, so going from 10 to 14 adds 60. This must run before
  // set_level, because the gain is measured against the old level.
  target->set_potential(target->potential() + 15 * (newLevel - target->level()));
  target->set_level(newLevel);
  target->set_exp(exp);
  game::m_cards_destroy r;
  r.set_level(target->level());
  r.set_exp(target->exp());
  removeCard(me, consumedId);
  call.reply(r);
}

// The re-roll proposes changes of the four added attributes: one draw, or the best of ten; with
// gold no attribute falls. The added values never go below 0 and their sum never passes the
// hero's potential. The proposal waits in "reroll.<hero>.<attribute>" until it is accepted.
void reroll(Call& call) {
  Player& me = call.me();
  const std::string id = call.arg(0);
  game::Card* hero = cardById(me, id);
  if (!hero) call.refuse(error_code::kNotOwned, "no such hero");
  const int type = call.integer(reqfield::kType);
  if (type != 0 && type != 1) call.refuse(error_code::kBadForm, "unknown re-roll");
  const bool gold = call.field(reqfield::kUseGold) == "1";
  const int charms = type == 0 ? 5 : 50;
  const int goldCost = gold ? (type == 0 ? 1 : 10) : 0;
  // Both balances are checked before either is charged, so a player short of gold is refused with
  // the charms still in hand.
  if (Holdings::count(me, kRerollCharm) < charms) call.refuse(error_code::kNotOwned, "not enough re-roll charms");
  if (me.profile.gold() < goldCost) call.refuse(error_code::kNoGold, "not enough gold");
  if (!Holdings::take(me, kRerollCharm, charms)) call.refuse(error_code::kNotOwned, "not enough re-roll charms");
  if (!Holdings::take(me, Holdings::kGold, goldCost)) call.refuse(error_code::kNoGold, "not enough gold");

  // The serial is part of the seed and is stored with the player, so each re-roll draws from a
  // different seed text. The same player, hero and serial give the same draws.
  const int64_t serial = me.value("reroll.count") + 1;
  me.setValue("reroll.count", serial);
  BattleRandom rng(Battles::seedOf(me.id + "/reroll/" + id + "/" + std::to_string(serial)));
  const int adds[4] = {hero->blood(), hero->attack(), hero->defense(), hero->force()};
  int best[4] = {0, 0, 0, 0};
  int bestSum = INT32_MIN;
  for (int draw = 0; draw < (type == 0 ? 1 : 10); ++draw) {
    int d[4];
    int total = 0;
    for (int k = 0; k < 4; ++k) {
      const int low = gold ? 0 : -5;
      // Without gold a change lies between -5 and 10, with gold between 0 and 10. The next line
      // stops a fall at the value already added: an attribute with 2 added can lose at most 2.
      d[k] = low + static_cast<int>(rng.below(static_cast<uint32_t>(11 - low)));
      d[k] = std::max(d[k], -adds[k]);
      total += adds[k] + d[k];
    }
    // Trim the rises until the potential holds them.
    for (int k = 3; k >= 0 && total > hero->potential(); --k) {
      const int cut = std::min(std::max(0, d[k]), total - hero->potential());
      d[k] -= cut;
      total -= cut;
    }
    const int sum = d[0] + d[1] + d[2] + d[3];
    // A draw still above the potential after trimming is dropped, and if none fits the proposal
    // stays at four zeros. Of equal sums the earliest draw wins. A negative sum can win too, since
    // bestSum starts at the lowest int.
    if (total <= hero->potential() && sum > bestSum) {
      bestSum = sum;
      std::copy(d, d + 4, best);
    }
  }
  const std::string key = "reroll." + id + ".";
  me.setValue(key + "blood", best[0]);
  me.setValue(key + "attack", best[1]);
  me.setValue(key + "defense", best[2]);
  me.setValue(key + "force", best[3]);
  // The flag marks a waiting proposal, which the four changes cannot do themselves because all of
  // them may be 0. A later re-roll of the same hero overwrites the proposal.
  me.setValue(key + "open", 1);
  game::m_cards_update r;
  r.set_blood(best[0]);
  r.set_attack(best[1]);
  r.set_defense(best[2]);
  r.set_force(best[3]);
  call.reply(r);
}

void applyReroll(Call& call) {
  Player& me = call.me();
  const std::string id = call.arg(0);
  game::Card* hero = cardById(me, id);
  if (!hero) call.refuse(error_code::kNotOwned, "no such hero");
  const std::string key = "reroll." + id + ".";
  if (me.value(key + "open") == 0) call.refuse(error_code::kNothingToClaim, "no re-roll to accept");
  // The stored values are changes, not results, so they are added to what the hero has now.
  hero->set_blood(hero->blood() + static_cast<int>(me.value(key + "blood")));
  hero->set_attack(hero->attack() + static_cast<int>(me.value(key + "attack")));
  hero->set_defense(hero->defense() + static_cast<int>(me.value(key + "defense")));
  hero->set_force(hero->force() + static_cast<int>(me.value(key + "force")));
  // The keys must match those that reroll writes. Erasing "open" along with the changes means a
  // proposal can be accepted only once.
  for (const char* k : {"blood", "attack", "defense", "force", "open"}) me.eraseValue(key + k);
  game::m_cards_apply_change r;
  r.set_ok(1);
  call.reply(r);
}


// Souls to awaken a hero of a star from a stage (0-9).
int awakenCost(int star, int stage) {
  static const int table[5][10] = {
      {6, 15, 30, 45, 60, 75, 90, 105, 120, 135},     {15, 35, 45, 60, 75, 90, 105, 120, 135, 150},
      {30, 45, 60, 75, 90, 105, 120, 135, 150, 165},  {45, 60, 75, 90, 105, 120, 135, 150, 165, 180},
      {75, 90, 105, 120, 135, 150, 165, 180, 195, 210},
  };
  // Rows stand for stars 2 to 6 and columns for the stage before awakening: star 3 at stage 2
  // costs 45. Outside the table the result is 0, which souls treats as a refusal and not as a free
  // awakening.
  if (star < 2 || star > 6 || stage < 0 || stage > 9) return 0;
  return table[star - 2][stage];
}

// Potential gained on reaching a stage, so it takes the stage after the awakening: going from 2 to
// 3 gives 100. Entry 0 only keeps the index equal to the stage.
int awakenPotential(int stage) {
  static const int bonus[] = {0, 25, 50, 100, 200, 400, 800, 1600, 3200, 6400, 112775};
  return stage >= 1 && stage <= 10 ? bonus[stage] : 0;
}

void spendSouls(Player& me, const std::string& stackId, int n) {
  auto* ghosts = me.ghosts.mutable_card_ghosts();
  for (int i = 0; i < ghosts->size(); ++i) {
    if (ghosts->Get(i).id() != stackId) continue;
    game::CardGhost* g = ghosts->Mutable(i);
    g->set_num(g->num() - n);
    // A used-up stack is deleted, so no stack stays behind with 0 souls. The caller has already
    // checked that it holds at least n.
    if (g->num() <= 0) ghosts->DeleteSubrange(i, 1);
    return;
  }
}

// Type "1" awakens an owned hero and type "0" recruits one, both paid from the stack named in the
// path. The hero type always comes from the stack, and a request naming another hero is refused.
void souls(Call& call) {
  Player& me = call.me();
  const StaticTables& t = call.tables();
  const std::string stackId = call.arg(0);
  game::CardGhost* stack = ghostById(me, stackId);
  if (!stack) call.refuse(error_code::kNotOwned, "no such soul stack");
  const int heroType = stack->card_type();
  const int star = heroStar(t, heroType);
  const int have = stack->num();
  game::m_card_ghosts_destroy r;
  if (call.field(reqfield::kType) == "1") {
    game::Card* hero = cardById(me, call.text(reqfield::kCardId));
    if (!hero || hero->card_type() != heroType) call.refuse(error_code::kNotOwned, "no such hero of these souls");
    if (hero->stage() < 0 || hero->stage() > 9) call.refuse(error_code::kNotAllowed, "the hero cannot awaken further");
    const int need = awakenCost(star, hero->stage());
    if (need <= 0 || have < need) call.refuse(error_code::kNotAllowed, "not enough souls");
    // The stage goes up first because awakenPotential expects the new one, while the cost above
    // was read from the old one.
    hero->set_stage(hero->stage() + 1);
    Renown::count(me, Renown::kAwakenings);
    hero->set_potential(hero->potential() + awakenPotential(hero->stage()));
    r.set_id(hero->id());
    r.set_level(hero->level());
    spendSouls(me, stackId, need);
  } else if (call.field(reqfield::kType) == "0") {
    if (call.integer(reqfield::kCardType) != heroType) call.refuse(error_code::kBadForm, "card_type is not the souls' hero");
    // Recruiting is only for a hero type the player does not have; for an owned one the souls go
    // to awakening.
    for (const game::Card& c : me.cards.cards())
      if (c.card_type() == heroType) call.refuse(error_code::kNotAllowed, "that hero is already owned");
    const int need = Holdings::soulsToRecruit(star);
    if (need <= 0 || have < need) call.refuse(error_code::kNotAllowed, "not enough souls");
    game::Card* c = &Holdings::addHero(call.tx(), me, heroType);
    r.set_id(c->id());
    r.set_level(1);
    // The souls are spent last, by stack id. The stack may be deleted here, so its pointer must
    // not be used afterwards.
    spendSouls(me, stackId, need);
  } else {
    call.refuse(error_code::kBadForm, "unknown soul use");
  }
  call.reply(r);
}

}  // namespace

// Some paths carry two requests told apart by the method: on kCardsId, DELETE is inheritance and
// PUT the re-roll. On kEquipsId this family answers only DELETE, as PUT belongs to addEquipFamily.
void addHeroFamily(Router& router) {
  router.game("PUT", reqpath::kSkillsId, 401, feedSkill);
  router.game("POST", reqpath::kSkillsTalent, 403, feedOwnSkill);
  router.game("POST", reqpath::kSkills, 402, composeSkill);
  router.game("POST", reqpath::kEquipsSold, 303, sellEquips);
  router.game("DELETE", reqpath::kEquipsId, 302, sellOneEquip);
  router.game("DELETE", reqpath::kCardsId, 501, inherit);
  router.game("PUT", reqpath::kCardsId, 502, reroll);
  router.game("POST", reqpath::kCardsIdApplyChange, 504, applyReroll);
  router.game("DELETE", reqpath::kCardGhostsId, 503, souls);
}

}  // namespace zyn_server
