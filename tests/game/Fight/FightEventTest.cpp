/*
 * Plays built battle reports through the battle scene and checks, at chosen moments, the cards,
 * the effects played and the events announced. A test builds a report, creates a Recorder before
 * the scene is pushed so that no event is missed, steps to round 1, looks at the scene between two
 * events, and lets playToEnd() run until the scene has popped itself. The waits are built from the
 * scene's event times with a small margin before or after a step, so a change of timing there
 * moves what these checks see. The last part checks that effects turn round when an enemy acts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FightFixture.h"
#include "engine/anim/Armature.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/FightItemEnemy.h"

namespace {

using fight_test::FightFixture;
using fight_test::Recorder;
using fight_test::ReportBuilder;

class FightEventTest : public FightFixture {
 protected:
  // Pushes the fight and steps to the frame in which round 1's first event begins.
  FightScene* startRound(const ReportBuilder& report, int rank = 3) {
    FightScene* scene = push(report.battle(rank));
    // The limit is 60 * 30 frames, 30 s of play. EXPECT is used because ASSERT returns without a
    // value, which a function returning a pointer can't do; a timeout is reported and the test
    // goes on.
    EXPECT_TRUE(harness.runUntil([scene] { return scene->getState() == FightScene::kStateRound1; }, 60 * 30));
    return scene;
  }
  bool played(const std::string& armature) const {
    // Searches what the driver has recorded since its last clear, so an effect that is already
    // over still counts.
    for (const engine::ArmaturePlayRecord& r : driver.armatureMovements())
      if (r.armature == armature) return true;
    return false;
  }
};

TEST_F(FightEventTest, ANormalAttackShowsOnlyItsFirstHit) {
  ReportBuilder report;
  report.soldier(28, 0, 1000).soldier(8001, 1, 900).soldier(8001, 3, 900).soldier(8001, 5, 900);
  report.event(0, 0, {{1, 900, 300}, {3, 900, 300}, {5, 900, 300}}).event(1, 0, {{0, 1000, 1}});
  Recorder seen;
  FightScene* scene = startRound(report);
  harness.runFor(FightScene::kNormalEventTime - 0.1);
  EXPECT_EQ(scene->getCardByPosition(1)->getHeroHp(), 600);
  EXPECT_EQ(scene->getSoldierByPosition(1)->blood(), 600);
  for (int p : {3, 5}) {
    EXPECT_EQ(scene->getCardByPosition(p)->getHeroHp(), 900);
    // The hits on 3 and 5 are queued on their cards but not played: one entry stays waiting, and
    // both the card and the soldier data keep 900.
    EXPECT_EQ(scene->getCardByPosition(p)->getQueuedHits(), 1u);
    EXPECT_EQ(scene->getSoldierByPosition(p)->blood(), 900);
  }
  // The attacker is back in its place when the next step comes.
  ASSERT_TRUE(harness.runUntil([&seen] { return seen.events.size() == 2; }, 30));
  // This is the frame in which the second event was announced, so the return move has to fit
  // inside the first event's time.
  EXPECT_EQ(scene->getCardByPosition(0)->getPosition(), FightScene::fCardPos[0]);
  playToEnd();
}

TEST_F(FightEventTest, SkillsPickTheirEffectsByStarAndIdentifier) {
  struct Case {
    int skill;
    std::vector<const char*> shown;
    std::vector<const char*> notShown;
    double eventTime;
  };
  // The stars are the second number in the fixture's skill table. 1003, 1013 and 1005 have 3, 2
  // and 1 stars and take the small event time; 1011 and 1009 have 5 and 4 and take the big one.
  // The effect isn't always named after its own skill: 1003 throws fan_small_skill_1012.
  const Case cases[] = {
      {1003, {"fan_small_text_1003", "fan_small_skill_1012", "fan_small_bomb_1003"}, {"fan_small_skill_1003", "fan_wave_white", "fan_wave_green"}, FightScene::kSmallEventTime},
      {1013, {"fan_small_text_1013", "fan_small_skill_1013", "fan_wave_green"}, {"fan_small_bomb_1013"}, FightScene::kSmallEventTime},
      {1005, {"fan_wave_white", "fan_small_skill_1005", "fan_small_bomb_1005"}, {}, FightScene::kSmallEventTime},
      {1011, {"fan_single_text_1011"}, {"fan_small_text_1011", "fan_group_text_1011"}, FightScene::kBigEventTime},
      {1009, {}, {"fan_single_text_1009", "fan_group_text_1009", "fan_small_text_1009"}, FightScene::kBigEventTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    // Lives for one pass of the loop, so the counts start from zero for each case and the listener
    // is free again for the next one.
    Recorder seen;
    ReportBuilder report;
    report.soldier(28, 0, 1000).soldier(8001, 1, 900).event(0, c.skill, {{1, 900, 100}}).event(1, 0, {{0, 1000, 1}});
    startRound(report);
    // Drops what was played before round 1, so the checks below see the effects of the events
    // alone.
    driver.clearArmatureMovements();
    harness.runFor(c.eventTime - 0.05);
    EXPECT_EQ(seen.events.size(), 1u);
    harness.runFor(0.1);
    EXPECT_EQ(seen.events.size(), 2u);  // the next event starts at the event's fixed time
    for (const char* name : c.shown) EXPECT_TRUE(played(name)) << name;
    for (const char* name : c.notShown) EXPECT_FALSE(played(name)) << name;
    playToEnd();
  }
}

TEST_F(FightEventTest, ABigGroupSkillHitsEveryTargetTogether) {
  ReportBuilder report;
  report.soldier(28, 0, 1000).soldier(8001, 1, 900).soldier(8001, 3, 800);
  report.event(0, 1012, {{1, 900, 100}, {3, 800, 100}});
  FightScene* scene = startRound(report);
  // 2.03 s, 0.05 s before the hits are due at 1.89 + 0.19 = 2.08; the 0.1 s further down ends 0.05
  // s after it. Neither target may be ahead of the other.
  harness.runFor(1.89 + 0.19 - 0.05);
  EXPECT_EQ(scene->getCardByPosition(1)->getHeroHp(), 900);
  EXPECT_EQ(scene->getCardByPosition(3)->getHeroHp(), 800);
  harness.runFor(0.1);
  EXPECT_EQ(scene->getCardByPosition(1)->getHeroHp(), 800);
  EXPECT_EQ(scene->getCardByPosition(3)->getHeroHp(), 700);
  playToEnd();
}

TEST_F(FightEventTest, RoundOneTakesTheBossLifeForEnemiesWithoutOne) {
  Recorder seen;
  ReportBuilder report;
  report.soldier(28, 0, 1000).soldier(8001, 1, 900);
  // A life of -1 leaves the field unset. The enemy's card starts with 900, but such a hit counts
  // from 100000000 in round 1. Both hits start from that same number, so the card ends at
  // 100000000 - 5000, not at 100000000 - 10000.
  report.event(0, 0, {{1, -1, 5000}}).event(0, 0, {{1, -1, 5000}}).event(1, 0, {{0, -1, 10}});
  FightScene* scene = startRound(report);
  harness.runFor(3 * FightScene::kNormalEventTime - 0.2);
  EXPECT_FALSE(scene->getCardByPosition(1)->isDead());
  EXPECT_EQ(scene->getCardByPosition(1)->getHeroHp(), 100000000 - 5000);
  EXPECT_TRUE(scene->getCardByPosition(0)->isDead());  // an own target without a life falls at once
  playToEnd();
  EXPECT_EQ(seen.deaths, std::vector<int>{0});  // as the cards show it
}

TEST_F(FightEventTest, AFighterWithoutLifeIsShownDeadBeforeRoundOne) {
  ReportBuilder report;
  report.soldier(28, 0, 1000).soldier(97, 2, 0).soldier(8001, 1, 900).event(0, 0, {{1, 900, 10}});
  FightScene* scene = push(report.battle(3));
  // One frame after the push the card with life 0 still stands; it falls on the way to round 1.
  EXPECT_FALSE(scene->getCardByPosition(2)->isDead());
  ASSERT_TRUE(harness.runUntil([scene] { return scene->getState() == FightScene::kStateRound1; }, 60 * 30));
  EXPECT_TRUE(scene->getCardByPosition(2)->isDead());
  EXPECT_FALSE(scene->getCardByPosition(0)->isDead());
  playToEnd();
}

TEST_F(FightEventTest, PassiveSkillsDelayTheFirstStrike) {
  ReportBuilder report;
  // Three skills are given but two are expected to take time: 1001 and 1003 show a passive text,
  // while 1005 adds nothing to the delay.
  report.soldier(28, 0, 1000, 10, {1001, 1003, 1005}).soldier(8001, 1, 900).event(0, 0, {{1, 900, 10}});
  push(report.battle(3));
  driver.clearArmatureMovements();
  // Taken after push() has already run one frame, which the count therefore misses; the tolerance
  // below has room for it.
  const uint64_t start = harness.framesRun();
  auto* scene = dynamic_cast<FightScene*>(mgr->getCurrentScene());
  ASSERT_TRUE(harness.runUntil([scene] { return scene->getState() == FightScene::kStateRound1; }, 60 * 30));
  // Entry 1 x 0.15 + 1.2 s, two passives 2 x 1.3 s, the first-strike mark 0.5 s.
  EXPECT_NEAR(static_cast<double>(harness.framesRun() - start) / 60, 0.15 + 1.2 + 2.6 + 0.5, 0.05);
  EXPECT_TRUE(played("fan_passive_text_1001"));
  EXPECT_TRUE(played("fan_passive_text_1003"));
  EXPECT_TRUE(played("fan_passive_type_attack"));
  EXPECT_TRUE(played("fan_passive_type_life"));
  EXPECT_TRUE(played("fan_enter_light"));  // a five-star hero
  playToEnd();
}

TEST_F(FightEventTest, AFightEndingOnASmallSkillShowsItsLastFallenFighterBeforeItCloses) {
  // The last event, a small skill (1003, 3 stars), fells the only enemy.
  ReportBuilder report;
  report.soldier(28, 0, 1000).soldier(8001, 1, 300);
  report.event(1, 0, {{0, 1000, 10}}).event(0, 1003, {{1, 300, 300}});
  Recorder seen;
  startRound(report, 1);
  ASSERT_TRUE(harness.runUntil([&seen] { return seen.events.size() == 2; }, 60 * 30));
  // The skill's own steps are over before its hit lands: the scene waits for the hit.
  ASSERT_TRUE(harness.runUntil([this] { return !fightShowing(); }, 60 * 30));
  // The death has to be heard before the scene pops: 300 - 300 = 0 on the last hit of the report.
  EXPECT_EQ(seen.deaths, (std::vector<int>{1}));
  EXPECT_EQ(seen.ends.size(), 1u);
}

TEST_F(FightEventTest, ReportsThatDoNotFitPlayWhatTheyCanAndEnd) {
  struct Case {
    const char* what;
    ReportBuilder report;
    int rank;
    const char* logged;
    // Counts the events announced, including those whose actor has no fighter: the first case has
    // the 2 of duelOfTwo() plus 3 more, so 5.
    size_t events;
  };
  std::vector<Case> cases;
  {
    ReportBuilder r = fight_test::duelOfTwo();
    r.event(7, 0, {{1, 900, 10}}).event(9, 1011, {{0, 1000, 10}}).event(11, 1005, {});
    cases.push_back({"actor outside the teams", r, 3, "no fighter for the actor", 5});
  }
  {
    ReportBuilder r = fight_test::duelOfTwo();
    // Nobody stands at 13 or -2. Such hits are expected to be passed over, and the null text below
    // means that no log line is asked for.
    r.event(0, 0, {{13, 900, 10}, {-2, 5, 5}});
    cases.push_back({"target outside the teams", r, 3, nullptr, 3});
  }
  {
    ReportBuilder r;
    r.soldier(28, 0, 1000).soldier(8001, 1, 900).round();
    cases.push_back({"empty round", r, 3, "round 1 has no events", 0});
  }
  {
    // The fighter that fell in round 1 still acts in round 2.
    ReportBuilder r;
    r.soldier(28, 0, 1000).soldier(8001, 1, 100).soldier(8001, 3, 900);
    r.event(0, 0, {{1, 100, 100}}).round().event(1, 0, {{0, 1000, 5}}).event(3, 0, {{0, 995, 5}});
    cases.push_back({"fallen actor", r, 2, "no fighter for the actor", 3});
  }
  {
    ReportBuilder r;
    // Ten own soldiers at 0, 2 and so on up to 18, for 8 places. The actor at 18 is the tenth, and
    // its event is still announced.
    for (int i = 0; i < 10; ++i) r.soldier(28, 2 * i, 100);
    r.soldier(8001, 1, 100).event(18, 0, {{1, 100, 10}});
    cases.push_back({"more soldiers than slots", r, 3, "only 8 fit the field", 1});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder seen;
    // Two cases look for the same text, so a line left from an earlier case would satisfy a later
    // one.
    harness.log().clear();
    push(c.report.battle(c.rank));
    // playToEnd() gives -1 when the time runs out, so a positive number means that the battle
    // closed by itself.
    EXPECT_GT(playToEnd(), 0);
    EXPECT_EQ(seen.ends.size(), 1u);
    EXPECT_EQ(seen.events.size(), c.events);
    if (c.logged) {
      bool found = false;
      for (const std::string& line : harness.log().lines()) found = found || line.find(c.logged) != std::string::npos;
      EXPECT_TRUE(found) << c.logged;
    }
  }
}

}  // namespace

namespace {

// The first armature of that name anywhere under node (drawing nodes of widgets included).
engine::Armature* findArmature(engine::Node* node, const std::string& name) {
  if (!node) return nullptr;
  if (auto* a = dynamic_cast<engine::Armature*>(node))
    if (a->getArmatureName() == name) return a;
  for (engine::Node* child : node->getChildren())
    if (engine::Armature* a = findArmature(child, name)) return a;
  // A widget's renderer may hang outside its list of children. One whose parent is this node was
  // searched in the loop above, so only the others are followed here.
  if (auto* w = dynamic_cast<engine::Widget*>(node))
    if (w->getRenderer() && w->getRenderer()->getParent() != node) return findArmature(w->getRenderer(), name);
  return nullptr;
}

class FightMirrorTest : public fight_test::FightFixture {};

TEST_F(FightMirrorTest, AnEnemyActorsEffectsAreMirrored) {
  for (int actor : {0, 1}) {
    SCOPED_TRACE(actor);
    const bool enemy = actor == 1;
    ReportBuilder report;
    report.soldier(28, 0, 1000).soldier(8001, 1, 900);
    // The same actor strikes twice, first with a small skill and then with a normal attack, so one
    // pass covers both kinds of effect.
    report.event(actor, 1005, {{1 - actor, 900, 10}}).event(actor, 0, {{1 - actor, 890, 10}});
    FightScene* scene = push(report.battle(3));
    ASSERT_TRUE(harness.runUntil([scene] { return scene->getState() == FightScene::kStateRound1; }, 60 * 30));
    harness.runFor(0.1 + 0.05);
    engine::Armature* wave = findArmature(scene, "fan_wave_white");
    engine::Armature* title = findArmature(scene, "fan_small_text_1005");
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(wave->getScaleX(), enemy ? -1.0f : 1.0f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);  // the skill's name reads the right way round
    EXPECT_EQ(title->getPositionX(), enemy ? 120.0f : 320.0f);
    harness.runFor(0.8);
    engine::Armature* thrown = findArmature(scene, "fan_small_skill_1005");
    ASSERT_NE(thrown, nullptr);
    EXPECT_FLOAT_EQ(thrown->getScaleX(), enemy ? -1.0f : 1.0f);
    // The normal attack's hit effect follows its attacker's side too.
    harness.runFor(FightScene::kSmallEventTime - 0.95 + 0.125 + 1.19 + 0.05);
    // The wait above takes off the 0.15 + 0.8 = 0.95 s already run, so this point lies 0.125 +
    // 1.19 + 0.05 = 1.365 s into the second event. The flip is read from the shared helper, so it
    // has to be checked while this attack is the latest to have set it.
    EXPECT_EQ(AnimationHelper::getInstance()->getFlip(), enemy);
    playToEnd();
  }
}

}  // namespace
