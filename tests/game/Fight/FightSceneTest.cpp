/*
 * Plays hand-made battle reports through FightScene and checks what the player sees: rounds,
 * timing, cards, the skip button and the closing duel. A ReportBuilder describes the fighters and
 * their hits, push() puts the scene above the root, and playToEnd() runs frames until the fight is
 * over and the root is back. A Recorder has to be alive during the fight to collect its rounds,
 * events and end. The result value steers the whole course: its size decides how many rounds are
 * played, and its sign tells a win from a defeat.
 */
#include <gtest/gtest.h>

#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/FightHpBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/Common/LayerBase.h"
#include "game/Common/TitleButton.h"
#include "FightFixture.h"
#include "game/Layer/FightItemEnemy.h"
#include "game/Layer/FightRowLayer.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"

namespace {

using fight_test::FightFixture;
using fight_test::Recorder;
using fight_test::ReportBuilder;

// Two rounds of one normal attack each, both sides alive after round 1.
ReportBuilder twoRounds() {
  // Each hit names the target's slot, its life before the hit and the loss: slot 1 goes from 600
  // to 500 and slot 0 from 800 to 700. Even slots are the player's side, odd ones the enemy's.
  return fight_test::duelOfTwo().round().event(0, 0, {{1, 600, 100}}).event(1, 0, {{0, 800, 100}});
}

TEST_F(FightFixture, TheResultValueSaysHowManyRoundsArePlayed) {
  struct Case {
    int rank;
    int reportRounds;
    std::vector<int> rounds;  // banners and round starts the player sees
    size_t events;
  };
  // The number of rounds is 4 less the size of the result: 3 gives one, 2 gives two, 1 gives
  // three. A result of 0 is held at three. The third round is the duel, which plays no events of
  // the report, so the count stays at 4.
  const Case cases[] = {
      {3, 2, {1}, 2},        {-3, 2, {1}, 2},       {2, 2, {1, 2}, 4}, {-2, 2, {1, 2}, 4},
      {1, 2, {1, 2, 3}, 4},  {-1, 2, {1, 2, 3}, 4}, {0, 2, {1, 2, 3}, 4},
      // The result asks for rounds the report lacks: what there is is played.
      {1, 1, {1}, 2},        {2, 1, {1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    SCOPED_TRACE(c.reportRounds);
    // A new recorder for each case, made before the push, keeps the counts of one fight out of the
    // next.
    Recorder seen;
    ReportBuilder report = c.reportRounds == 2 ? twoRounds() : fight_test::duelOfTwo();
    FightScene* scene = push(report.battle(c.rank));
    EXPECT_TRUE(fightShowing());
    EXPECT_GT(playToEnd(), 0);
    EXPECT_EQ(seen.rounds, c.rounds);
    EXPECT_EQ(seen.events.size(), c.events);
    EXPECT_EQ(seen.ends, std::vector<int>{c.rank});
    EXPECT_EQ(mgr->getCurrentScene(), root);
    EXPECT_EQ(root->resumed, 1);
    // Set back so that the next case again expects exactly one resume of the root.
    root->resumed = 0;
    (void)scene;
  }
}

TEST_F(FightFixture, OneRoundTakesTheEventTimesAfterTheEntry) {
  // Two normal attacks: the entry (two cards, no passives) then 2 x 2.875 s.
  push(fight_test::duelOfTwo().battle(3));
  const double seconds = playToEnd();
  // This comes to 0.15 + 1.2 + 0 + 0.5 = 1.85 s; with two attacks of 2.875 s the whole fight lasts
  // 7.6 s.
  const double entry = 1 * 0.15 + 1.2 + 0 * 1.3 + 0.5;
  EXPECT_NEAR(seconds, entry + 2 * FightScene::kNormalEventTime, 0.1);
}

TEST_F(FightFixture, TheThirdRoundDuelEndsWithTheWinnersHorse) {
  struct Case {
    int rank;
    bool selfWins;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.rank);
    push(twoRounds().battle(c.rank));
    // The current scene is looked up anew on each check, and the cast gives null once it is no
    // longer a fight, so the state is read only from a live one.
    ASSERT_TRUE(harness.runUntil([this] {
      auto* fight = dynamic_cast<FightScene*>(mgr->getCurrentScene());
      return fight && fight->getState() == FightScene::kStateRound3;
    }, 60 * 60));
    driver.clearArmatureMovements();
    const uint64_t start = harness.framesRun();
    ASSERT_GT(playToEnd(), 0);
    // Frames are turned into seconds at 60 a second. The parts add up to 1.7 + 5.5 + 4.0 = 11.2 s,
    // and the tolerance is nine frames.
    const double duel = static_cast<double>(harness.framesRun() - start) / 60.0;
    // Crossing 1.5 s, 0.2 s, clashes 2.0 + 1.5 + 2.0 s, finish 1.5 + 0.5 + 2 s.
    EXPECT_NEAR(duel, 11.2, 0.15);
  }
}

// Covers both ways to have no rounds: a battle with no report at all, and a report with a fighter
// but no events. The end must still be announced each time, or whoever waits for it would hang;
// the shared recorder therefore goes from one end to two.
TEST_F(FightFixture, ABattleWithoutRoundsEndsAsItEnters) {
  Recorder seen;
  game::Battle noReport;
  noReport.set_rank(3);
  push(noReport);
  harness.runFrames(2);
  EXPECT_FALSE(fightShowing());
  EXPECT_TRUE(seen.rounds.empty());
  EXPECT_EQ(seen.ends.size(), 1u);

  pushReport(ReportBuilder().soldier(28, 0, 10).report(), 3);
  harness.runFrames(2);
  EXPECT_FALSE(fightShowing());
  EXPECT_EQ(seen.ends.size(), 2u);
}

TEST_F(FightFixture, FieldShowsTeamsAndEmptySlots) {
  ReportBuilder report;
  // Slots 0, 2 and 4 become the player's cards 0, 1 and 2, while slot 1 becomes the enemy's first
  // card.
  report.names("Me", "Bandits", 30, 0)
      .soldier(28, 0, 500)
      .soldier(97, 2, 400)
      .soldier(168, 4, 300)
      .soldier(8001, 1, 900)
      .event(0, 0, {{1, 900, 10}});
  FightScene* scene = push(report.battle(3));
  auto label = [scene](const char* name) {
    return dynamic_cast<engine::LabelWidget*>(scene->getFieldLayer()->GetUIWidget(name))->getStringValue();
  };
  EXPECT_EQ(label("txt_name_2"), "Bandits");
  EXPECT_EQ(label("txt_shengwang_1"), "30");
  // A value of 0 is shown as an empty text, not as "0".
  EXPECT_EQ(label("txt_shengwang_2"), "");

  ASSERT_EQ(scene->getSelfCards().size(), 3u);
  ASSERT_EQ(scene->getEnemyCards().size(), 1u);
  // Own card i in slot i; the enemy's first card in the pair-swapped slot 1.
  EXPECT_EQ(scene->getSelfCards()[2]->getPosition(), FightScene::fCardPos[2]);
  EXPECT_EQ(scene->getEnemyCards()[0]->getPosition(), FightScene::fCardPos[1]);
  EXPECT_NE(dynamic_cast<FightItemEnemy*>(scene->getEnemyCards()[0]), nullptr);
  EXPECT_EQ(scene->getSelfCards()[0]->getNameLabel()->getStringValue(), "General Zhao");
  EXPECT_EQ(scene->getEnemyCards()[0]->getNameLabel()->getStringValue(), "Bandit");

  std::vector<std::string> empty;
  for (engine::Widget* w : scene->getRow(0)->getWidgetChildren()) {
    auto* card = dynamic_cast<FightItemSelf*>(w);
    // Hero type 0 marks an empty slot. Three fighters leave five such cards, each with a picture
    // of its own at opacity 50.
    if (!card || card->getHeroType() != 0) continue;
    empty.push_back(card->getHeadImg()->getTextureFile());
    EXPECT_EQ(card->getHeadImg()->getOpacity(), 50);
  }
  EXPECT_EQ(empty, (std::vector<std::string>{"PVE65.png", "PVE66.png", "PVE67.png", "PVE68.png", "PVE69.png"}));
  playToEnd();
}

TEST_F(FightFixture, StoryNameReplacesThePlayersName) {
  FightScene* scene = FightScene::create();
  game::Battle battle = fight_test::duelOfTwo().battle(3);
  // The label is read before the scene is pushed, so the name must be in place as soon as
  // setFightData returns.
  scene->setFightData(&battle, false, true, true);
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(scene->getFieldLayer()->GetUIWidget("txt_name_1"))->getStringValue(),
            "Abbess Hui");
  mgr->PushState(scene);
  playToEnd();
}

// The skip button starts hidden, and each tap on the background turns it on or off. Whether a tap
// on it ends the fight depends on the five-second clock and on the two flags given to push().
class SkipTest : public FightFixture {
 protected:
  // Reveals the skip button with a tap on the background, then taps it.
  bool revealAndSkip(FightScene* scene) {
    // A button already in view is left alone, because another tap on the background would hide it.
    if (!scene->getSkipButton()->isVisible()) {
      EXPECT_TRUE(driver.tap("img_back"));
    }
    // True means only that the button took the tap, not that the fight was skipped; callers check
    // fightShowing() for that.
    return harness.tapNode(scene->getSkipButton()->getItem()) != nullptr;
  }
};

TEST_F(SkipTest, RefusedBeforeFiveSecondsAcceptedAfter) {
  FightScene* scene = push(fight_test::duelOfTwo().battle(3));
  EXPECT_FALSE(scene->getSkipButton()->isVisible());
  ASSERT_TRUE(driver.tap("img_back"));
  EXPECT_TRUE(scene->getSkipButton()->isVisible());
  ASSERT_TRUE(driver.tap("img_back"));
  EXPECT_FALSE(scene->getSkipButton()->isVisible());

  // The tap at 3.0 s comes too early and the fight goes on. Another 2.5 s brings the clock past
  // five seconds, and the same tap then ends it.
  harness.runFor(3.0);
  EXPECT_TRUE(revealAndSkip(scene));
  harness.runFrames(2);
  EXPECT_TRUE(fightShowing());

  harness.runFor(2.5);
  EXPECT_TRUE(scene->isSkipActive());
  EXPECT_EQ(scene->getSkipButton()->getTitle()->getColor(), engine::Color3B(255, 255, 0));
  EXPECT_TRUE(revealAndSkip(scene));
  harness.runFrames(2);
  EXPECT_FALSE(fightShowing());
}

TEST_F(SkipTest, AFirstFightAnswersWithAToast) {
  FightScene* scene = push(fight_test::duelOfTwo().battle(3), false, true);
  // Six seconds is past the limit, so the refusal comes from the first-fight flag and not from the
  // clock.
  harness.runFor(6.0);
  EXPECT_TRUE(revealAndSkip(scene));
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  EXPECT_NE(std::find(driver.visibleTexts().begin(), driver.visibleTexts().end(), "Clear the stage first"),
            driver.visibleTexts().end());
  harness.runFrames(2);
  EXPECT_TRUE(fightShowing());
  playToEnd();
}

TEST_F(SkipTest, NotPossibleKeepsTheButtonGreyAndPlaysOn) {
  FightScene* scene = push(fight_test::duelOfTwo().battle(3), false);
  harness.runFor(6.0);
  // The clock does not run at all when skipping is not possible, so waiting longer changes
  // nothing.
  EXPECT_EQ(scene->getSkipClock(), 0.0f);
  EXPECT_TRUE(revealAndSkip(scene));
  harness.runFrames(2);
  EXPECT_TRUE(fightShowing());
  EXPECT_EQ(scene->getSkipButton()->getTitle()->getColor(), engine::Color3B(166, 166, 166));
  playToEnd();
}

}  // namespace

