/*
 * Opens the level-up pop-up as the game does, by key, then checks its rewards and what closing it
 * sets off. Closing publishes the next key queued in DataContainer and moves the guide from step
 * 37 to step 38, so a test prepares both before it taps. Player record, key queue and guide index
 * are shared state, which is why the coins of successive pop-ups add up within a test.
 */
#include "game/Layer/PlayerUpgradeLayer.h"

#include <algorithm>

#include "PopupFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Helper.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Layer/GuideLayer.h"

namespace {

// A key of this test alone: nobody else observes it.
constexpr int kUnobservedKey = 4242;

// The key message hands back no pointer, so the pop-up is found by its type among the root's
// children.
class PlayerUpgradeLayerTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    for (const char* picture : {"Gy124.png", "Gy128.png"})
      engine::PictureManifest::instance().add(picture, engine::Size(116, 50));
    engine::PictureManifest::instance().add("SJ01.png", engine::Size(500, 400));
  }
  // Opens the pop-up the way a level-up reply does (key 184 on the running screen) and lets its
  // opening effect finish.
  PlayerUpgradeLayer* levelUp(int level) {
    // The level goes in before the key is pushed, because the pop-up works out its coins from the
    // player's level as it opens.
    PlayerRecord::GetSingletonPtr()->setLevel(level);
    MessageCenter::getInstance()->pushMessage(msgkey::kLevelUp, nullptr);
    harness.runFor(0.6);
    for (engine::Node* child : root->getChildren())
      if (auto* p = dynamic_cast<PlayerUpgradeLayer*>(child)) return p;
    return nullptr;
  }
  std::string label(PlayerUpgradeLayer* p, const char* name) {
    auto* l = dynamic_cast<engine::LabelWidget*>(p->getPanel()->GetUIWidget(name));
    return l ? l->getStringValue() : "<none>";
  }
  bool shows(const char* button) {
    auto buttons = driver.visibleButtons();
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
  }
};

TEST_F(PlayerUpgradeLayerTest, OpensWithTheLevelsRewardsAndClosesByEitherButton) {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  record->setCoinNum(1000);
  // Sets the gold the pop-up is to show, so it has to come before levelUp().
  DataContainer::getInstance()->UPLevelGold(25);
  // Listens from before the opening, so a second player-changed message would push the count past
  // 1.
  tests::KeyRecorder changed({msgkey::kPlayerChanged});
  PlayerUpgradeLayer* p = levelUp(7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getZOrder(), PlayerUpgradeLayer::kZOrder);
  EXPECT_FLOAT_EQ(p->getScale(), 1.0f);
  EXPECT_EQ(label(p, "txt_jinbi"), std::to_string(Helper::getCoinByLeve(7)));
  EXPECT_EQ(label(p, "txt_yuanbao"), "25");
  EXPECT_NE(label(p, "txt_tip"), "");
  // The level's coins are given once, when it opens.
  EXPECT_EQ(record->getCoinNum(), 1000 + Helper::getCoinByLeve(7));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(shows("btn_share"));
  EXPECT_FALSE(driver.tap("gonggao_btn"));  // nothing under it can be touched

  // Counts the pop-ups on the root, adding 1 for each child of that type.
  auto open = [this] {
    int n = 0;
    for (engine::Node* child : root->getChildren()) n += dynamic_cast<PlayerUpgradeLayer*>(child) != nullptr;
    return n;
  };
  // The first pass closes the level 7 pop-up that is already open; the second finds none and opens
  // one for level 8.
  for (const char* button : {"btn_share", "btn_close"}) {
    SCOPED_TRACE(button);
    if (open() == 0) {
      ASSERT_NE(levelUp(8), nullptr);
    }
    // A new recorder in each pass starts from zero, so each close must account for exactly one
    // published key.
    tests::KeyRecorder next({kUnobservedKey});
    DataContainer::getInstance()->addTest(kUnobservedKey);
    GuideLayer::m_current_index = 37;
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(next.count(), 1) << "the next queued key";
    // Step 37 is closed and step 38 offered.
    EXPECT_EQ(GuideLayer::m_current_index, 38);
    EXPECT_TRUE(GuideLayer::getInstance()->isShowing());
    // Puts the guide away so that the next pass opens its pop-up without step 38 still on show.
    GuideLayer::getInstance()->forceClose();
  }
  // One reward per opening and nothing for closing: the starting 1000 plus the coins of levels 7
  // and 8.
  EXPECT_EQ(record->getCoinNum(), 1000 + Helper::getCoinByLeve(7) + Helper::getCoinByLeve(8));
}

TEST_F(PlayerUpgradeLayerTest, AtLevelFiveOnlyTheCloseButtonShowsAndItReadsClose) {
  PlayerUpgradeLayer* p = levelUp(5);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(shows("btn_share"));
  EXPECT_TRUE(shows("btn_close"));
  // Its title is a text a player reads, not a key of the string table.
  auto* close = dynamic_cast<engine::Button*>(p->getPanel()->GetUIWidget("btn_close"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getTitleText(), "Close");
  ASSERT_TRUE(driver.tap("btn_close"));
  harness.runFrames(1);
  for (engine::Node* child : root->getChildren()) EXPECT_EQ(dynamic_cast<PlayerUpgradeLayer*>(child), nullptr);
}

}  // namespace
