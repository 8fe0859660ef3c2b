#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ReportReplay.h"
#include "tools/server/Battles.h"
#include "tools/server/StaticTables.h"
#include "tools/server/sim/BattleSimulator.h"
#include "tools/server/sim/FighterBuilder.h"
#include "tools/server/sim/SimTables.h"

namespace sim_test {
namespace {

using zyn_server::BattleSide;
using zyn_server::BattleSimulator;
using zyn_server::Fighter;
using zyn_server::FighterBuilder;
using zyn_server::SimTables;

class BattleSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    zyn_server::StaticTables shipped;
    std::string error;
    ASSERT_TRUE(shipped.load(std::string(src) + "/res-src", error)) << error;
    tables = zyn_server::Battles::tablesOf(shipped);
    ASSERT_FALSE(tables.heroes().empty());
  }

  // A player's line-up of the given heroes at one level, each wearing one piece of every kind.
  BattleSide heroes(std::vector<int> ids, int level, int renown = 10) const {
    FighterBuilder builder(tables);
    BattleSide side{"player", renown, {}};
    for (size_t i = 0; i < ids.size(); ++i) {
      FighterBuilder::HeroCard h;
      h.cardType = ids[i];
      h.level = level;
      const int piece = static_cast<int>(i % 9) + 1;
      h.worn = {{2000 + piece, level}, {3000 + piece, level}, {4000 + piece, level}, {5000 + piece, level}};
      side.fighters.push_back(builder.hero(h, ids, {}));
    }
    return side;
  }
  BattleSide npcs(std::vector<int> ids, int level, int renown = 0) const {
    FighterBuilder builder(tables);
    BattleSide side{"stage", renown, {}};
    for (int id : ids) side.fighters.push_back(builder.npc(id, level));
    return side;
  }

  SimTables tables;
};

TEST_F(BattleSimulatorTest, ReportsReplayCleanlyAndEveryGradeOccurs) {
  const BattleSimulator sim(tables);
  struct Matchup {
    const char* name;
    BattleSide attack, defense;
  };
  const std::vector<Matchup> matchups = {
      {"new player on the first stage", heroes({28, 97, 168}, 1), npcs({8001}, 1)},
      {"new player on a late stage", heroes({28, 97, 168}, 1), npcs({8009, 8010, 8001}, 25)},
      {"full line-ups, even", heroes({28, 97, 168, 244, 1, 3, 6, 9}, 20), heroes({42, 43, 45, 50, 55, 60, 120, 200}, 20)},
      {"eight against eight fighters", heroes({28, 97, 168, 244, 1, 3, 6, 9}, 30), npcs({8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008}, 29)},
      {"one hero against a crowd", heroes({12}, 10), npcs({8004, 8005, 8006, 8007, 8008}, 12)},
      {"higher renown strikes first", heroes({1, 3}, 5, 1), heroes({6, 9}, 5, 50)},
      {"nobody to fight", heroes({28}, 1), npcs({}, 1)},
      {"no heroes", heroes({}, 1), npcs({8001}, 1)},
      {"more than eight", heroes({28, 97, 168, 244, 1, 3, 6, 9, 12, 41}, 10), npcs({8001, 8002}, 10)},
  };
  std::set<int> grades;
  for (const Matchup& m : matchups) {
    for (uint64_t seed = 1; seed <= 150; ++seed) {
      const game::Battle b = sim.fight(m.attack, m.defense, seed);
      const std::string problem = replayProblem(b, tables);
      ASSERT_EQ(problem, "") << m.name << ", seed " << seed;
      grades.insert(b.rank());
    }
  }
  EXPECT_EQ(grades, (std::set<int>{-3, -2, -1, 1, 2, 3}));
}

TEST_F(BattleSimulatorTest, ReportKeepsTheSidesAsTheyBegan) {
  const BattleSimulator sim(tables);
  const BattleSide attack = heroes({28, 97, 168, 244, 1, 3, 6, 9, 12}, 10, 33);
  const game::Battle b = sim.fight(attack, npcs({8003, 8004}, 8), 5);
  const game::BattleReport& r = b.report();
  EXPECT_EQ(r.attack().name(), "player");
  EXPECT_EQ(r.attack().renown(), 33);
  ASSERT_EQ(r.attack().soldiers_size(), 8);  // the ninth hero stays out
  for (int k = 0; k < 8; ++k) {
    const game::BattleSoldier& s = r.attack().soldiers(k);
    const Fighter& f = attack.fighters[static_cast<size_t>(k)];
    EXPECT_EQ(s.card_type(), f.cardType);
    EXPECT_EQ(s.blood(), f.life);
    EXPECT_EQ(s.force(), f.force);
    ASSERT_EQ(s.skills_size(), static_cast<int>(f.skills.size()));
  }
  EXPECT_EQ(r.defense().soldiers(1).position(), 3);
  EXPECT_EQ(r.defense().soldiers(1).card_type(), 8004);
}

