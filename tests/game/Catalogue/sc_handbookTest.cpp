// The collection book by taps: its three tabs, the view-only card of a tapped cell, the tabs'
// tutorial steps with the glide to the first known entry, and the old catalogue's layout.
#include <gtest/gtest.h>

#include "game/Layer/GuideLayer.h"
#include "core/Record/Equipment.h"
#include "core/Record/Skill.h"
#include "game/Scene/SC_TuJian.h"
#include "game/SLayer/ShareLayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "tests/game/Catalogue/CatalogueFixture.h"

namespace {

using catalogue_test::CatalogueFixture;

class HandbookTest : public CatalogueFixture {
 protected:
  std::string tabPicture(const char* name) const {
    auto* b = dynamic_cast<engine::Button*>(driver.find(name));
    return b ? b->getNormalTexture() : "<none>";
  }
};

TEST_F(HandbookTest, EachTabShowsItsListAndATappedCellOpensTheCardViewOnly) {
  lineUpOf({28});
  weapon("w1", 0);
  sc_handbook* screen = openCatalogue();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetSceneState(), SS_Handbook);
  ItemDetailLayer* card = screen->get_card();
  ASSERT_NE(card, nullptr);
  // The card waits, hidden, for the first cell.
  EXPECT_FALSE(card->isVisible());
  EXPECT_FALSE(driver.tap("btn_close"));

  // Heroes first: the owned hero in full colour, the one never met tinted; the 6-star and closed
  // heroes are not in the book.
  EXPECT_EQ(tabPicture("hero_btn"), "Gy125.png");
  EXPECT_TRUE(shows("hero_1"));
  EXPECT_TRUE(shows("hero_28"));
  EXPECT_FALSE(shows("hero_6"));
  EXPECT_FALSE(shows("hero_300"));
  EXPECT_FALSE(shows("equip_2001"));
  auto* owned = dynamic_cast<engine::ImageView*>(driver.find("hero_28"));
  auto* unknown = dynamic_cast<engine::ImageView*>(driver.find("hero_1"));
  EXPECT_EQ(owned->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(unknown->getColor(), engine::Color3B(128, 138, 135));
  ASSERT_NE(owned->getParent(), nullptr);
  EXPECT_NE(dynamic_cast<engine::LabelWidget*>(owned->getParent()->getChildByName("cell_name")), nullptr);

  // Equipment: the four kinds together, in the equipment tab's picture state.
  ASSERT_TRUE(driver.tap("equ_btn"));
  EXPECT_EQ(tabPicture("equ_btn"), "Gy125.png");
  EXPECT_EQ(tabPicture("hero_btn"), "Gy124.png");
  EXPECT_FALSE(shows("hero_28"));
  for (const char* piece : {"equip_2001", "equip_3001", "equip_4001", "equip_5001"}) EXPECT_TRUE(shows(piece)) << piece;
  EXPECT_FALSE(shows("equip_4005"));
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(driver.find("equip_2001"))->getColor(), engine::Color3B(255, 255, 255));
  ASSERT_TRUE(driver.tap("equip_3001"));
  EXPECT_TRUE(card->isVisible());
  ASSERT_NE(card->GetEquipment(), nullptr);
  EXPECT_EQ(card->GetEquipment()->GetID(), 3001);
  EXPECT_EQ(card->GetLookType(), kLookView);
  EXPECT_EQ(card->GetSlot(), -1);
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_FALSE(card->isVisible());

  // Skills: the table's skills that may enter the book.
  ASSERT_TRUE(driver.tap("skill_btn"));
  EXPECT_EQ(tabPicture("skill_btn"), "Gy125.png");
  EXPECT_EQ(tabPicture("equ_btn"), "Gy124.png");
  EXPECT_TRUE(shows("skill_1001"));
  EXPECT_TRUE(shows("skill_1025"));
  EXPECT_FALSE(shows("skill_1052"));
  ASSERT_TRUE(driver.tap("skill_1025"));
  ASSERT_NE(card->GetEquipment(), nullptr);
  EXPECT_EQ(card->GetEquipment()->GetID(), 1025);
  EXPECT_EQ(card->GetEquipment(), screen->get_shown_skill());
  EXPECT_EQ(card->GetLookType(), kLookView);
  // The card's own back button closes it as well.
  ASSERT_TRUE(driver.tap("btn_left"));
  EXPECT_FALSE(card->isVisible());

  // Without the tutorial on its catalogue steps no tab moved the list off its top.
  EXPECT_EQ(panelY(), panel()->getSize().height - panel()->getInnerContainerSize().height);
}

