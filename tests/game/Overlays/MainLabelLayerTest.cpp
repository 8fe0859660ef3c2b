/*
 * Checks the main button bar: when a press counts, how notices put hint marks on buttons, and what
 * removes them. Notices go in through the MessageCenter and presses through a WidgetDriver; the
 * results are read from the marks, the click sounds and a pending scene change. SetUp places the
 * bar on the screen, which starts the half second in which presses are not ready, so a test that
 * needs a working press runs the clock for 0.5 s first.
 */
#include "game/SLayer/MainLabelLayer.h"

#include "OverlayFixture.h"
#include "core/Net/MessageKeys.h"
#include "engine/testing/WidgetDriver.h"

namespace {

using overlay_test::OverlayFixture;

class MainLabelLayerTest : public OverlayFixture {
 protected:
  void SetUp() override {
    OverlayFixture::SetUp();
    bar = layer<MainLabelLayer>(ShareLayerManager::kMainLabel);
    share->AddLayer(root, ShareLayerManager::kMainLabel, engine::Point(0, 0), 5);
  }
  MainLabelLayer* bar = nullptr;
};

TEST_F(MainLabelLayerTest, PressesWaitHalfASecondAfterALayerMoved) {
  engine::testing::WidgetDriver ui(harness);
  int clicks = effectsPlayed();
  // The tap reaches the button, so it reports success; that the press was ignored shows in the
  // missing click sound and scene change.
  ASSERT_TRUE(ui.tap("bt_buzheng"));
  EXPECT_EQ(effectsPlayed(), clicks);
  EXPECT_FALSE(mgr->isReplacePending());

  harness.runFor(0.5);
  ASSERT_TRUE(share->isTouchReady());
  ASSERT_TRUE(ui.tap("bt_buzheng"));
  EXPECT_EQ(effectsPlayed(), clicks + 1);
  EXPECT_TRUE(mgr->isReplacePending());
}

TEST_F(MainLabelLayerTest, NoticesMarkTheirButtonsOnceAndAPressUnmarks) {
  // Two notices share Button_reward, so 198 arrives when the mark from 195 is already there, and
  // the button must still have a single child.
  const std::pair<int, const char*> marks[] = {{195, "Button_reward"}, {198, "Button_reward"},
                                               {199, "Button_street"}, {200, "bt_lilian"},
                                               {201, "bt_chuangguan"}};
  for (const auto& m : marks) {
    MessageCenter::getInstance()->pushMessage(m.first, nullptr);
    EXPECT_TRUE(bar->isMarked(m.second)) << m.first;
    MessageCenter::getInstance()->pushMessage(m.first, nullptr);
    EXPECT_EQ(bar->GetUIWidget(m.second)->getRenderer()->getChildrenCount(), 1u) << m.first;
  }
  EXPECT_FALSE(bar->isMarked("bt_mainPage"));

  // The welfare mark goes even while presses are not ready yet; the market's only with a press that counts.
  engine::testing::WidgetDriver ui(harness);
  ASSERT_TRUE(ui.tap("Button_reward"));
  EXPECT_FALSE(bar->isMarked("Button_reward"));
  ASSERT_TRUE(ui.tap("Button_street"));
  EXPECT_TRUE(bar->isMarked("Button_street"));
  harness.runFor(0.5);
  ASSERT_TRUE(ui.tap("Button_street"));
  EXPECT_FALSE(bar->isMarked("Button_street"));
}

// Screen 32 is the trials screen itself, so the press makes its sound but starts no scene change
// and leaves the mark in place.
TEST_F(MainLabelLayerTest, TrialsButtonOnTheTrialsScreenClicksAndStays) {
  auto* trials = scene_test::TestScreen::create(32);
  mgr->changeSceneToscene(32, trials, false);
  settle();
  // Moving the bar to the new screen starts the wait for presses again, hence the half second
  // below.
  share->AddLayer(trials, ShareLayerManager::kMainLabel, engine::Point(0, 0), 5);
  MessageCenter::getInstance()->pushMessage(msgkey::kHintTrials, nullptr);
  harness.runFor(0.5);
  engine::testing::WidgetDriver ui(harness);
  int clicks = effectsPlayed();
  ASSERT_TRUE(ui.tap("bt_lilian"));
  EXPECT_EQ(effectsPlayed(), clicks + 1);
  EXPECT_FALSE(mgr->isReplacePending());
  EXPECT_TRUE(bar->isMarked("bt_lilian"));
  EXPECT_EQ(mgr->GetCurrentSceneState(), 32);
}

TEST_F(MainLabelLayerTest, MainCityTimersPublishTheirKeyOnce) {
  // Both timers publish a key that comes back to the bar as a mark. One second covers several
  // intervals of 0.2 s, enough for a repeating timer to fire again.
  bar->scheduleOnce(&MainLabelLayer::onTimeNotifyShijing, 0.2);
  bar->schedule(&MainLabelLayer::onTimeNotifyTaofa, 0.2);
  harness.runFor(1.0);
  EXPECT_TRUE(bar->isMarked("Button_street"));
  EXPECT_TRUE(bar->isMarked("bt_lilian"));
  // A repeating timer stops itself on its first call.
  bar->GetUIWidget("bt_lilian")->getRenderer()->removeChildByTag(MainLabelLayer::kHintTag);
  // The mark was taken off by hand, so it would come back here if the timer were still running.
  harness.runFor(1.0);
  EXPECT_FALSE(bar->isMarked("bt_lilian"));
}

// A press before the bar is ready still closes the tutorial steps listed before the readiness test,
// and only those.
TEST_F(MainLabelLayerTest, TutorialClosesComeBeforeTheReadinessTest) {
  // closes tells whether the press must move the tutorial on from step. Steps 33 and 26 stay,
  // since their buttons' closes come after the readiness test.
  struct Case {
    int step;
    const char* button;
    bool closes;
  };
  const Case cases[] = {
      {5, "Button_street", true}, {12, "bt_chuangguan", true}, {17, "bt_buzheng", true},
      {33, "bt_lilian", false},   {26, "bt_mainPage", false},
  };
  // The cases prove something only while presses are not ready, so the clock is not run before or
  // inside the loop.
  ASSERT_FALSE(share->isTouchReady());
  engine::testing::WidgetDriver ui(harness);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The index is static and shared, so it is set anew for each case; a step closed by the case
    // before has already changed it.
    GuideLayer::m_current_index = c.step;
    ASSERT_TRUE(ui.tap(c.button));
    EXPECT_EQ(GuideLayer::m_current_index != c.step, c.closes);
    EXPECT_FALSE(mgr->isReplacePending());
  }
}

}  // namespace
