/*
 * Turns owned hero cards, or just a type and a level, into the Fighter values that a fight takes.
 * For a player, lineUp picks and orders the placed cards, cardOf gathers what belongs to each
 * place, and hero adds the altar bonus and the skills to what attributes works out. The npc path
 * uses none of these and works from the level and the skill table. Nothing here is random or
 * stored between calls: results depend on the arguments and on the SimTables object, which is held
 * by reference and must outlive the builder.
 */
#include "tools/server/sim/FighterBuilder.h"

#include <algorithm>

#include "tools/server/sim/SimTables.h"

namespace zyn_server {

namespace {

// Effect types that raise an attribute by a percentage. The attack skills, 7000 and 7001, add
// nothing to attributes and only matter once the fight runs.
constexpr int kSkillAttack = 7002, kSkillDefence = 7003, kSkillLife = 7004, kSkillPower = 7005;
// The kind tells where a fate's partners are looked for: in the line-up, among the worn pieces or
// among the hero's skills.
constexpr int kFateHeroes = 0, kFateEquip = 1, kFateSkill = 2;
constexpr int kFateLife = 0, kFatePower = 1, kFateAttack = 2, kFateDefence = 3;

// Rounds halves up for values from zero on: 10.4 gives 10 and 10.5 gives 11.
int rounded(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

// Every percentage is taken from the base value (A0, D0, H0, P0) and not from the running total,
// so bonuses add up without compounding and pieces are not scaled. With A0 = 200, a weapon of 50,
// a 10 % skill and a 15 % fate, attack is 200 + 50 + 20 + 30 = 300.
FighterBuilder::Attributes FighterBuilder::attributes(const HeroCard& h, const std::vector<int>& lineUp,
                                                     std::vector<int>* fulfilled) const {
  // Single precision throughout, as the client computes it.
  const SimTables::HeroRow* row = tables_.hero(h.cardType);
  // Level 1 has no growth. Base 100, 5 added points and a growth of 2.5 give 105 + 25 = 130 at
  // level 11.
  const float L = static_cast<float>(h.level - 1);
  auto grown = [&](int base, int add, float growth) { return static_cast<float>(base + add) + L * growth; };
  // A hero without a table row keeps its added points as the base, with no growth; pieces, learned
  // skills and fates still apply to it.
  const float A0 = row ? grown(row->attack, h.attackAdd, row->attackGrowth) : static_cast<float>(h.attackAdd);
  const float D0 = row ? grown(row->defence, h.defenceAdd, row->defenceGrowth) : static_cast<float>(h.defenceAdd);
  const float H0 = row ? grown(row->life, h.lifeAdd, row->lifeGrowth) : static_cast<float>(h.lifeAdd);
  const float P0 = row ? grown(row->power, h.forceAdd, row->powerGrowth) : static_cast<float>(h.forceAdd);

  float attack = A0, defence = D0, life = H0, power = P0;
  for (const WornPiece& w : h.worn) {
    const SimTables::PieceRow* p = tables_.piece(w.id);
    if (!p) continue;
    const float v = p->baseValue + p->growth * static_cast<float>(w.level - 1);
    // The thousands of the identifier name the kind of piece: 2003 / 1000 is 2, a weapon.
    switch (w.id / 1000) {
      case 2: attack += v; break;
      case 3: defence += v; break;
      case 4: life += v; break;
      case 5: power += v; break;
      default: break;
    }
  }

  // The hero's own skill and the learned ones count alike, both for the bonuses here and for the
  // skill fates further down.
  std::vector<Fighter::CarriedSkill> slots;
  if (row && row->ownSkill > 0) slots.push_back({row->ownSkill, h.skillLevel});
  for (const auto& s : h.learned) slots.push_back(s);
  for (const auto& s : slots) {
    const SimTables::SkillRow* rec = tables_.skill(s.id);
    if (!rec) continue;
    // The result is in percent: a base value of 10 with a growth of 2 gives 14 at level 3.
    const float q = rec->baseValue + static_cast<float>(s.level - 1) * rec->growth;
    switch (rec->effectType) {
      case kSkillAttack: attack += A0 * q * 0.01f; break;
      case kSkillDefence: defence += D0 * q * 0.01f; break;
      case kSkillLife: life += H0 * q * 0.01f; break;
      case kSkillPower: power += P0 * q * 0.01f; break;
      default: break;
    }
  }

  // Only the first six fates of a hero count.
  const auto fates = tables_.fatesOf(h.cardType);
  // The limit counts rows in table order, met or not, so a seventh fate stays out even when an
  // earlier one fails.
  for (size_t i = 0; i < fates.size() && i < 6; ++i) {
    const SimTables::FateRow& f = *fates[i];
    // front() needs a partner, and all_of over an empty list would be true, which would grant the
    // fate for nothing.
    if (f.partners.empty()) continue;
    const int first = f.partners.front();
    bool met = false;
    switch (f.kind) {
      case kFateHeroes:
        // Every partner must stand in the line-up; the other two kinds look at the first partner
        // only.
        met = std::all_of(f.partners.begin(), f.partners.end(), [&](int id) {
          return std::find(lineUp.begin(), lineUp.end(), id) != lineUp.end();
        });
        break;
      case kFateEquip:
        met = std::any_of(h.worn.begin(), h.worn.end(), [&](const WornPiece& w) { return w.id == first; });
        break;
      case kFateSkill:
        met = std::any_of(slots.begin(), slots.end(), [&](const Fighter::CarriedSkill& s) { return s.id == first; });
        break;
      default: break;
    }
    if (!met) continue;
    // Identifiers are appended in table order, and the caller's list is not cleared first.
    if (fulfilled) fulfilled->push_back(f.id);
    const float pct = static_cast<float>(f.percent) * 0.01f;
    switch (f.attribute) {
      case kFateLife: life += H0 * pct; break;
      case kFatePower: power += P0 * pct; break;
      case kFateAttack: attack += A0 * pct; break;
      case kFateDefence: defence += D0 * pct; break;
      default: break;
    }
  }
  // Rounding happens once, at the end, so fractions from several bonuses can add up to a point.
  // The values follow the field order of Attributes: life, force, attack, defence.
  return {rounded(life), rounded(power), rounded(attack), rounded(defence)};
}

Fighter FighterBuilder::hero(const HeroCard& h, const std::vector<int>& lineUp, const AltarExp& altar) const {
  const Attributes a = attributes(h, lineUp);
  Fighter f;
  f.cardType = h.cardType;
  // The altar comes after the percentages and is not scaled by them. altarLevel gives -1 for
  // negative experience, which max turns into no bonus; level 4 adds 12 attack, 8 defence, 24 life
  // and 32 force.
  f.attack = a.attack + 3 * std::max(0, tables_.altarLevel(altar.attack));
  f.defence = a.defence + 2 * std::max(0, tables_.altarLevel(altar.defence));
  f.life = a.life + 6 * std::max(0, tables_.altarLevel(altar.life));
  f.force = a.force + 8 * std::max(0, tables_.altarLevel(altar.force));
  // The own skill goes first because the simulator keeps the first carried among attack skills of
  // equal star.
  if (const SimTables::HeroRow* row = tables_.hero(h.cardType); row && row->ownSkill > 0)
    f.skills.push_back({row->ownSkill, h.skillLevel});
  for (const auto& s : h.learned) f.skills.push_back(s);
  return f;
}

BattleSide FighterBuilder::lineUp(const std::string& name, int renown, const game::m_cards_index& cards,
                                  const game::m_equips_index& equips, const game::m_skills_index& skills,
                                  const AltarExp& altar) const {
  std::vector<const game::Card*> heroes;
  for (const game::Card& c : cards.cards()) {
    if (c.position() >= 1 && c.position() <= 8) heroes.push_back(&c);
  }
  // The rank in this order, not position(), decides the place in the fight. The stable sort keeps
  // cards with equal order numbers as they were listed.
  std::stable_sort(heroes.begin(), heroes.end(),
                   [](const game::Card* a, const game::Card* b) { return a->orderable() < b->orderable(); });
  std::vector<int> types;
  // All types are collected before any hero is built, since a fate may need a partner that comes
  // later in the order.
  for (const game::Card* c : heroes) types.push_back(c->card_type());

  BattleSide side;
  side.name = name;
  side.renown = renown;
  for (const game::Card* c : heroes) {
    side.fighters.push_back(hero(cardOf(*c, equips, skills), types, altar));
  }
  return side;
}

FighterBuilder::HeroCard FighterBuilder::cardOf(const game::Card& c, const game::m_equips_index& equips,
                                                const game::m_skills_index& skills) {
  const int p = c.position();
  HeroCard h;
  h.cardType = c.card_type();
  h.level = c.level();
  h.attackAdd = c.attack();
  h.defenceAdd = c.defense();
  h.lifeAdd = c.blood();
  h.forceAdd = c.force();
  h.skillLevel = c.skill_level();
  for (const game::Equip& e : equips.equips()) {
    // Each place owns four consecutive numbers: place 2 takes pieces 5 to 8 and, below, skills 6
    // to 8.
    if (e.position() >= 4 * p - 3 && e.position() <= 4 * p) h.worn.push_back({e.equip_type(), e.level()});
  }
  // Learned skills in slot order.
  for (int slot = 4 * p - 2; slot <= 4 * p; ++slot) {
    // Searching the whole list once per slot gives slot order however the list is sorted.
    for (const game::Skill& s : skills.skills()) {
      if (s.position() == slot) h.learned.push_back({s.skill_type(), s.level()});
    }
  }
  return h;
}

Fighter FighterBuilder::npc(int cardType, int level) const {
  // Non-player fighters have no table of their own: they grow with the level, and each identifier
  // leans a little toward life or attack so that the fighters of a stage differ.
  const int lvl = std::max(1, level);
  // A higher lean trades attack for life. Type 8003 at level 10 leans 3: life 450 + 850 + 300 =
  // 1600, attack 100 + 120 + 10 = 230.
  const int lean = cardType % 5;  // 0..4
  Fighter f;
  f.cardType = cardType;
  f.life = 450 + 85 * lvl + 10 * lean * lvl;
  f.attack = 100 + 12 * lvl + (4 - lean) * lvl;
  f.defence = 50 + 7 * lvl;
  f.force = 90 + 9 * lvl;
  // From level 5 on a fighter carries one of the attack skills of the table, stronger with the level.
  if (lvl >= 5) {
    std::vector<int> active;
    // The map runs in ascending identifier order, so one type draws the same skill as long as the
    // table is unchanged.
    for (const auto& entry : tables_.skills()) {
      const int kind = entry.second.effectType;
      if (kind == 7000 || kind == 7001) active.push_back(entry.first);
    }
    // An empty list would make the modulo below divide by zero. The skill level is 1 for levels 5
    // to 9, 2 from level 10, and so on.
    if (!active.empty())
      f.skills.push_back({active[static_cast<size_t>(cardType) % active.size()], 1 + (lvl - 5) / 5});
  }
  return f;
}

}  // namespace zyn_server
