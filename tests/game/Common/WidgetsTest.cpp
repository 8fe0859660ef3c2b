/*
 * Exercises small interface parts on a running scene: item icons, a rolling digit and a button
 * with a title. The icon tests go from a record to the frame picture and, through a tap, to the
 * detail card that opens on the scene. The digit tests advance the harness frame by frame and
 * watch the front and back labels change places in value. The button test shows that the item has
 * to exist before a title can be set.
 */
#include <gtest/gtest.h>

#include "game/Layer/CTouchHeroHead.h"
#include "game/Layer/CTouchSkill.h"
#include "game/Common/ScrollNumberLayer.h"
#include "game/Common/TitleButton.h"
#include "game/Layer/ItemDetailLayer.h"
#include "core/Record/Hero.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/support/TempFolders.h"

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The widgets name these pictures, and the manifest gives each a size of 100 by 100 without an
    // image file.
    for (const char* p : {"S_wk1.png", "S_wk6.png", "S_wk8.png", "head.png", "digits.png", "Gy124.png", "Gy128.png"})
      engine::PictureManifest::instance().add(p, engine::Size(100, 100));
    scene_ = engine::Scene::create();
    harness_.start(scene_);
  }
  tests::TempFolders folders_;
  engine::testing::Harness harness_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(WidgetsTest, IconWithoutAThingHasNoClick) {
  CTouchSkill* item = CTouchSkill::create();
  item->setSkill(nullptr);
  EXPECT_FALSE(item->getFrameButton()->hasPhaseListener(engine::TouchEventType::Ended));
  // The size does not depend on a skill being set: an empty icon still measures 120 by 122.
  EXPECT_EQ(item->getSize().width, 120);
  EXPECT_EQ(item->getSize().height, 122);
}

TEST_F(WidgetsTest, HeroIconShowsTheStarFrameAndOpensTheCard) {
  Hero hero;
  hero.SetStar(3);
  CTouchHeroHead* item = CTouchHeroHead::create();
  item->setPosition(100, 100);
  // The icon is a widget, so it is hosted by a UILayer, and that layer goes on the scene where
  // taps can reach it.
  engine::UILayer* host = engine::UILayer::create();
  host->addWidget(item);
  scene_->addChild(host);
  item->setHero(&hero);
  EXPECT_EQ(item->getFrameButton()->getNormalTexture(), "S_wk8.png");
  EXPECT_FLOAT_EQ(item->getItemImage()->getScale(), 0.9f);

  // The icon sits at (100, 100), so this point lies 60 and 61 further in, half of the 120 by 122
  // checked for the skill icon above.
  harness_.tap(engine::Point(160, 161));
  auto* card = dynamic_cast<ItemDetailLayer*>(scene_->getChildByTag(CTouchItem::kDetailTag));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getZOrder(), CTouchItem::kDetailZOrder);
  // The card refers to the very Hero passed to setHero, not to a copy.
  EXPECT_EQ(card->GetHero(), &hero);
  EXPECT_EQ(card->GetIndex(), -1);
  EXPECT_FALSE(card->m_keep);
}

TEST_F(WidgetsTest, StarFramesCoverGradesTwoToSix) {
  // The picture number is the star plus 5, so 2 gives 7 and 6 gives 11. Stars 1 and 7 lie just
  // outside the range and give an empty name.
  const std::pair<int, const char*> cases[] = {{1, ""}, {2, "S_wk7.png"}, {4, "S_wk9.png"}, {6, "S_wk11.png"}, {7, ""}};
  for (const auto& c : cases) EXPECT_EQ(CTouchItem::FrameForStar(c.first), c.second) << c.first;
}

