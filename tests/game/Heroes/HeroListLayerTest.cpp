#include <gtest/gtest.h>

#include "core/Net/MessageKeys.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Layer/HeroListItem.h"
#include "game/SLayer/HeroInfoLayer.h"
#include "game/SLayer/HeroListLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SC_UpdateItem.h"
#include "tests/game/Heroes/HeroOverlayFixture.h"

namespace {

using M = ShareLayerManager;

class HeroListLayerTest : public hero_overlay_test::HeroOverlayFixture {
 protected:
  HeroListLayer* strip() { return dynamic_cast<HeroListLayer*>(share->GetLayer(M::kHeroList)); }
  HeroInfoLayer* info() { return dynamic_cast<HeroInfoLayer*>(share->GetLayer(M::kHeroInfo)); }
  // Puts the strip (and the info panel) on `screen`, as a screen's entry does.
  void attach(engine::Node* screen) {
    share->AddLayer(screen, M::kHeroList, engine::Point(0, 0), 1);
    share->AddLayer(screen, M::kHeroInfo, engine::Point(0, 130), 1);
    harness.runFrames(1);
  }
  engine::ImageView* image(const char* name) { return dynamic_cast<engine::ImageView*>(strip()->GetUIWidget(name)); }
  bool pickerOpened() { return harness.log().hasLine("HeroListLayer: slot picker for slot 3 kind 8"); }
};

TEST_F(HeroListLayerTest, NextSlotIconFollowsTheLevelAndEightHeroesParkTheRenownButton) {
  struct Case {
    int heroes, level;
    const char* nextHead;
  } cases[] = {{3, 3, "S_wk19.png"}, {3, 4, "S_wk18.png"}, {8, 30, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroes << " heroes, level " << c.level);
    PlayerRecord::destroyInstance();
    lineUp(c.heroes, c.level);
    strip()->UpdateHero();
    for (int i = 0; i < c.heroes; ++i) {
      EXPECT_TRUE(image(HeroListLayer::K_HERO_LIST_NAME[i])->isVisible());
      EXPECT_EQ(image(HeroListLayer::K_HERO_LIST_NAME[i])->getTextureFile(), "S_wk8.png");  // star 3
      EXPECT_FLOAT_EQ(image(HeroListLayer::K_HERO_IMAGE[i])->getScaleX(), 0.83f);
    }
    auto* drag = dynamic_cast<engine::ScrollView*>(strip()->GetUIWidget("HeroDragPanel"));
    const int cells = c.heroes < 8 ? c.heroes + 1 : 8;
    EXPECT_FLOAT_EQ(drag->getInnerContainerSize().width, drag->getSize().width * 0.25f * static_cast<float>(cells) + 130);
    if (!c.nextHead) {
      EXPECT_EQ(strip()->GetRenownButton()->getPosition(), engine::Point(1048, 60));
      continue;
    }
    engine::ImageView* frame = image(HeroListLayer::K_HERO_LIST_NAME[c.heroes]);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->getTextureFile(), "S_wk1.png");
    EXPECT_EQ(image(HeroListLayer::K_HERO_IMAGE[c.heroes])->getTextureFile(), c.nextHead);
    EXPECT_EQ(strip()->GetRenownButton()->getPosition(), frame->getPosition() + engine::Point(120, 0));
    EXPECT_FALSE(image(HeroListLayer::K_HERO_LIST_NAME[c.heroes + 1])->isVisible());
  }
}

TEST_F(HeroListLayerTest, LockedSlotTellsItsLevelAndOpenSlotOpensThePickerOnceTheStartupCallIsAbsorbed) {
  lineUp(3, 3);
  attach(root);
  share->setHeroInfo();  // start-up: hero 0 selected, nothing opened
  EXPECT_EQ(strip()->GetCurrentHero(), PlayerRecord::GetSingletonPtr()->GetHero(0));
  EXPECT_EQ(info()->GetHero(), strip()->GetCurrentHero());
  EXPECT_FALSE(harness.log().contains("HeroListLayer: slot picker"));

  ASSERT_TRUE(driver.tap(image("HeroList3")));
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
  EXPECT_TRUE(harness.log().hasLine(" OnTouchReleaseOnHero 3"));
  EXPECT_FALSE(pickerOpened());
  harness.runFrames(1);
  EXPECT_TRUE(harness.dump().find("Opens at level 4") != std::string::npos);

  ASSERT_TRUE(driver.tap("btn_confirm"));  // the player closes the message
  PlayerRecord::GetSingletonPtr()->setLevel(4);
  ASSERT_TRUE(driver.tap(image("HeroList3")));
  EXPECT_TRUE(pickerOpened());
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_UpdateItem);
}

