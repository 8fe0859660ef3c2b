/*
 * Opens the panel that follows a fight and checks the gains it shows against those booked in the
 * player's record. SetUp puts a known player and two heroes into the record; open() then writes
 * the result into the shared DataContainer, builds the panel, hangs it on the root scene and runs
 * a frame, after which its widgets can be read. Since the record and the container outlive a
 * single panel, a second open() in one test starts from what the first one left. The replay test
 * also sends the stored report through a real FightScene and back to the same panel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FightFixture.h"
#include "game/Layer/FightResult.h"
#include "core/Record/CDataManager.h"
#include "core/Record/cLevel.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Net/DataContainer.h"
#include "game/Common/TitleButton.h"
#include "core/Net/MessageKeys.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "tests/support/KeyRecorder.h"

namespace {

using fight_test::FightFixture;

class FightResultTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    record = PlayerRecord::GetSingletonPtr();
    record->setLevel(10);
    // The base for the coin checks: a gain of 300 must leave 1300, and a fight without coins must
    // leave 1000.
    record->setCoinNum(1000);
    record->setTaskType(0);  // the next stage is stage 2
    addHero(28, 5);
    addHero(97, 30);
  }
  // Heroes come back from GetHero by index in the order they are added, so hero 28 is index 0 and
  // hero 97 index 1.
  void addHero(int id, int level) {
    Hero* hero = new Hero();
    hero->SetID(id);
    hero->SetLevel(level);
    hero->SetExp(0);
    record->AddHero(hero);
  }
  // The panel of a fight of that result, added to the caller's screen as the campaign does.
  FightResult* open(int rank, bool stageFight, int stage = 2) {
    DataContainer* dc = DataContainer::getInstance();
    // The result goes in before the panel is built, and each call overwrites the rank and stage of
    // the one before.
    dc->setResutlData(rank, 0);
    dc->setPassLv(stage);
    dc->setPassMaxLv(1);
    auto* panel = new FightResult();
    panel->addHero(stageFight);
    root->addChild(panel, 20);
    harness.runFrames(1);
    return panel;
  }
  std::string text(FightResult* panel, const char* name) {
    auto* label = dynamic_cast<engine::LabelWidget*>(panel->GetUIWidget(name));
    return label ? label->getStringValue() : "<none>";
  }
  std::vector<std::string> heroExpTexts() {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The order is that of visibleTexts, which the expected lists rely on.
    for (const std::string& t : driver.visibleTexts())
      if (t.rfind("Exp +", 0) == 0) out.push_back(t);
    return out;
  }

  PlayerRecord* record = nullptr;
};

TEST_F(FightResultTest, AFirstThreeStarClearTriplesEverything) {
  FightResult* panel = open(3, true);
  EXPECT_TRUE(panel->GetUIWidget("_sanxin")->isVisible());
  // Stage 2 gives 20 hero experience, 100 coins and 50 player experience; three times that is 60,
  // 300 and 150.
  EXPECT_EQ(panel->getHeroExp(), 60);
  EXPECT_EQ(panel->getCoins(), 300);
  EXPECT_EQ(panel->getPlayerExp(), 150);  // level 10's player experience, tripled
  EXPECT_EQ(text(panel, "Label_Money"), "300");
  EXPECT_EQ(text(panel, "Label_exp"), "150");
  EXPECT_EQ(record->getCoinNum(), 1300);
  // The hero at three times the player's level gains nothing.
  EXPECT_EQ(heroExpTexts(), (std::vector<std::string>{"Exp +60", "Exp +0"}));
  EXPECT_EQ(record->GetHero(0)->GetExp(), 60);
  EXPECT_EQ(record->GetHero(1)->GetExp(), 0);
  EXPECT_EQ(text(panel, "wangjiangNum"), "1");
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(panel->GetUIWidget("zhangkuangView"))->getTextureFile(), "PVE14.png");
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(panel->GetUIWidget("image_title"))->getTextureFile(), "PVE58.png");
  // Stars come one by one, half a second apart.
  harness.runFor(0.3);
  // At 0.3 s only the first star is out; 1.3 s after the start the third is there too.
  EXPECT_TRUE(panel->GetUIWidget("star0")->isVisible());
  EXPECT_FALSE(panel->GetUIWidget("star1")->isVisible());
  harness.runFor(1.0);
  EXPECT_TRUE(panel->GetUIWidget("star2")->isVisible());
}

// Every stage of a chapter is found, its last one included (which ends the chapter).
TEST_F(FightResultTest, EveryStageOfTheChapterShowsItsOwnGains) {
  const cLevelItem* chapter = CDataManager::Instance()->GetLevel(1);
  ASSERT_NE(chapter, nullptr);
  ASSERT_GE(chapter->GetSubLevelNum(), 2);
  record->setTaskType(chapter->GetStages().back().id);  // all cleared: a one-star win is not tripled
  for (const subLevel& stage : chapter->GetStages()) {
    // A stage worth nothing would prove little here, as 0 is also what a panel shows when it gives
    // no coins.
    ASSERT_GT(stage.coin, 0) << stage.id;
    FightResult* panel = open(1, true, stage.id);
    EXPECT_EQ(panel->getCoins(), stage.coin) << stage.id;
    EXPECT_EQ(panel->getHeroExp(), stage.exp) << stage.id;
    EXPECT_EQ(text(panel, "Label_Money"), std::to_string(stage.coin)) << stage.id;
    panel->removeFromParent();
  }
}

TEST_F(FightResultTest, AReplayedThreeStarStageIsNotTripled) {
  // Opens the same stage with the same rank as the first-clear test, so only the record's progress
  // makes the difference between 20 and 60 experience.
  record->setTaskType(3);  // stages 2 and 3 cleared, neither in the task list: both have three stars
  FightResult* panel = open(3, true);
  EXPECT_FALSE(panel->GetUIWidget("_sanxin")->isVisible());
  EXPECT_EQ(panel->getHeroExp(), 20);
  EXPECT_EQ(panel->getCoins(), 100);
  EXPECT_EQ(record->getCoinNum(), 1100);

  // A stage kept in the task list (fewer than three stars) is tripled again.
  DataContainer::getInstance()->addTask(2, 2);
  // Only the flag is checked, because the first panel has already paid its coins into the record.
  EXPECT_TRUE(open(3, true)->isTripled());
}

TEST_F(FightResultTest, ADefeatShowsTheFallenAndGivesNoCoins) {
  // A negative rank is a defeat; -2 is the lost counterpart of 2.
  FightResult* panel = open(-2, true);
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(panel->GetUIWidget("image_title"))->getTextureFile(), "PVE57.png");
  EXPECT_TRUE(panel->GetUIWidget("lose_layer")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(panel->GetUIWidget("zhangkuangView"))->getTextureFile(), "PVE13.png");
  EXPECT_EQ(text(panel, "wangjiangNum"), "2");
  EXPECT_EQ(panel->getCoins(), 0);
  EXPECT_EQ(record->getCoinNum(), 1000);
  EXPECT_TRUE(heroExpTexts().empty());
  EXPECT_TRUE(panel->getExpBars().empty());
  EXPECT_EQ(panel->getPlayerExp(), 50);  // still added for a stage fight
  // Two seconds is longer than a win needs to bring out all three stars, so a hidden first star
  // means that none will come.
  harness.runFor(2);
  EXPECT_FALSE(panel->GetUIWidget("star0")->isVisible());
  EXPECT_FALSE(panel->GetUIWidget("guangview")->isVisible());
}

TEST_F(FightResultTest, AFightOutsideTheCampaignTakesTheSkillBookAndNoCoins) {
  FightResult* panel = open(2, false);
  EXPECT_EQ(panel->getHeroExp(), 7);
  EXPECT_EQ(panel->getCoins(), 0);
  EXPECT_EQ(heroExpTexts(), (std::vector<std::string>{"Exp +7", "Exp +0"}));
  EXPECT_EQ(record->getCoinNum(), 1000);
}

TEST_F(FightResultTest, ExperienceBarsFillToTheirPercent) {
  // Worked through: 150 - 100 = 50, times 100 is 5000, divided by 200 gives 25 percent.
  EXPECT_EQ(FightResult::expPercent(150, 2, 5), (150 - 100) * 100 / 200);
  EXPECT_EQ(FightResult::expPercent(10, 1, 1), 0);  // a one-star share is empty: no divisor
  FightResult* panel = open(1, false);
  // One bar for each of the two heroes from SetUp. The check stops the test here if one is
  // missing, since index 0 is read below.
  ASSERT_EQ(panel->getExpBars().size(), 2u);
  harness.runFor(1.1);
  EXPECT_FLOAT_EQ(panel->getExpBars()[0]->getPercentage(), static_cast<float>(panel->getExpPercents()[0]));
}

TEST_F(FightResultTest, CloseHandsOverToTheNextQueuedKey) {
  // The recorder has to exist before the tap, and the queue is emptied first so that this key is
  // the next in it.
  tests::KeyRecorder counter({msgkey::kStageGifts});
  DataContainer::getInstance()->clearTest();
  DataContainer::getInstance()->addTest(msgkey::kStageGifts);
  FightResult* panel = open(3, false);
  // Closing takes the panel off its parent, which drops the parent's reference. The extra one
  // keeps the panel alive for the getParent check and is given back below.
  panel->retain();
  ASSERT_TRUE(driver.tap("bt_close"));
  EXPECT_EQ(counter.count(), 1);
  EXPECT_EQ(panel->getParent(), nullptr);
  panel->release();
}

TEST_F(FightResultTest, ReplayPlaysTheStoredFightAgainAndCanSkipAfterFiveSeconds) {
  fight_test::Recorder seen;
  DataContainer::getInstance()->setBattleReport(new game::BattleReport(fight_test::duelOfTwo().report()), 3);
  FightResult* panel = open(3, true);
  // The first pass runs to its end and the second is skipped; both must come back to the same root
  // with the panel still on it.
  for (int replay = 0; replay < 2; ++replay) {
    ASSERT_TRUE(driver.tap("bt_chongBo"));
    harness.runFrames(1);
    auto* fight = dynamic_cast<FightScene*>(mgr->getCurrentScene());
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->getRank(), 3);
    if (replay == 0) {
      EXPECT_GT(playToEnd(), 0);
    } else {
      harness.runFor(5.5);
      ASSERT_TRUE(driver.tap("img_back"));
      ASSERT_NE(harness.tapNode(fight->getSkipButton()->getItem()), nullptr);
      harness.runFrames(2);
    }
    EXPECT_EQ(mgr->getCurrentScene(), root);
    EXPECT_EQ(panel->getParent(), root);
  }
  EXPECT_EQ(seen.ends.size(), 2u);
  // The entry takes 1.85 s and a normal attack 2.875 s, so the second event starts at about 4.7 s,
  // before the skip at 5.5 s.
  EXPECT_EQ(seen.events.size(), 2u + 2u);  // the skipped replay had reached its second event
}

}  // namespace