TEST_F(WidgetsTest, DigitRollsThroughTheTimeAndStopsOnTheTarget) {
  ScrollNumberLayer* digit = ScrollNumberLayer::create();
  digit->setAtlasNum(9, "digits.png", 20, 30, '0');
  EXPECT_EQ(digit->getFrontDigit(), 9);
  // The back label holds the digit that comes next, and after 9 that is 0.
  EXPECT_EQ(digit->getBackDigit(), 0);
  // A value that is not a single digit is refused, and the 9 set before stays.
  digit->setAtlasNum(12, "digits.png", 20, 30, '0');
  EXPECT_EQ(digit->getFrontDigit(), 9);
  digit->setPosition(100, 100);
  scene_->addChild(digit);

  digit->scrollToNum(3, 0);  // no time: nothing
  EXPECT_FALSE(digit->isRolling());
  digit->scrollToNum(3, 2.0f);
  std::vector<int> shown;
  int frames = 0;
  // The frame limit keeps a roll that never stops from hanging the test; the assertion after the
  // loop then fails instead.
  while (digit->isRolling() && frames < 1000) {
    const int before = digit->getFrontDigit();
    harness_.runFrames(1);
    ++frames;
    if (digit->getFrontDigit() != before) shown.push_back(digit->getFrontDigit());
  }
  ASSERT_FALSE(digit->isRolling());
  EXPECT_GE(frames * engine::testing::Harness::kFrame, 2.0);
  ASSERT_FALSE(shown.empty());
  // The roll starts at 9, so the first new front digit is 0, and every later one is one higher,
  // wrapping from 9 to 0.
  EXPECT_EQ(shown.front(), 0);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], (shown[i - 1] + 1) % 10);
  // The last roll brings the 3 up; the labels sit one above the other.
  EXPECT_EQ(digit->getBackDigit(), 3);
  EXPECT_FLOAT_EQ(digit->getBackLabel()->getPositionY(), 0);
  // The front label rests one digit height, the 30 given to setAtlasNum, above the back label.
  EXPECT_FLOAT_EQ(digit->getFrontLabel()->getPositionY(), 30);
}

TEST_F(WidgetsTest, DigitOutsideTheStripIsNotDrawnAndTheScissorIsRestored) {
  ScrollNumberLayer* digit = ScrollNumberLayer::create();
  digit->setAtlasNum(1, "digits.png", 20, 30, '0');
  engine::Node* row = engine::Node::create();
  row->addChild(digit);
  scene_->addChild(row);
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();

  // The parent row is moved and not the digit, so the test depends on the digit's place on the
  // screen rather than its own position. A frame must run after each move, since the drawn flag
  // tells about the last frame.
  row->setPosition(600, 10);
  harness_.runFrames(1);
  EXPECT_TRUE(digit->getFrontLabel()->wasDrawnInLastFrame());
  EXPECT_FALSE(view->isScissorEnabled());

  row->setPosition(660, 10);
  harness_.runFrames(1);
  EXPECT_FALSE(digit->getFrontLabel()->wasDrawnInLastFrame());
}

TEST_F(WidgetsTest, TitleButtonPlacesItsItemAndOutlinedTitle) {
  TitleButton* button = TitleButton::create();
  button->setTitleText("ignored");  // no item yet
  EXPECT_EQ(button->getTitle(), nullptr);
  button->loadTextures("Gy124.png", "Gy128.png");
  button->setPosition(engine::Point(30, -40));
  ASSERT_NE(button->getItem(), nullptr);
  EXPECT_EQ(button->getItem()->getPosition(), engine::Point(30, -40));
  button->setTitleText("Go");
  // The second title replaces the text and keeps a single outline, hence four copies below and not
  // eight.
  button->setTitleText("Go on");
  ASSERT_NE(button->getTitle(), nullptr);
  EXPECT_EQ(button->getTitle()->getString(), "Go on");
  EXPECT_EQ(button->getTitle()->getFontName(), "res/hkktl_W9.ttf");
  EXPECT_EQ(button->getTitle()->getChildrenCount(), 4u);
  // As a child of the item, the title moves along with it.
  EXPECT_EQ(button->getTitle()->getParent(), button->getItem());
}

}  // namespace
