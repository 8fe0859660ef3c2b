/*
 * Checks the strip of hero cards: which cards a line-up produces, when fate bubbles appear over
 * them and where the slot and renown cards lead. A test fills the player record first and then
 * builds the strip, which reads it while adding its cards over several frames. Chance is replaced
 * by a queue of prepared draws and time is advanced by the harness, so bubbles come at known
 * moments and places. The fate table, the player record and the random source are shared by the
 * whole program, so they are renewed or reset around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Common/GameReset.h"
#include "game/Layer/HeroListItem.h"
#include "game/Layer/HeroListMainLayer.h"
#include "game/Layer/HeroRemind.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/MessageCenter.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "game/SLayer/MessageLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/core/Record/RecordFixture.h"
#include "tests/support/TempFolders.h"

namespace {

class HeroStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    CDataManager::Destory();
    CDataManager::Create();
    // Each hero i has one fate with hero partner 9.
    records_test::Bytes b;
    // The fate ids are 500 plus the hero's number, so hero 1 has fate 501, the one that a later
    // test enables.
    for (int hero = 1; hero <= 8; ++hero) b.i32(500 + hero).i32(hero).i32(1).u8(0).u8(0).i32(10).i32(9).i32(-1);
    records_test::parseInto(CDataManager::Instance()->FateTable(), b);
    for (const char* card : {"ZJM130.png", "ZJM130_1.png", "ZJM130_2.png"})
      engine::PictureManifest::instance().add(card, engine::Size(106, 241));
    screen = engine::Scene::create();
    harness.start(screen);
    harness.runFrames(1);
    draws.clear();
    // Takes prepared draws from the front and yields 0 once they run out. The function captures
    // this fixture, so TearDown must replace it before the fixture is destroyed.
    HeroListMainLayer::s_random = [this] {
      double r = draws.empty() ? 0.0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      return r;
    };
  }
  void TearDown() override {
    // lrand48() stays below 2^31, so the quotient lies from 0 up to but not including 1.
    HeroListMainLayer::s_random = [] { return static_cast<double>(lrand48()) / 2147483648.0; };
    GameReset::resetAll();
  }
  // Heroes get the ids and places 1 to n, so hero i stands at card index i - 1.
  void lineUp(int heroes, int level) {
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setLevel(level);
    for (int i = 1; i <= heroes; ++i) {
      Hero* hero = new Hero();
      hero->SetID(i);
      hero->SetOrderable(i);
      record->AddHero(hero);
    }
  }
  HeroListMainLayer* strip() {
    HeroListMainLayer* s = HeroListMainLayer::create();
    screen->addChild(s);
    // Cards are added one after another, so the strip is complete only when isAddingCards() turns
    // false; 30 bounds the wait.
    harness.runUntil([s] { return !s->isAddingCards(); }, 30);
    harness.runFor(0.4);  // the last card has slid into place
    return s;
  }
  // The container also holds the bubbles, hence the filter by type. The order of the children is
  // kept, and the tests use it as the card index.
  static std::vector<HeroListItem*> cards(HeroListMainLayer* s) {
    std::vector<HeroListItem*> out;
    for (engine::Node* n : s->getPanel()->getInnerContainer()->getChildren())
      if (auto* card = dynamic_cast<HeroListItem*>(n)) out.push_back(card);
    return out;
  }
  static std::vector<HeroRemind*> bubbles(HeroListMainLayer* s) {
    std::vector<HeroRemind*> out;
    for (engine::Node* n : s->getPanel()->getInnerContainer()->getChildren())
      if (auto* b = dynamic_cast<HeroRemind*>(n)) out.push_back(b);
    return out;
  }

  tests::TempFolders folders;
  engine::testing::Harness harness;
  engine::Scene* screen = nullptr;
  std::vector<double> draws;
};

TEST_F(HeroStripTest, CardsFollowTheLineUpAndTheNextSlot) {
  using T = HeroListItem;
  // The card after the heroes depends on the level: an open slot for one hero at level 1, a locked
  // one for four at level 5, and no slot card for eight. Six and nine cards give widths of 648 and
  // 972, 108 a card, but the five of the first row expect 541 rather than 540.
  struct Case {
    int heroes, level;
    std::vector<int> types;
    float innerWidth;
  } cases[] = {
      {1, 1, {T::kHero, T::kSlotOpen, T::kRenown, T::kEmpty, T::kEmpty}, 541},
      {4, 5, {T::kHero, T::kHero, T::kHero, T::kHero, T::kSlotLocked, T::kRenown}, 4 * 108 + 216},
      {8, 30, {T::kHero, T::kHero, T::kHero, T::kHero, T::kHero, T::kHero, T::kHero, T::kHero, T::kRenown}, 972},
  };
  for (const Case& c : cases) {
    // Heroes of the previous row would otherwise stay in the record and add to the next line-up.
    PlayerRecord::destroyInstance();
    lineUp(c.heroes, c.level);
    HeroListMainLayer* s = strip();
    std::vector<HeroListItem*> made = cards(s);
    ASSERT_EQ(made.size(), c.types.size()) << c.heroes;
    for (size_t k = 0; k < made.size(); ++k) {
      EXPECT_EQ(made[k]->getType(), c.types[k]) << c.heroes << " card " << k;
      EXPECT_EQ(made[k]->getPosition(), engine::Point(static_cast<float>(k) * 108.0f, 0)) << c.heroes << " card " << k;
    }
    EXPECT_FLOAT_EQ(s->getPanel()->getInnerContainerSize().width, c.innerWidth) << c.heroes;
    s->removeFromParent();
  }
}

TEST_F(HeroStripTest, LockedSlotReadsItsOpeningLevel) {
  lineUp(4, 5);
  std::vector<HeroListItem*> made = cards(strip());
  ASSERT_GE(made.size(), 5u);
  EXPECT_EQ(made[4]->getOpenLevel(), 11);
  ASSERT_NE(made[4]->getSlotLabel(), nullptr);
  // rfind with start 0 can match only at the beginning, so the label must start with the level.
  EXPECT_EQ(made[4]->getSlotLabel()->getStringValue().rfind("11", 0), 0u);
}

TEST_F(HeroStripTest, BubblesOnlyOverVisibleHeroesAndGoAfterFiveSeconds) {
  lineUp(4, 20);
  HeroListMainLayer* s = strip();
  engine::Panel* inner = s->getPanel()->getInnerContainer();
  inner->setPositionX(-2 * 108);  // hero 3 (index 2) first visible
  draws = {0.999, 0.0, 0.0};       // the highest draw still lands on index 2: index 3 only when alone
  harness.runFor(10.0);
  ASSERT_EQ(bubbles(s).size(), 1u);
  // Card index 2 times 108 gives 216; the bubble's place is measured in the container and does not
  // change with scrolling.
  EXPECT_FLOAT_EQ(bubbles(s)[0]->getPositionX(), 216);
  harness.runFor(5.0);
  EXPECT_TRUE(bubbles(s).empty());

  inner->setPositionX(-3 * 108);
  // With the container shifted by 324, index 3 is the one hero left in view, so even a middle draw
  // picks it.
  draws = {0.5, 0.0, 0.0};
  harness.runFor(5.0);
  ASSERT_EQ(bubbles(s).size(), 1u);
  EXPECT_FLOAT_EQ(bubbles(s)[0]->getPositionX(), 324);
}

TEST_F(HeroStripTest, OnlyASleepingFateGetsABubble) {
  lineUp(1, 20);
  HeroListMainLayer* s = strip();
  harness.runFor(10.0);  // draws of 0: fate index 0, the hero's one fate, still asleep
  ASSERT_EQ(bubbles(s).size(), 1u);
  EXPECT_FLOAT_EQ(bubbles(s)[0]->getPositionX(), 0);
  harness.runFor(5.0);
  ASSERT_TRUE(bubbles(s).empty());

  PlayerRecord::GetSingletonPtr()->getHeroByOrder(1)->SetFateEnabled(501);
  // The same ten seconds brought a bubble before the fate was enabled.
  harness.runFor(10.0);
  EXPECT_TRUE(bubbles(s).empty());
}

}  // namespace

namespace {

TEST_F(HeroStripTest, SlotAndRenownCardsLeadOn) {
  lineUp(4, 5);
  std::vector<HeroListItem*> made = cards(strip());
  ASSERT_EQ(made.size(), 6u);
  engine::testing::WidgetDriver driver(harness);
  // The locked slot tells the level that opens it and stays.
  ASSERT_TRUE(driver.tap(made[4]->getButton()));
  MessageLayer* message = nullptr;
  for (engine::Node* child : screen->getChildren())
    if (auto* m = dynamic_cast<MessageLayer*>(child)) message = m;
  ASSERT_NE(message, nullptr);
  message->removeFromParent();
  // The renown card, scrolled into view, leaves for the renown screen.
  made[5]->getParent()->setPositionX(-108);
  ASSERT_TRUE(driver.tap(made[5]->getButton()));
  harness.runFrames(3);
  EXPECT_EQ(SceneMgr::GetSingletonPtr()->GetCurrentSceneState(), SS_Weiwang);
}

}  // namespace