TEST_F(HandbookTest, ASecondHeroReplacesTheFirstOnTheCardWithItsOwnSkillAndCountry) {
  sc_handbook* screen = openCatalogue();
  ASSERT_NE(screen, nullptr);
  ItemDetailLayer* card = screen->get_card();
  ASSERT_TRUE(driver.tap("hero_1"));
  ASSERT_NE(card->GetHero(), nullptr);
  EXPECT_EQ(card->GetHero()->GetID(), 1);
  ASSERT_TRUE(driver.tap("btn_close"));

  ASSERT_TRUE(driver.tap("hero_28"));
  const Hero* shown = card->GetHero();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, screen->get_shown_hero());
  EXPECT_EQ(shown->GetID(), 28);
  ASSERT_NE(shown->GetSkill(0), nullptr);
  EXPECT_EQ(shown->GetSkill(0)->GetID(), 1025);
  EXPECT_EQ(shown->GetCountry(), CDataManager::Instance()->GetHero(28)->country);
  EXPECT_EQ(card->GetIndex(), -1);
  EXPECT_EQ(card->GetLookType(), kLookView);
  EXPECT_TRUE(card->isVisible());
  // The player only looks: the card's right button closes it and nothing is pushed.
  ASSERT_TRUE(driver.tap("btn_right"));
  EXPECT_FALSE(card->isVisible());
  harness.runFrames(3);
  EXPECT_EQ(harness.runningScene(), screen);
}

TEST_F(HandbookTest, PressingTheCurrentTabKeepsTheListWhereThePlayerScrolledIt) {
  // Enough heroes met for six rows.
  for (int id = 101; id <= 121; ++id) handbook_record::instance()->check_by_id(id, HB_SEEN);
  ASSERT_NE(openCatalogue(), nullptr);
  const float top = panelY();
  EXPECT_FLOAT_EQ(panel()->getInnerContainerSize().height, 1020);
  EXPECT_FLOAT_EQ(top, panel()->getSize().height - 1020);
  ASSERT_TRUE(driver.drag("hb_drag", engine::Point(0, 200)));
  const float scrolled = panelY();
  EXPECT_GT(scrolled, top);

  ASSERT_TRUE(driver.tap("hero_btn"));
  EXPECT_FLOAT_EQ(panelY(), scrolled);
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("hero_btn"))->getNormalTexture(), "Gy125.png");

  // Another tab and back lays the heroes out again, from the top.
  ASSERT_TRUE(driver.tap("equ_btn"));
  ASSERT_TRUE(driver.tap("hero_btn"));
  EXPECT_FLOAT_EQ(panelY(), top);
  EXPECT_TRUE(shows("hero_101"));
}

TEST_F(HandbookTest, TheTutorialWalksTheTabsAndEachListGlidesToItsFirstKnownEntry) {
  // Twelve heroes never met after the table's two, then one seen: the first known hero is the
  // fifteenth, on the fourth row. The equipment's first known entry is the armour piece, second of
  // the list; no skill is known.
  handbook_record* book = handbook_record::instance();
  for (int id = 101; id <= 112; ++id) book->check_by_id(id, HB_UNKNOWN);
  book->check_by_id(113, HB_SEEN);
  book->check_by_id(3001, HB_SEEN);
  GuideLayer::m_current_index = 78;
  ASSERT_NE(openCatalogue(), nullptr);
  GuideLayer* guide = GuideLayer::peekInstance();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isShowing());
  harness.runFor(1.0);
  // Hero 113 at 400 up the panel: its cell sits at 685 - 70 - 3 x 170.
  EXPECT_FLOAT_EQ(panelY(), 400 - 105);

  // Step 78 takes any touch and points at the equipment tab.
  harness.tap(engine::Point(320, 480));
  EXPECT_EQ(GuideLayer::m_current_index, 79);
  ASSERT_TRUE(driver.tap("equ_btn"));
  EXPECT_EQ(GuideLayer::m_current_index, 80);
  harness.runFor(1.0);
  EXPECT_FLOAT_EQ(panelY(), 400 - 615);

  ASSERT_TRUE(driver.tap("skill_btn"));
  EXPECT_EQ(GuideLayer::m_current_index, 81);
  harness.runFor(1.0);
  EXPECT_FLOAT_EQ(panelY(), 0);

  // Step 81 takes any touch and hands over to the main menu's step.
  harness.tap(engine::Point(320, 480));
  EXPECT_EQ(GuideLayer::m_current_index, 82);
}

class TuJianTest : public CatalogueFixture {};

TEST_F(TuJianTest, TheOldCatalogueShowsItsLayoutUnderThePlayerBoard) {
  mgr->changeSceneTo(SS_TuJian, false);
  settle();
  auto* screen = dynamic_cast<SC_TuJian*>(harness.runningScene());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetSceneState(), SS_TuJian);
  ASSERT_NE(screen->getLayer(), nullptr);
  EXPECT_NE(screen->getLayer()->get_base_layout(), nullptr);
  EXPECT_NE(driver.find("tj_drag"), nullptr);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kSelfInfoBoard)->getParent(), screen);
}

}  // namespace
