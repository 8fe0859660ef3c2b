/*
 * Turns the static tables and a player's stored state into simulator input and runs fights on it.
 * The calls that build or fight make their own SimTables with tablesOf and hold it in a local
 * while the builder or simulator works, so no state is shared between calls. sideOf and npcSide
 * make the sides that fight and assault take; showOf uses the same builder to list the fates a
 * viewer sees. The random seed comes from a text through seedOf.
 */
#include "tools/server/Battles.h"

#include "tools/server/Player.h"
#include "tools/server/StaticTables.h"
#include "tools/server/sim/FighterBuilder.h"
#include "tools/server/sim/SimTables.h"

namespace zyn_server {

namespace {

float real(const TextTable::Row& r, const char* column) { return static_cast<float>(r.number(column)); }

}  // namespace

SimTables Battles::tablesOf(const StaticTables& t) {
  SimTables built;
  SimTables* out = &built;
  for (const TextTable::Row& r : t.table("hero").rows()) {
    SimTables::HeroRow h;
    h.id = r.id();
    h.star = r.integer("star");
    h.country = r.integer("country");
    h.life = r.integer("life");
    h.power = r.integer("power");
    h.attack = r.integer("attack");
    h.defence = r.integer("defence");
    h.lifeGrowth = real(r, "life_growth");
    h.powerGrowth = real(r, "power_growth");
    h.attackGrowth = real(r, "attack_growth");
    h.defenceGrowth = real(r, "defence_growth");
    h.ownSkill = r.integer("own_skill");
    out->addHero(h);
  }
  for (const TextTable::Row& r : t.table("skill").rows()) {
    SimTables::SkillRow s;
    s.id = r.id();
    s.star = r.integer("star");
    s.effectType = r.integer("effect_type");
    s.baseValue = real(r, "base_value");
    s.growth = real(r, "growth_per_level");
    out->addSkill(s);
  }
  // The four tables have the same columns and go into one set of pieces; nothing in a PieceRow
  // records which table it came from.
  for (const char* kind : {"weapon", "armor", "horse", "ornament"}) {
    for (const TextTable::Row& r : t.table(kind).rows()) {
      SimTables::PieceRow p;
      p.id = r.id();
      p.star = r.integer("star");
      p.baseValue = real(r, "base_value");
      p.growth = real(r, "growth_per_level");
      p.salePrice = r.integer("sale_price");
      out->addPiece(p);
    }
  }
  for (const TextTable::Row& r : t.table("fate").rows()) {
    SimTables::FateRow f;
    f.id = r.id();
    f.hero = r.integer("hero");
    f.kind = r.integer("kind");
    f.attribute = r.integer("attribute");
    f.percent = r.integer("percent");
    f.partners = r.list("partners");
    out->addFate(std::move(f));
  }
  // Only the value is handed over, so the order of the table's rows is what tells the altar levels
  // apart.
  for (const TextTable::Row& r : t.table("altar").rows()) out->addAltarLevel(r.integer("value"));
  return built;
}

BattleSide Battles::sideOf(const Player& p, const StaticTables& tables) {
  const game::m_users_sync& pr = p.profile;
  FighterBuilder::AltarExp altar;
  altar.attack = pr.attack_exp();
  altar.defence = pr.defense_exp();
  altar.life = pr.blood_exp();
  altar.force = pr.force_exp();
  const SimTables sim = tablesOf(tables);
  return FighterBuilder(sim).lineUp(pr.name(), pr.renown(), p.cards, p.equips, p.skills, altar);
}

game::m_users_show Battles::showOf(const Player& p, const StaticTables& tables) {
  const SimTables sim = tablesOf(tables);
  const FighterBuilder builder(sim);
  // The whole line-up is gathered before any hero is worked out, because the fates of one hero are
  // counted against all the card types in it.
  std::vector<int> lineUp;
  for (const game::Card& c : p.cards.cards())
    if (c.position() > 0) lineUp.push_back(c.card_type());
  game::m_users_show r;
  for (const game::Card& c : p.cards.cards()) {
    if (c.position() <= 0) continue;
    *r.add_cards() = c;
    // Each line-up position owns four slots in a row: position 1 has 1 to 4, position 2 has 4 * 2
    // - 3 = 5 to 4 * 2 = 8. Equips and skills are matched to the range separately, and since lo is
    // at least 1, an item at position 0 belongs to no hero.
    const int lo = 4 * c.position() - 3, hi = 4 * c.position();
    for (const game::Equip& e : p.equips.equips())
      if (e.position() >= lo && e.position() <= hi) *r.add_equips() = e;
    for (const game::Skill& s : p.skills.skills())
      if (s.position() >= lo && s.position() <= hi) *r.add_skills() = s;
    std::vector<int> fates;
    builder.attributes(FighterBuilder::cardOf(c, p.equips, p.skills), lineUp, &fates);
    // Added even when no fate counts, so entry i of card_fates belongs to entry i of cards.
    game::CardFate* f = r.add_card_fates();
    for (int id : fates) f->add_fates(id);
  }
  *r.mutable_renowns() = p.renowns.renowns();
  return r;
}

BattleSide Battles::npcSide(const StaticTables& tables, const std::string& name, const std::vector<int>& fighters,
                            int level) {
  const SimTables sim = tablesOf(tables);
  FighterBuilder builder(sim);
  BattleSide side;
  side.name = name;
  // Fighters keep the order of the ids, and an id given twice makes two fighters.
  for (int id : fighters) side.fighters.push_back(builder.npc(id, level));
  return side;
}

game::Battle Battles::fight(const StaticTables& tables, const BattleSide& attack, const BattleSide& defense,
                            const std::string& seedText) {
  const SimTables sim = tablesOf(tables);
  // The same text gives the same seed, so a caller that wants a different roll must change the
  // text, for example with its running count.
  return BattleSimulator(sim).fight(attack, defense, seedOf(seedText));
}

BattleSimulator::Assault Battles::assault(const StaticTables& tables, const BattleSide& attack, int targetDefence,
                                          int passes, const std::string& seedText) {
  const SimTables sim = tablesOf(tables);
  return BattleSimulator(sim).assault(attack, targetDefence, passes, seedOf(seedText));
}

uint64_t Battles::seedOf(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // give another seed for the same text on another platform.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace zyn_server
