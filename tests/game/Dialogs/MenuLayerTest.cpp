/*
 * Fills a MenuLayer with three buttons and checks their places, its claim on stray touches and its
 * close button. The items go through initWithItems into the content layer, where they can be found
 * by name, and the menu must be on the scene before taps reach it.
 */
#include "game/Common/MenuLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "tests/game/Dialogs/DialogFixture.h"

namespace {

using MenuLayerTest = DialogFixture;

TEST_F(MenuLayerTest, StacksTheItemsFromTheTopAndClosesOnItsButton) {
  MenuLayer* menu = MenuLayer::create();
  ASSERT_NE(menu, nullptr);
  std::vector<engine::Button*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(engine::Button::create());
    items.back()->setName("item" + std::to_string(i));
  }
  // The list of items has no count, so the closing nullptr marks its end.
  ASSERT_TRUE(menu->initWithItems("Choose", items[0], items[1], items[2], nullptr));
  scene_->addChild(menu);

  EXPECT_EQ(menu->getTitle()->getStringValue(), "Choose");
  EXPECT_EQ(menu->getTitle()->getColor(), engine::Color3B(0, 0, 0));
  const engine::Size size = menu->getContent()->getContentSize();
  for (size_t i = 0; i < 3; ++i) {
    // With three items the heights relative to the centre are 192, 64 and -64: the first starts at
    // 64 * 3 and each next one is 128 lower.
    EXPECT_EQ(items[i]->getPosition(), engine::Point(size.width / 2, size.height / 2 + 64 * 3 - 128.0f * static_cast<float>(i)));
    EXPECT_EQ(menu->getContent()->GetUIWidget("item" + std::to_string(i)), items[i]);
  }
  EXPECT_EQ(menu->getContent()->getTouchPriority(), MenuLayer::kTouchPriority);
  // Centred on the taller window.
  EXPECT_FLOAT_EQ(menu->getContent()->getPositionY(), (1136 - 960) / 2.0f);
  // A touch on nothing is still taken by the menu.
  EXPECT_EQ(harness_.tap(engine::Point(5, 5)), static_cast<engine::TargetedTouchDelegate*>(menu));

  ASSERT_TRUE(driver_.tap("btn_close"));
  EXPECT_EQ(menu->getParent(), nullptr);
}

}  // namespace