TEST_F(HeroListLayerTest, FirstEmptySlotSelectionAtStartupIsAbsorbed) {
  lineUp(0, 1);
  attach(root);
  share->setHeroInfo();
  EXPECT_FALSE(harness.log().contains("HeroListLayer: slot picker"));
  ASSERT_TRUE(driver.tap(image("HeroList0")));
  EXPECT_TRUE(harness.log().hasLine("HeroListLayer: slot picker for slot 0 kind 8"));
}

TEST_F(HeroListLayerTest, HeadOnTheMainCityOpensTheOverviewElsewhereOnlyThePanelChanges) {
  lineUp(3, 10);
  share->setHeroInfo();
  attach(root);
  ASSERT_TRUE(driver.tap(image("HeroList1")));
  EXPECT_EQ(info()->GetIndex(), 1);
  EXPECT_TRUE(strip()->GetUIWidget("HeroList1_check")->isVisible());
  EXPECT_FALSE(strip()->GetUIWidget("HeroList0_check")->isVisible());
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), kRootState);

  auto* city = scene_test::TestScreen::create(SS_Main);
  mgr->changeSceneToscene(SS_Main, city, false);
  settle();
  attach(city);
  ASSERT_TRUE(driver.tap(image("HeroList2")));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_ZhenRong);
  EXPECT_EQ(info()->GetIndex(), 2);

  // Slots past the empty one are not shown and take no tap.
  EXPECT_FALSE(driver.tap(image("HeroList5")));
  EXPECT_EQ(strip()->GetCurrentIndex(), 2);
}

TEST_F(HeroListLayerTest, LogoutClearsTheSelectedAndShownHero) {
  lineUp(2, 10);
  share->setHeroInfo();
  ASSERT_NE(info()->GetHero(), nullptr);
  PlayerRecord::destroyInstance();
  EXPECT_EQ(strip()->GetCurrentHero(), nullptr);
  EXPECT_EQ(info()->GetHero(), nullptr);
  info()->refresh();
  harness.runFrames(1);
}

TEST_F(HeroListLayerTest, LineUpAndRenownButtonsSwitchScreens) {
  struct Case {
    bool renown;
    sceneState_t state;
  } cases[] = {{false, SS_LineUp}, {true, SS_Weiwang}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    lineUp(c.renown ? 0 : 2, 10);
    attach(root);
    if (c.renown) {
      ASSERT_TRUE(driver.tap(strip()->GetRenownButton()));
    } else {
      engine::Widget* button = strip()->GetUIWidget("btn_buzhen");
      harness.touchDown(button->convertToWorldSpace(engine::Point(button->getSize().width / 2, button->getSize().height / 2)));
      EXPECT_FLOAT_EQ(button->getScaleX(), 1.1f) << "held";
      harness.touchUp(button->convertToWorldSpace(engine::Point(button->getSize().width / 2, button->getSize().height / 2)));
      EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    }
    settle();
    EXPECT_EQ(mgr->GetCurrentSceneState(), c.state);
    mgr->changeSceneToscene(kRootState, root = scene_test::TestScreen::create(kRootState), false);
    settle();
    PlayerRecord::destroyInstance();
  }
}

TEST_F(HeroListLayerTest, HintMarksTheFirstEmptySlotOnceAndASelectionClearsIt) {
  lineUp(2, 10);
  attach(root);
  engine::Node* drawing = image("HeroImage2")->getRenderer();
  MessageCenter::getInstance()->pushMessage(msgkey::kHintLineUp, nullptr);
  MessageCenter::getInstance()->pushMessage(msgkey::kHintLineUp, nullptr);
  ASSERT_NE(drawing->getChildByTag(HeroListLayer::kHintTag), nullptr);
  EXPECT_EQ(drawing->getChildren().size(), 1u);
  ASSERT_TRUE(driver.tap(image("HeroList1")));
  EXPECT_EQ(drawing->getChildByTag(HeroListLayer::kHintTag), nullptr);
}

TEST_F(HeroListLayerTest, MainCityCardsShowTheirHeroInThePanel) {
  lineUp(3, 10);
  ASSERT_TRUE(HeroListItem::s_showHeroInfo);
  Hero* third = PlayerRecord::GetSingletonPtr()->GetHero(2);
  HeroListItem::s_showHeroInfo(third, 2);
  EXPECT_EQ(info()->GetHero(), third);
  EXPECT_EQ(info()->GetIndex(), 2);
}

}  // namespace