TEST_F(BattleSimulatorTest, OneSeedOneFight) {
  const BattleSimulator sim(tables);
  const BattleSide a = heroes({28, 97, 168, 244}, 15), d = heroes({42, 43, 45, 50}, 15);
  EXPECT_EQ(sim.fight(a, d, 99).SerializeAsString(), sim.fight(a, d, 99).SerializeAsString());
  std::set<std::string> distinct;
  for (uint64_t seed = 1; seed <= 20; ++seed) distinct.insert(sim.fight(a, d, seed).SerializeAsString());
  EXPECT_GT(distinct.size(), 10u);
}

TEST_F(BattleSimulatorTest, ADuelGoesToTheStrongerSideAndATieToTheDefender) {
  const BattleSimulator sim(tables);
  // One fighter a side that hits for exactly 1 (no attack, no force, no skill): both stand after
  // the two rounds, each one 2 points down, and the duel weighs what is left.
  auto side = [](const char* name, int life) {
    Fighter f;
    f.cardType = 28;
    f.life = life;
    return BattleSide{name, 10, {f}};
  };
  struct Case {
    const char* what;
    int attackerLife, defenderLife, rank;
  } cases[] = {
      {"a tie", 1000, 1000, -1},
      {"the attacker a point ahead", 1001, 1000, 1},
      {"the defender a point ahead", 1000, 1001, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      const game::Battle b = sim.fight(side("attacker", c.attackerLife), side("defender", c.defenderLife), seed);
      ASSERT_EQ(b.report().rounds_size(), 2);
      EXPECT_EQ(b.rank(), c.rank) << "seed " << seed;
    }
  }
}

TEST_F(BattleSimulatorTest, FirstStrikeFollowsRenown) {
  const BattleSimulator sim(tables);
  auto firstActor = [&](int ownRenown, int enemyRenown) {
    return sim.fight(heroes({1, 3}, 5, ownRenown), heroes({6, 9}, 5, enemyRenown), 3).report().rounds(0).events(0).position();
  };
  EXPECT_EQ(firstActor(10, 10) % 2, 0);  // equal renown: the challenger
  EXPECT_EQ(firstActor(10, 11) % 2, 1);
  EXPECT_EQ(firstActor(12, 11) % 2, 0);
}

TEST_F(BattleSimulatorTest, AssaultHitsTheBossWithoutLives) {
  const BattleSimulator sim(tables);
  const auto a = sim.assault(heroes({28, 97, 168}, 10), 200, 2, 11);
  ASSERT_EQ(a.round.events_size(), 6);
  int64_t total = 0;
  for (const game::BattleEvent& e : a.round.events()) {
    EXPECT_EQ(e.position() % 2, 0);
    ASSERT_GE(e.fights_size(), 1);
    for (const game::BattleFight& f : e.fights()) {
      EXPECT_EQ(f.position() % 2, 1);
      EXPECT_LE(f.position(), 5);
      EXPECT_FALSE(f.has_blood());
      total += f.damage();
    }
  }
  EXPECT_EQ(total, a.damage);
  EXPECT_GT(a.damage, 0);
  EXPECT_EQ(sim.assault(heroes({}, 1), 200, 2, 11).round.events_size(), 0);
}

