/*
 * Checks the toast's life in the scene: a static call shows it, and it stays the one current
 * instance and a child of the scene until its timed sequence or a touch removes it. The second
 * argument of show picks the style: true gives a toast that fades by itself, false a hint that
 * waits for a touch. The tests compare getInstance with the scene's child count, so a stale
 * pointer shows up as well as a leftover node.
 */
#include "game/Common/ToastLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "tests/game/Dialogs/DialogFixture.h"

namespace {

using ToastLayerTest = DialogFixture;


TEST_F(ToastLayerTest, OneToastAtATimeUntilTheFirstHasFadedOut) {
  ToastLayer::show("first", true);
  ToastLayer::show("second", true);
  ToastLayer* toast = ToastLayer::getInstance();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->getLabel()->getString(), "first");
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  EXPECT_EQ(toast->getZOrder(), 999);

  // The plain style sits on a nine-slice as wide as the text plus 20.
  auto* frame = dynamic_cast<engine::NineSliceSprite*>(toast->getPicture());
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->getContentSize().width, toast->getLabel()->getContentSize().width + 20);
  EXPECT_FLOAT_EQ(frame->getContentSize().height, 76);
  EXPECT_EQ(frame->getPosition(), engine::Point(320, 1136 / 2.0f + 200));

  // Fade in 0.3 s, wait 2 s, rise while fading out 0.5 s: gone on frame 168.
  harness_.runFrames(167);
  EXPECT_EQ(ToastLayer::getInstance(), toast);
  // One frame before the end the rise of 50 is nearly complete, so the height is compared within
  // 2.
  EXPECT_NEAR(frame->getPosition().y, 1136 / 2.0f + 200 + 50, 2.0);
  harness_.runFrames(1);
  EXPECT_EQ(ToastLayer::getInstance(), nullptr);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);

  ToastLayer::show("third", true);
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  EXPECT_EQ(ToastLayer::getInstance()->getLabel()->getString(), "third");
}

TEST_F(ToastLayerTest, HintStaysUntilTouchedAndTakesTouchesFirst) {
  TouchCounter* below = TouchCounter::create();
  scene_->addChild(below);
  ToastLayer::show("tap here", false);
  ToastLayer* toast = ToastLayer::getInstance();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->getTouchPriority(), ToastLayer::kHintTouchPriority);
  EXPECT_EQ(toast->getPicture()->getOpacity(), 255);
  EXPECT_EQ(toast->getPicture()->getPosition(), engine::Point(320, 568));
  ASSERT_NE(harness_.findByName("hint_panel"), nullptr);
  harness_.runFor(10);
  EXPECT_EQ(ToastLayer::getInstance(), toast);
  // The corner is far from the panel at (320, 568): a touch anywhere closes the hint, and the
  // counter below hears only the next one.
  harness_.tap(engine::Point(5, 5));
  EXPECT_EQ(below->touches, 0);
  EXPECT_EQ(ToastLayer::getInstance(), nullptr);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  harness_.tap(engine::Point(5, 5));
  EXPECT_EQ(below->touches, 1);
}

TEST_F(ToastLayerTest, APlainToastAlsoGoesAtATouch) {
  ToastLayer::show("bye", true);
  harness_.runFrames(2);
  // After two frames the toast is still in its 0.3 s fade-in.
  harness_.tap(engine::Point(320, 100));
  EXPECT_EQ(ToastLayer::getInstance(), nullptr);
  harness_.runFrames(200);  // its fade sequence went with it
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
