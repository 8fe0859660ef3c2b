/*
 * Follows the one loading overlay that LoadingLayer keeps in static state, from show to its
 * closing by time-out or by call. The tests let the harness run for set times and then look at the
 * overlay, the scene's children and the log. Each test ends with close, so no overlay or pending
 * time-out carries over to the next.
 */
#include "game/Common/LoadingLayer.h"

#include "engine/testing/LogCapture.h"
#include "tests/game/Dialogs/DialogFixture.h"

namespace {

class LoadingLayerTest : public DialogFixture {
 protected:
  // Calling close is allowed when nothing is showing, so this also suits tests whose overlay has
  // already closed itself.
  void TearDown() override { LoadingLayer::close(); }
};

struct TimeoutCase {
  int type;
  float seconds;
  double closesAfter;
};

TEST_F(LoadingLayerTest, ClosesItselfAfterItsTimeout) {
  // Zero seconds selects the default of 7, while a positive value is used as given. The overlay is
  // checked just before and after that moment, at about 6.9 and 7.1 seconds for the first case.
  for (const TimeoutCase& c : {TimeoutCase{0, 0, 7.0}, TimeoutCase{1, 3, 3.0}}) {
    SCOPED_TRACE(c.type);
    LoadingLayer::show(c.type, c.seconds);
    ASSERT_TRUE(LoadingLayer::isShowing());
    EXPECT_EQ(LoadingLayer::getInstance()->getZOrder(), 100);
    harness_.runFor(c.closesAfter - 0.1);
    EXPECT_TRUE(LoadingLayer::isShowing());
    harness_.runFor(0.2);
    EXPECT_FALSE(LoadingLayer::isShowing());
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
  }
  EXPECT_TRUE(harness_.log().contains("show loading layer ..."));
}

TEST_F(LoadingLayerTest, SecondShowIsIgnoredAndTheOverlayBlocksTouches) {
  LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
  LoadingLayer* first = LoadingLayer::getInstance();
  LoadingLayer::show(LoadingLayer::kLoadingNormal, 1);
  EXPECT_EQ(LoadingLayer::getInstance(), first);
  EXPECT_EQ(first->getType(), LoadingLayer::kLoadingGirl);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  EXPECT_EQ(harness_.tap(engine::Point(320, 500)), static_cast<engine::TargetedTouchDelegate*>(first));
  // The one-second time-out of the ignored call does not apply.
  harness_.runFor(2);
  EXPECT_TRUE(LoadingLayer::isShowing());
}

TEST_F(LoadingLayerTest, CloseCancelsTheTimeoutAndAlwaysLogs) {
  LoadingLayer::close();
  EXPECT_TRUE(harness_.log().hasLine("close loading layer ..."));
  LoadingLayer::show(LoadingLayer::kLoadingNormal, 2);
  LoadingLayer::close();
  EXPECT_FALSE(LoadingLayer::isShowing());
  // This overlay follows at once, so at 2.5 seconds the cancelled 2 seconds have passed but its
  // own 5 have not.
  LoadingLayer::show(LoadingLayer::kLoadingNormal, 5);
  LoadingLayer* second = LoadingLayer::getInstance();
  harness_.runFor(2.5);  // the first overlay's time-out must not close the second
  EXPECT_EQ(LoadingLayer::getInstance(), second);
}

TEST_F(LoadingLayerTest, PictureOfEachType) {
  LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
  engine::Node* figure = nullptr;
  for (engine::Node* child : LoadingLayer::getInstance()->getChildren())
    if (child->getDescription() == "Sprite") figure = child;
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->getAnchorPoint(), engine::Point(0.5f, 0.15f));
  // The figure stands at 0.4 of the window height: 1136 * 0.4 is 454.4.
  EXPECT_FLOAT_EQ(figure->getPositionY(), 1136 * 0.4f);
  // The figure swings: it is turned by 15 degrees at 0.4 seconds and is upright again at 1.6.
  harness_.runFor(0.4);
  EXPECT_NEAR(figure->getRotation(), 15, 1e-3);
  harness_.runFor(1.2);
  EXPECT_NEAR(figure->getRotation(), 0, 1e-3);
}

}  // namespace