// Hero 28 at level 3: A0 = 277 + 2*10 = 297, D0 = 150 + 2*6.25 = 162.5, H0 = 1850 + 2*62.5 = 1975,
// P0 = 230 + 2*7.5 = 245. Its fate 1 (attack +10 %) needs hero 97 in the line-up.
TEST_F(BattleSimulatorTest, HeroAttributesFollowTheCardFormula) {
  FighterBuilder builder(tables);
  FighterBuilder::HeroCard h;
  h.cardType = 28;
  h.level = 3;
  EXPECT_EQ(builder.attributes(h, {28}).attack, 297);
  EXPECT_EQ(builder.attributes(h, {28}).defence, 163);  // 162.5 rounds up
  EXPECT_EQ(builder.attributes(h, {28, 97}).attack, 327);  // + 29.7

  // Weapon 2001 at level 2 adds 40 + 3; skill 1009 (attack +8 %, +0.8 a level) at level 2 adds 8.8 % of A0;
  // horse 4003 at level 1 adds 66 life; points added by the server count before the growth.
  h.worn = {{2001, 2}, {4003, 1}};
  h.learned = {{1009, 2}};
  h.lifeAdd = 10;
  const auto a = builder.attributes(h, {28, 97});
  EXPECT_EQ(a.attack, 396);  // 297 + 29.7 + 43 + 26.136 = 395.836
  EXPECT_EQ(a.life, 2051);   // 1985 + 66
  EXPECT_EQ(a.force, 245);

  // The altar: 100 attack experience is level 1 (+3 attack), 0 is level 0.
  const Fighter f = builder.hero(h, {28, 97}, {100, 0, 0, 0});
  EXPECT_EQ(f.attack, 399);
  EXPECT_EQ(f.defence, a.defence);
  ASSERT_EQ(f.skills.size(), 2u);
  EXPECT_EQ(f.skills[0].id, 1007);  // the hero's own skill comes first
}

}  // namespace
}  // namespace sim_test

namespace sim_test {
namespace {

// The replay check itself notices what a player would see go wrong.
TEST_F(BattleSimulatorTest, ReplayCheckCatchesBrokenReports) {
  const BattleSimulator sim(tables);
  const game::Battle good = sim.fight(heroes({28, 97, 168, 244}, 15), heroes({42, 43, 45, 50}, 15), 4);
  ASSERT_EQ(replayProblem(good, tables), "");
  struct Case {
    const char* name;
    void (*spoil)(game::Battle&);
  };
  const Case cases[] = {
      {"enemy at an even place", [](game::Battle& b) { b.mutable_report()->mutable_defense()->mutable_soldiers(0)->set_position(2); }},
      {"life before a hit", [](game::Battle& b) {
         auto* f = b.mutable_report()->mutable_rounds(0)->mutable_events(0)->mutable_fights(0);
         f->set_blood(f->blood() + 1);
       }},
      {"grade from another round", [](game::Battle& b) { b.set_rank(b.rank() > 0 ? 3 : -3); }},
      {"winner flipped", [](game::Battle& b) { b.set_rank(-b.rank()); }},
      {"missing required field", [](game::Battle& b) { b.mutable_report()->mutable_attack()->clear_name(); }},
  };
  for (const Case& c : cases) {
    game::Battle spoilt = good;
    c.spoil(spoilt);
    EXPECT_NE(replayProblem(spoilt, tables), "") << c.name;
  }
}

}  // namespace
}  // namespace sim_test

namespace sim_test {
namespace {

// A line-up from the player's lists: heroes 1-8 in their order numbers, reserve left out, each with
// what sits at its own positions.
TEST_F(BattleSimulatorTest, LineUpTakesWhatEachHeroWears) {
  game::m_cards_index cards;
  auto card = [&](const char* id, int type, int position, int order) {
    game::Card* c = cards.add_cards();
    c->set_id(id);
    c->set_card_type(type);
    c->set_position(position);
    c->set_orderable(order);
    c->set_level(3);
  };
  card("a", 28, 2, 2);
  card("b", 97, 1, 1);
  card("c", 168, 0, 0);  // reserve
  game::m_equips_index equips;
  game::Equip* e = equips.add_equips();
  e->set_id("w");
  e->set_equip_type(2001);
  e->set_level(2);
  e->set_position(5);  // hero at position 2's weapon
  game::m_skills_index skills;
  game::Skill* s = skills.add_skills();
  s->set_id("s");
  s->set_skill_type(1009);
  s->set_level(2);
  s->set_position(6);  // hero at position 2's first learned slot

  FighterBuilder builder(tables);
  const BattleSide side = builder.lineUp("me", 7, cards, equips, skills, {});
  ASSERT_EQ(side.fighters.size(), 2u);
  EXPECT_EQ(side.fighters[0].cardType, 97);
  EXPECT_EQ(side.fighters[1].cardType, 28);
  EXPECT_EQ(side.fighters[1].attack, 396);  // as in the formula test: weapon, skill and the fate with 97
  ASSERT_EQ(side.fighters[1].skills.size(), 2u);
  EXPECT_EQ(side.fighters[1].skills[1].id, 1009);
  EXPECT_EQ(side.fighters[0].skills.size(), 1u);
}

}  // namespace
}  // namespace sim_test
