#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/SLayer/CLevelUpLayer.h"
#include "tests/game/Heroes/HeroOverlayFixture.h"

namespace {

class CLevelUpLayerTest : public hero_overlay_test::HeroOverlayFixture {};

TEST_F(CLevelUpLayerTest, BuiltHiddenAndEitherButtonClosesIt) {
  auto* notice = dynamic_cast<CLevelUpLayer*>(share->GetLayer(ShareLayerManager::kLevelUp));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(notice->getTouchPriority(), CLevelUpLayer::kHiddenPriority);
  auto* share_ = dynamic_cast<engine::Button*>(notice->GetUIWidget("btn_Share"));
  EXPECT_EQ(share_->getTitleText(), "OK");
  share->AddLayer(root, ShareLayerManager::kLevelUp, engine::Point(0, 0), 10);

  for (const char* button : {"btn_Close", "btn_Share"}) {
    SCOPED_TRACE(button);
    notice->HideLayer(true);
    harness.runFrames(1);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getTouchPriority(), CLevelUpLayer::kShownPriority);
    engine::Widget* w = notice->GetUIWidget(button);
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(driver.tap(w));
    harness.runFrames(1);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->getTouchPriority(), CLevelUpLayer::kHiddenPriority);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->isTouchEnabled());
  }
}

}  // namespace
