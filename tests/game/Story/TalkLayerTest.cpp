#include <gtest/gtest.h>

#include "core/Net/MessageKeys.h"
#include "core/Record/Hero.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "tests/game/Story/StoryFixture.h"
#include "tests/support/KeyRecorder.h"

namespace {

class TalkLayerTest : public story_test::StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    harness->start(engine::Scene::create());
    story = StoryLayer::getInstance();
    harness->runningScene()->addChild(story);
  }
  // A dialogue of its own lines on the story layer, as a step makes one.
  TalkLayer* show(std::vector<talk_data_t> lines, StoryLayer::StoryType type) {
    TalkLayer* box = TalkLayer::create();
    story->getBackground()->addRenderer(box);
    box->setData(std::move(lines), type);
    return box;
  }
  StoryLayer* story = nullptr;
};

TEST_F(TalkLayerTest, TouchesDuringTheLockAreClaimedAndIgnored) {
  TalkLayer* box = show({{-2, true, "one", ""}, {-2, true, "two", ""}}, 0);
  EXPECT_EQ(box->getTextLabel()->getStringValue(), "one");
  // Within the first second nothing advances, and the touches do not extend the lock.
  for (int i = 0; i < 3; ++i) {
    harness->runFor(0.3);
    EXPECT_TRUE(driver.tap("talk_box"));
    EXPECT_EQ(box->getTextLabel()->getStringValue(), "one");
  }
  harness->runFor(0.15);
  EXPECT_TRUE(driver.tap("talk_box"));
  EXPECT_EQ(box->getTextLabel()->getStringValue(), "two");
  // Every later line is locked for half a second.
  harness->runFor(0.4);
  EXPECT_TRUE(driver.tap("talk_box"));
  EXPECT_NE(box->getParent(), nullptr);
  // Nothing below the box takes a touch meanwhile.
  EXPECT_EQ(harness->tap(engine::Point(20, 900)), static_cast<engine::TargetedTouchDelegate*>(box));
}

TEST_F(TalkLayerTest, TheLastLineEndsTheBoxRunsTheNextStepAndPublishesTheQueuedKeys) {
  tests::KeyRecorder renown({msgkey::kRenownPopup}), levelUp({msgkey::kLevelUp});
  DataContainer::getInstance()->clearTest();
  DataContainer::getInstance()->addTest(msgkey::kLevelUp);
  StoryLayer::m_index = 500;  // the next step is no step: the story ends
  TalkLayer* box = show({{-2, true, "only", ""}}, 10001);
  engine::RefGuard keep(box);
  harness->runFor(1.0);
  EXPECT_TRUE(driver.tap("talk_box"));
  EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_EQ(StoryLayer::m_index, 501);
  EXPECT_FALSE(StoryLayer::peekInstance());
  EXPECT_EQ(levelUp.count(), 1);
  EXPECT_EQ(renown.count(), 0);
}

TEST_F(TalkLayerTest, SpeakersChooseThePortraitFrameAndName) {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  record->setName("Tester");
  TalkLayer* box = show({{0, true, "me", "ignored"},
                         {-1, true, "first hero", ""},
                         {28, true, "general", "Zhao"},
                         {-1, false, "first hero again", ""},
                         {-2, true, "narrator", ""}},
                        0);
  // The player: own name and a colon (the same mark stands before an equipment row's value), portrait on the left.
  EXPECT_EQ(box->getNameLabel()->getStringValue(), "Tester:");
  EXPECT_EQ(box->getPortrait()->getTextureFile(), "res/S_wk17.png");
  EXPECT_FLOAT_EQ(box->getFrame()->getPositionX(), -250);

  // No line-up hero of order 1: portrait, frame and name stay as they were.
  harness->runFor(1.0);
  ASSERT_TRUE(driver.tap("talk_box"));
  EXPECT_EQ(box->getTextLabel()->getStringValue(), "first hero");
  EXPECT_EQ(box->getNameLabel()->getStringValue(), "Tester" + text("A146"));
  EXPECT_EQ(box->getFrame()->getTextureFile(), "res/S_wk3.png");

  // A hero speaker in the opening sits on the right of a lower box.
  harness->runFor(0.5);
  ASSERT_TRUE(driver.tap("talk_box"));
  EXPECT_EQ(box->getNameLabel()->getStringValue(), "Zhao");
  EXPECT_FLOAT_EQ(box->getFrame()->getPositionX(), 250);
  EXPECT_FLOAT_EQ(box->getBox()->getPositionY(), 120);

  // With a first hero (star 4): its head, name and star frame; the frame stays for later speakers.
  auto* hero = new Hero();
  hero->SetID(244);
  hero->SetOrderable(1);
  hero->SetPosition(1);
  record->AddHero(hero);
  harness->runFor(0.5);
  ASSERT_TRUE(driver.tap("talk_box"));
  EXPECT_EQ(box->getNameLabel()->getStringValue(), hero->GetHeroName());
  EXPECT_EQ(box->getPortrait()->getTextureFile(), "res/" + hero->GetHeadImageName());
  EXPECT_EQ(box->getFrame()->getTextureFile(), "res/S_wk9.png");
  EXPECT_FLOAT_EQ(box->getBox()->getPositionY(), 270);
  harness->runFor(0.5);
  ASSERT_TRUE(driver.tap("talk_box"));
  EXPECT_FALSE(box->getFrame()->isVisible());
  EXPECT_EQ(box->getFrame()->getTextureFile(), "res/S_wk9.png");
  EXPECT_FLOAT_EQ(box->getTextLabel()->getPositionX(), 0);
}

TEST_F(TalkLayerTest, AChapterEndShowsLowerBoxPortraitsOnTheLeft) {
  TalkLayer* box = show({{258, true, "emperor", "J"}}, 10001);
  EXPECT_FLOAT_EQ(box->getFrame()->getPositionX(), -250);
  EXPECT_FLOAT_EQ(box->getTextLabel()->getPositionX(), 80);
  TalkLayer* opening = show({{258, true, "emperor", "J"}}, 10000);
  EXPECT_FLOAT_EQ(opening->getFrame()->getPositionX(), 250);
}

}  // namespace
