#include <gtest/gtest.h>

#include "game/Scene/SC_UpdateItem.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "game/SLayer/HeroInfoLayer.h"
#include "core/Net/MessageKeys.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "tests/game/Heroes/HeroOverlayFixture.h"

namespace {

class HeroInfoLayerTest : public hero_overlay_test::HeroOverlayFixture {
 protected:
  void SetUp() override {
    HeroOverlayFixture::SetUp();
    panel = dynamic_cast<HeroInfoLayer*>(share->GetLayer(ShareLayerManager::kHeroInfo));
    share->AddLayer(root, ShareLayerManager::kHeroInfo, engine::Point(0, 0), 1);
    harness.runFrames(1);
  }
  std::string texture(const char* name) {
    auto* img = dynamic_cast<engine::ImageView*>(panel->GetUIWidget(name));
    return img ? img->getTextureFile() : "<none>";
  }
  engine::LabelWidget* label(const char* name) { return dynamic_cast<engine::LabelWidget*>(panel->GetUIWidget(name)); }
  engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
  HeroInfoLayer* panel = nullptr;
};

TEST_F(HeroInfoLayerTest, ShowsStarCardSlotsAndFates) {
  Weapon weapon(2001);  // star 3; the hero's second fate asks for it
  Hero hero;
  hero.SetID(28);  // star 5, fates 1 and 3
  hero.SetSkill(0, 1025);  // star 5
  hero.SetWeapon(&weapon);
  hero.CalcDestValue();
  panel->SetHero(&hero, 0);
  hero.SetWeapon(nullptr);

  EXPECT_EQ(texture("image_background"), "KP04_2.png");
  EXPECT_EQ(texture("img_border"), "KP04_1.png");
  EXPECT_EQ(texture("image_skill_0"), "S_wk4.png");
  EXPECT_EQ(texture("image_skill_1"), "S_wk26.png");
  EXPECT_EQ(texture("image_skill_3"), "S_wk21.png");
  EXPECT_EQ(texture("image_wuqi"), "S_wk8.png");
  EXPECT_TRUE(panel->GetUIWidget("image_wuqi_c")->isVisible());
  EXPECT_EQ(texture("image_cloth"), "S_wk24.png");
  EXPECT_FALSE(panel->GetUIWidget("image_cloth_c")->isVisible());
  EXPECT_EQ(texture("image_shiping"), "S_wk27.png");
  EXPECT_EQ(panel->GetNameLabel()->getStringValue(), hero.GetHeroName());

  EXPECT_EQ(label("lb_fate0")->getStringValue(), "Brothers");
  EXPECT_EQ(label("lb_fate0")->getColor(), engine::Color3B(166, 166, 166));
  EXPECT_EQ(label("lb_fate1")->getStringValue(), "Blade");
  EXPECT_EQ(label("lb_fate1")->getColor(), engine::Color3B(255, 138, 92));
  for (const char* name : {"lb_fate2", "lb_fate3", "lb_fate4", "lb_fate5"})
    EXPECT_FALSE(label(name)->isVisible()) << name;

  // A null hero changes nothing.
  panel->SetHero(nullptr, 3);
  EXPECT_EQ(panel->GetHero(), &hero);
  EXPECT_EQ(panel->GetIndex(), 0);
}

TEST_F(HeroInfoLayerTest, StatsAreRewrittenOnTheFrameAfterTheSlotCardCloses) {
  lineUp(1, 10);
  Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
  hero->SetSkill(0, 1001);
  hero->SetLevel(5);
  panel->SetHero(hero, 0);
  const std::string before = label("hero_level")->getStringValue();

  ASSERT_TRUE(driver.tap(panel->GetUIWidget("image_skill_0_c")));
  auto* card = dynamic_cast<ItemDetailLayer*>(running()->getChildByTag(ItemDetailLayer::kTag));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getZOrder(), ItemDetailLayer::kZOrder);
  EXPECT_TRUE(panel->IsRefreshPending());

  hero->SetLevel(9);
  harness.runFrames(1);
  EXPECT_EQ(label("hero_level")->getStringValue(), before);
  ASSERT_TRUE(driver.tap(card->GetUIWidget("btn_close")));  // the player closes the card
  EXPECT_EQ(running()->getChildByTag(ItemDetailLayer::kTag), nullptr);
  harness.runFrames(1);
  EXPECT_FALSE(panel->IsRefreshPending());
  EXPECT_NE(label("hero_level")->getStringValue(), before);
}

TEST_F(HeroInfoLayerTest, ClosedSkillSlotToastsAndEmptySlotOpensThePicker) {
  lineUp(1, 10);
  Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
  panel->SetHero(hero, 0);
  ASSERT_TRUE(driver.tap(panel->GetUIWidget("image_skill_3_c")));
  EXPECT_NE(ToastLayer::getInstance(), nullptr);
  EXPECT_EQ(running()->getChildByTag(ItemDetailLayer::kTag), nullptr);

  // The weapon slot is empty: its picture is hidden, so its box takes the touch.
  EXPECT_NE(harness.tapNode(panel->GetUIWidget("image_wuqi")), nullptr);
  EXPECT_TRUE(harness.log().hasLine("HeroInfoLayer: slot picker for hero 0 slot 4"));
  auto* picker = dynamic_cast<SC_UpdateItem*>(mgr->getCurrentScene());
  ASSERT_NE(picker, nullptr);  // the picker knows the slot it fills
  EXPECT_EQ(picker->getLineUpIndex(), 0);
  EXPECT_EQ(picker->getSlotKind(), 4);
  EXPECT_FALSE(panel->isTouchEnabled());
}

TEST_F(HeroInfoLayerTest, DetachedPanelDropsItsRefreshKey) {
  lineUp(1, 10);
  Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
  panel->SetHero(hero, 0);
  hero->SetLevel(7);
  MessageCenter::getInstance()->pushMessage(msgkey::kLineUpChanged, nullptr);
  harness.runFrames(1);
  const std::string shown = label("hero_level")->getStringValue();
  share->RemoveChild(root, ShareLayerManager::kHeroInfo);
  hero->SetLevel(8);
  MessageCenter::getInstance()->pushMessage(msgkey::kLineUpChanged, nullptr);
  harness.runFrames(1);
  EXPECT_EQ(label("hero_level")->getStringValue(), shown);
}

TEST_F(HeroInfoLayerTest, TouchingThePictureOpensTheHeroCard) {
  lineUp(1, 10);
  Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(0);
  panel->SetHero(hero, 0);
  ASSERT_TRUE(driver.tap(panel->GetUIWidget("pnl_anim")));
  auto* card = dynamic_cast<ItemDetailLayer*>(running()->getChildByTag(ItemDetailLayer::kTag));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetHero(), hero);
  EXPECT_EQ(card->GetLookType(), kLookHero);
  EXPECT_FALSE(card->m_keep);
  EXPECT_FALSE(panel->IsRefreshPending());
}

}  // namespace
