#include "tools/server/sim/BattleSimulator.h"

#include <algorithm>

#include "tools/server/sim/BattleRandom.h"
#include "tools/server/sim/SimTables.h"

namespace zyn_server {

namespace {

constexpr int kSingleSkill = 7000, kGroupSkill = 7001;

struct Unit {
  const Fighter* fighter = nullptr;
  int position = 0;
  int life = 0;
  int skillId = 0;           // strongest attack skill carried, 0 for none
  int skillStar = 0;
  int skillKind = 0;
  float skillPercent = 0;    // of the attack, per target
  bool alive() const { return life > 0; }
};

// The fighter's strongest attack skill: highest star, then the first carried.
void chooseSkill(Unit& u, const SimTables& tables) {
  for (const Fighter::CarriedSkill& s : u.fighter->skills) {
    const SimTables::SkillRow* row = tables.skill(s.id);
    if (!row || (row->effectType != kSingleSkill && row->effectType != kGroupSkill)) continue;
    if (u.skillId != 0 && row->star <= u.skillStar) continue;
    u.skillId = s.id;
    u.skillStar = row->star;
    u.skillKind = row->effectType;
    const float q = row->baseValue + static_cast<float>(std::max(1, s.level) - 1) * row->growth;
    // A group skill spreads its strength: each target takes two fifths of it.
    u.skillPercent = std::max(1.0f, row->effectType == kGroupSkill ? q * 0.4f : q);
  }
}

std::vector<Unit> unitsOf(const BattleSide& side, int parity, const SimTables& tables) {
  std::vector<Unit> units;
  const size_t n = std::min(side.fighters.size(), BattleSimulator::kMaxFighters);
  for (size_t k = 0; k < n; ++k) {
    Unit u;
    u.fighter = &side.fighters[k];
    u.position = 2 * static_cast<int>(k) + parity;
    u.life = std::max(0, u.fighter->life);
    chooseSkill(u, tables);
    units.push_back(u);
  }
  return units;
}

void writeTeam(const BattleSide& side, const std::vector<Unit>& units, game::BattleTeam* team) {
  team->set_renown(side.renown);
  team->set_name(side.name);
  for (const Unit& u : units) {
    game::BattleSoldier* s = team->add_soldiers();
    s->set_card_type(u.fighter->cardType);
    s->set_position(u.position);
    s->set_blood(u.life);
    s->set_force(std::max(0, u.fighter->force));
    for (const Fighter::CarriedSkill& c : u.fighter->skills) s->add_skills(c.id);
  }
}

bool anyAlive(const std::vector<Unit>& units) {
  return std::any_of(units.begin(), units.end(), [](const Unit& u) { return u.alive(); });
}

int64_t strength(const std::vector<Unit>& units) {
  int64_t total = 0;
  for (const Unit& u : units) {
    if (u.alive()) total += 2 * static_cast<int64_t>(std::max(0, u.fighter->force)) + u.life;
  }
  return total;
}

// The damage of one hit: the attack scaled by the action's percent with a spread of -10 % to +10 %,
// less half the target's defence, never below a tenth of the scaled attack nor below 1. A force of
// f gives an f-in-1000 chance (at most 30 %) of a hit half as strong again.
int hitDamage(const Unit& actor, int targetDefence, float percent, BattleRandom& rng) {
  const double scaled = std::max(0, actor.fighter->attack) * static_cast<double>(percent) / 100.0;
  const double spread = 90.0 + rng.below(21);
  double d = scaled * spread / 100.0 - std::max(0, targetDefence) / 2.0;
  d = std::max(d, scaled / 10.0);
  const uint32_t critChance = static_cast<uint32_t>(std::min(300, std::max(0, actor.fighter->force)));
  if (rng.below(1000) < critChance) d *= 1.5;
  return std::max(1, static_cast<int>(std::min(d, 1.0e9)));
}

// Whether the actor uses its skill this turn: 25 % plus 5 % per star of the skill.
bool usesSkill(const Unit& actor, BattleRandom& rng) {
  if (actor.skillId == 0) return false;
  return rng.below(100) < static_cast<uint32_t>(25 + 5 * std::max(0, actor.skillStar));
}

std::vector<Unit*> living(std::vector<Unit>& units) {
  std::vector<Unit*> out;
  for (Unit& u : units) {
    if (u.alive()) out.push_back(&u);
  }
  return out;
}

// One action of a fighter on the living enemies; lives are lowered as the hits land.
void act(Unit& actor, std::vector<Unit>& enemies, BattleRandom& rng, game::BattleRound* round) {
  std::vector<Unit*> targets = living(enemies);
  if (targets.empty()) return;
  game::BattleEvent* e = round->add_events();
  e->set_position(actor.position);
  float percent = 100.0f;
  if (usesSkill(actor, rng)) {
    e->set_skill_type(actor.skillId);
    percent = actor.skillPercent;
    if (actor.skillKind == kSingleSkill) targets = {targets[rng.below(static_cast<uint32_t>(targets.size()))]};
  } else {
    e->set_skill_type(0);
    targets = {targets[rng.below(static_cast<uint32_t>(targets.size()))]};
  }
  for (Unit* t : targets) {
    const int damage = hitDamage(actor, t->fighter->defence, percent, rng);
    game::BattleFight* f = e->add_fights();
    f->set_position(t->position);
    f->set_blood(t->life);
    f->set_damage(damage);
    t->life = std::max(0, t->life - damage);
  }
}

}  // namespace

game::Battle BattleSimulator::fight(const BattleSide& attack, const BattleSide& defense, uint64_t seed) const {
  BattleRandom rng(seed);
  std::vector<Unit> own = unitsOf(attack, 0, tables_);
  std::vector<Unit> enemy = unitsOf(defense, 1, tables_);

  game::Battle battle;
  game::BattleReport* report = battle.mutable_report();
  writeTeam(attack, own, report->mutable_attack());
  writeTeam(defense, enemy, report->mutable_defense());

  const bool ownFirst = attack.renown >= defense.renown;
  std::vector<Unit>& first = ownFirst ? own : enemy;
  std::vector<Unit>& second = ownFirst ? enemy : own;

  for (int r = 1; r <= 2; ++r) {
    game::BattleRound* round = report->add_rounds();
    const size_t places = std::max(first.size(), second.size());
    for (size_t k = 0; k < places && anyAlive(own) && anyAlive(enemy); ++k) {
      if (k < first.size() && first[k].alive()) act(first[k], second, rng, round);
      if (k < second.size() && second[k].alive() && anyAlive(first)) act(second[k], first, rng, round);
    }
    const bool ownStands = anyAlive(own), enemyStands = anyAlive(enemy);
    if (!ownStands || !enemyStands) {
      const int grade = 4 - r;
      battle.set_rank(ownStands ? grade : -grade);
      return battle;
    }
  }
  // Both sides stand after two rounds: the duel. A tie goes to the defender.
  battle.set_rank(strength(own) > strength(enemy) ? 1 : -1);
  return battle;
}

BattleSimulator::Assault BattleSimulator::assault(const BattleSide& attack, int targetDefence, int passes,
                                                  uint64_t seed) const {
  BattleRandom rng(seed);
  std::vector<Unit> own = unitsOf(attack, 0, tables_);
  Assault out;
  for (int p = 0; p < passes; ++p) {
    for (Unit& u : own) {
      if (!u.alive()) continue;
      game::BattleEvent* e = out.round.add_events();
      e->set_position(u.position);
      float percent = 100.0f;
      int targets = 1;
      if (usesSkill(u, rng)) {
        e->set_skill_type(u.skillId);
        percent = u.skillPercent;
        if (u.skillKind == kGroupSkill) targets = static_cast<int>(own.size());
      } else {
        e->set_skill_type(0);
      }
      for (int t = 0; t < targets; ++t) {
        const int damage = hitDamage(u, targetDefence, percent, rng);
        game::BattleFight* f = e->add_fights();
        f->set_position(2 * t + 1);
        f->set_damage(damage);
        out.damage += damage;
      }
    }
  }
  return out;
}

}  // namespace zyn_server