namespace {

using fight_test::FightFixture;
using fight_test::ReportBuilder;

// Looks into the third round, where those still alive on each side are drawn as head pictures on a
// layer of their own. It is reached only with a result of 1, 0 or -1 and a report of at least two
// rounds.
class DuelTest : public FightFixture {
 protected:
  // Steps to the duel's set-up; the head pictures have reached their places 1.5 s later.
  FightScene* toDuel(const ReportBuilder& report, int rank) {
    FightScene* scene = push(report.battle(rank));
    EXPECT_TRUE(harness.runUntil([scene] { return scene->getState() == FightScene::kStateRound3; }, 60 * 120));
    return scene;
  }
  // Places of the survivors' head pictures on the duel layer, by their picture.
  std::vector<engine::Point> heads(FightScene* scene, const std::string& picture) {
    // Finds sprites by a part of their texture's key and keeps the order of the layer's children,
    // which lets a test take index 3 as the fourth survivor.
    std::vector<engine::Point> at;
    for (engine::Node* n : scene->getDuelLayer()->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(n))
        if (s->getTexture() && s->getTexture()->getKey().find(picture) != std::string::npos) at.push_back(s->getPosition());
    return at;
  }
};

TEST_F(DuelTest, SurvivorsLineUpInColumnsOfFour) {
  ReportBuilder report;
  for (int i = 0; i < 8; ++i) report.soldier(28, 2 * i, 1000);
  // The sixth enemy stands in slot 11 with only 10 life, so the first hit, a loss of 10, kills it.
  for (int i = 0; i < 6; ++i) report.soldier(8001, 2 * i + 1, i == 5 ? 10 : 1000);
  report.event(0, 0, {{11, 10, 10}}).round().event(1, 0, {{0, 1000, 1}});
  FightScene* scene = toDuel(report, 1);
  harness.runFor(1.5);
  const std::vector<engine::Point> own = heads(scene, "h28s.png");
  const std::vector<engine::Point> enemy = heads(scene, "n8001s.png");
  ASSERT_EQ(own.size(), 8u);
  ASSERT_EQ(enemy.size(), 5u);  // the one that fell in round 1 is left out
  // The top edge is 576 + 360 = 936. Heads are 90 apart and placed by their centres, so the first
  // is at 891 and the fourth at 621.
  const float top = static_cast<float>(static_cast<int>(0.6f * 960 + 4 * 90));
  EXPECT_EQ(own[0], engine::Point(220, top - 45));
  EXPECT_EQ(own[3], engine::Point(220, top - 315));
  // The fifth head opens a new column 100 further from the middle: 220 becomes 120 for the player,
  // and 420 becomes 520 for the enemy.
  EXPECT_EQ(own[4], engine::Point(120, top - 45));
  EXPECT_EQ(enemy[3], engine::Point(420, top - 315));
  EXPECT_EQ(enemy[4], engine::Point(520, top - 45));
  playToEnd();
}

TEST_F(DuelTest, ASideWithoutSurvivorsStillGetsItsBarAndHorse) {
  ReportBuilder report;
  report.soldier(28, 0, 100).soldier(8001, 1, 900);
  // The only own fighter loses all its 100 life in round 1. The second round is needed all the
  // same, since a report with a single round would end before the duel.
  report.event(1, 0, {{0, 100, 100}}).round().event(1, 0, {{0, 0, 1}});
  FightScene* scene = toDuel(report, -1);
  harness.runFor(1.8);
  int bars = 0;
  // The comparison counts as 1 for each child that is a bar and 0 for the others.
  for (engine::Node* n : scene->getDuelLayer()->getChildren()) bars += dynamic_cast<FightHpBar*>(n) != nullptr;
  EXPECT_EQ(bars, 2);
  EXPECT_TRUE(heads(scene, "h28s.png").empty());
  // Forgets the movements of the earlier rounds, so the counts below cover only the rest of the
  // duel.
  driver.clearArmatureMovements();
  EXPECT_GT(playToEnd(), 0);
  size_t dead = 0, won = 0;
  for (const engine::ArmaturePlayRecord& r : driver.armatureMovements()) {
    dead += r.armature == "ma_dead";
    won += r.armature == "ma_ying";
  }
  EXPECT_EQ(dead, 1u);
  EXPECT_EQ(won, 1u);
}

TEST_F(DuelTest, AResultOfOneShowsTheBusyOverlayForThreeSeconds) {
  // The overlay lies over a fight that is already running and goes away by itself after three
  // seconds; a result of 2 never brings it up.
  push(fight_test::duelOfTwo().battle(1));
  EXPECT_TRUE(LoadingLayer::isShowing());
  harness.runFor(3.1);
  EXPECT_FALSE(LoadingLayer::isShowing());
  playToEnd();
  push(fight_test::duelOfTwo().battle(2));
  EXPECT_FALSE(LoadingLayer::isShowing());
  playToEnd();
}

}  // namespace
