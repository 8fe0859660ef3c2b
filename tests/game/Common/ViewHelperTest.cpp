/*
 * Checks how ViewHelper adapts nodes to windows taller than 960 and how it outlines text. The
 * first test runs once per Window value, starting a harness of that height and comparing positions
 * and sizes with the expected raise. The border test counts and inspects the copies that
 * addTextBorder hangs under a label.
 */
#include "game/Common/ViewHelper.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"

namespace {

// The expected raises follow from the height beyond 960: for 1136 the top value is 1136 - 960 =
// 176 and the centre value is half of it, 88.
struct Window {
  float height;
  float top, centre;  // how far attachTo types 0 and 1 raise a node
};

class ViewHelperTest : public ::testing::TestWithParam<Window> {};

TEST_P(ViewHelperTest, MovesAndStretchesByTheExtraHeight) {
  const Window w = GetParam();
  engine::testing::Harness harness(640, w.height);
  engine::Node* node = engine::Node::create();
  node->setPosition(10, 100);
  // Each call adds to the current position, so the raises pile up: at height 1136 the node goes
  // from 100 to 276 and then to 364. Type 2 and a null node change nothing.
  ViewHelper::attachTo(node, 0);
  EXPECT_FLOAT_EQ(node->getPositionY(), 100 + w.top);
  ViewHelper::attachTo(node, 1);
  EXPECT_FLOAT_EQ(node->getPositionY(), 100 + w.top + w.centre);
  ViewHelper::attachTo(node, 2);
  ViewHelper::attachTo(static_cast<engine::Node*>(nullptr), 0);
  EXPECT_FLOAT_EQ(node->getPositionY(), 100 + w.top + w.centre);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);

  node->setContentSize(engine::Size(640, 960));
  ViewHelper::resetSize(node);
  EXPECT_FLOAT_EQ(node->getContentSize().height, 960 + w.top);

  // A panel is stretched and also moved down by the same amount. At height 1136 it ends with y
  // -176 and height 1136, so its top edge is still at 960.
  engine::Panel* panel = engine::Panel::create();
  panel->setSize(engine::Size(640, 960));
  panel->setPosition(0, 0);
  ViewHelper::resetSize(panel);
  EXPECT_FLOAT_EQ(panel->getSize().height, 960 + w.top);
  EXPECT_FLOAT_EQ(panel->getPositionY(), -w.top);
  EXPECT_FLOAT_EQ(panel->getPositionY() + panel->getSize().height, 960);  // the top stays
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewHelperTest,
                         ::testing::Values(Window{960, 0, 0}, Window{1136, 176, 88}));

TEST(ViewHelperBorderTest, OutlinesTextLabelsOnceAndNothingElse) {
  engine::testing::Harness harness;
  engine::PictureManifest::instance().add("Gy110.png", engine::Size(80, 80));
  engine::Sprite* sprite = engine::Sprite::create("Gy110.png");
  ASSERT_NE(sprite, nullptr);
  ViewHelper::addTextBorder(sprite);
  EXPECT_EQ(sprite->getChildrenCount(), 0u);
  ViewHelper::addTextBorder(static_cast<engine::Node*>(nullptr));

  engine::Label* label = engine::Label::create("Hello", "res/hkktl_W9.ttf", 24);
  ViewHelper::addTextBorder(label);
  // The second call must find the outline in place; otherwise the label would end up with eight
  // copies.
  ViewHelper::addTextBorder(label);
  ASSERT_EQ(label->getChildrenCount(), 4u);
  // The offsets are compared by child index, so the order in which the copies are added matters
  // here.
  const engine::Point offsets[4] = {{-1.2f, -1.2f}, {1.2f, 1.2f}, {-1.2f, 1.2f}, {1.2f, -1.2f}};
  for (size_t i = 0; i < 4; ++i) {
    auto* copy = dynamic_cast<engine::Sprite*>(label->getChildren()[i]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), label->getTexture());
    EXPECT_EQ(copy->getColor(), engine::Color3B(0, 0, 0));
    // A negative z-order puts the black copies behind the label's own picture, leaving just their
    // shifted edges in sight.
    EXPECT_EQ(copy->getZOrder(), -1);
    EXPECT_FLOAT_EQ(copy->getPositionX(), offsets[i].x);
    EXPECT_FLOAT_EQ(copy->getPositionY(), offsets[i].y);
    EXPECT_FLOAT_EQ(copy->getAnchorPoint().x, 0);
  }

  engine::LabelWidget* text = engine::LabelWidget::create();
  text->setText("Title");
  ViewHelper::addTextBorder(text);
  // The widget's text is drawn by its inner renderer, so the copies hang there and not on the
  // widget itself.
  EXPECT_EQ(text->getVirtualRenderer()->getChildrenCount(), 4u);
}

}  // namespace
