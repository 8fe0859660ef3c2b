/*
 * Runs the self info board through the shared layer manager and the message hub, and reads the
 * results back from its widgets. The player record is the one source of data: a test changes it,
 * then pushes a message key, calls SetPlayerData or attaches the board again, and checks texts,
 * bars, digits and the level orb. The last tests tap through the board to the details popup and
 * the shop. Those taps come after a wait, because touch stays off for a short while after a layer
 * is attached.
 */
#include "game/SLayer/SelfInfoBoardLayer.h"

#include "OverlayFixture.h"
#include "core/Net/MessageKeys.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/SLayer/CPlayerInfoLayer.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/JiChuLayer.h"
#include "game/SLayer/ShareAnimationLayer.h"

namespace {

using overlay_test::OverlayFixture;

class SelfInfoBoardLayerTest : public OverlayFixture {
 protected:
  void SetUp() override {
    // The record is filled before AddLayer, because the board takes its texts and its orb from the
    // record as it enters.
    OverlayFixture::SetUp();
    rec = PlayerRecord::GetSingletonPtr();
    rec->setName("Wen");
    rec->setLevel(10);
    rec->setExperienceNum(2610);
    board = layer<SelfInfoBoardLayer>(ShareLayerManager::kSelfInfoBoard);
    share->AddLayer(root, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  }
  std::string text(engine::Node* layerNode, const char* name) const {
    // The static_cast needs a node that really is a LayerBase. An unknown name, or a widget that
    // is no label, gives "<missing>", so a comparison fails with a readable text instead of a null
    // access.
    auto* w = dynamic_cast<engine::LabelWidget*>(static_cast<LayerBase*>(layerNode)->GetUIWidget(name));
    return w ? w->getStringValue() : "<missing>";
  }
  PlayerRecord* rec = nullptr;
  SelfInfoBoardLayer* board = nullptr;
};

TEST_F(SelfInfoBoardLayerTest, CountsAndBars) {
  struct Case {
    int strength, combat;
    const char *ti, *zhan;
    float tiWidth, zhanWidth;  // 0: hidden
  };
  // A full bar is 175 wide. Strength is drawn in whole tenths, at least one when any is left: 15
  // of 30 is five tenths, 87.5. Combat uses the integer percent: 1 of 12 is 8 percent, so 175 * 8
  // / 100 = 14.
  const Case cases[] = {
      {1, 12, "1/30", "12/12", 17.5f, 175},     // a tenth, not 3 percent; full
      {3, 13, "3/30", "13/12", 17.5f, 175},     // integer percent 10; bought above the cap
      {15, 6, "15/30", "6/12", 87.5f, 87.5f},
      {0, 1, "0/30", "1/12", 0, 14},
      {-2, -1, "0/30", "0/12", 0, 0},           // negative counts show as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ti);
    rec->setFightPowerNum(c.strength);
    rec->setPowerNUm(c.combat);
    // The key carries no data, so the handler has to read both counts from the record.
    MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged, nullptr);
    EXPECT_EQ(text(board, "text_ti"), c.ti);
    EXPECT_EQ(text(board, "text_zhan"), c.zhan);
    for (auto [bar, width] : {std::make_pair(board->getStrengthBar(), c.tiWidth),
                              std::make_pair(board->getCombatBar(), c.zhanWidth)}) {
      ASSERT_NE(bar, nullptr);
      // Width 0 in the table means hidden, and the size of a hidden bar is left unchecked.
      EXPECT_EQ(bar->isVisible(), width > 0);
      if (width > 0) {
        EXPECT_NEAR(bar->getPreferredSize().width, width, 0.01);
      }
    }
  }
}

TEST_F(SelfInfoBoardLayerTest, VipDigits) {
  auto* tens = dynamic_cast<engine::ImageView*>(board->GetUIWidget("imgVip"));
  auto* units = dynamic_cast<engine::ImageView*>(board->GetUIWidget("imgVip2"));
  rec->setVipLevel(7);
  board->SetPlayerData();
  // A one-digit level uses only the units image, at x 537. With a tens digit in front, the units
  // move 29 to the right, to 566.
  EXPECT_FALSE(tens->isVisible());
  EXPECT_EQ(units->getTextureFile(), "ZJM80.png");
  EXPECT_EQ(units->getPosition(), engine::Point(537, 101));
  rec->setVipLevel(12);
  board->SetPlayerData();
  EXPECT_TRUE(tens->isVisible());
  EXPECT_EQ(tens->getTextureFile(), "ZJM73.png");
  EXPECT_EQ(units->getTextureFile(), "ZJM74.png");
  EXPECT_EQ(units->getPosition(), engine::Point(566, 101));
}

TEST_F(SelfInfoBoardLayerTest, LevelOrbDigitsAndWater) {
  ShareAnimationLayer* orb = board->getLevelOrb();
  ASSERT_NE(orb, nullptr);
  // The orb's centre is at y 900 - 75 = 825. Two digits sit 10 above it and 12 to either side of x
  // 320; a single digit sits 13 above it at x 320.
  const float top = 960 - 60, half = 150 / 2.0f;  // top bar 60 high, orb frame 150
  // Level 10 at the start of its span: two digits side by side, water at the bottom.
  EXPECT_TRUE(orb->getTensDigit()->isVisible());
  EXPECT_EQ(orb->getTensDigit()->getDisplayName(), "ZJM41.png");
  EXPECT_EQ(orb->getUnitsDigit()->getDisplayName(), "ZJM42.png");
  EXPECT_EQ(orb->getTensDigit()->getPosition(), engine::Point(320 - 12, top - half + 10));
  EXPECT_EQ(orb->getUnitsDigit()->getPosition(), engine::Point(320 + 12, top - half + 10));
  EXPECT_FLOAT_EQ(orb->getProgress(), 0);

  // Key 178 re-reads level and experience at once: level 9 is one centred digit; past the span clamps.
  rec->setLevel(9);
  rec->setExperienceNum(100000);
  MessageCenter::getInstance()->pushMessage(msgkey::kExpChanged, nullptr);
  EXPECT_FALSE(orb->getTensDigit()->isVisible());
  EXPECT_EQ(orb->getUnitsDigit()->getDisplayName(), "ZJM33.png");
  EXPECT_EQ(orb->getUnitsDigit()->getPosition(), engine::Point(320, top - half + 13));
  EXPECT_FLOAT_EQ(orb->getProgress(), 1);

  // Half-way through level 10 (span 750 after 2610).
  EXPECT_FLOAT_EQ(ShareAnimationLayer::progress(10, 2610 + 375), 0.5f);
  // 100 lies below the level's start of 2610, so the fraction would be negative and is held at 0.
  EXPECT_FLOAT_EQ(ShareAnimationLayer::progress(10, 100), 0);
  ASSERT_NE(orb->getWater(), nullptr);
  engine::Size holder = orb->getWaterHolder()->getContentSize();
  // The static progress calls above do not touch this orb: it is still full from the key, which
  // puts the water 12 above the holder's middle.
  EXPECT_FLOAT_EQ(orb->getWater()->getPositionY(), holder.height / 2 + 12);
}

TEST_F(SelfInfoBoardLayerTest, EachEntryBuildsANewOrbAndExitStopsListening) {
  ASSERT_NE(board->getLevelOrb(), nullptr);
  share->RemoveChild(root, ShareLayerManager::kSelfInfoBoard);
  EXPECT_EQ(board->getLevelOrb(), nullptr);
  // The name changes while the board is detached, so its texts stay at "Wen" until the next entry
  // reads the record again.
  rec->setName("Li");
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged, nullptr);
  EXPECT_EQ(board->getTexts().name, "Wen");
  harness.runFrames(2);

  share->AddLayer(root, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  EXPECT_NE(board->getLevelOrb(), nullptr);
  EXPECT_EQ(board->getTexts().name, "Li");
  // The board takes z order 2 although AddLayer was given 0.
  EXPECT_EQ(board->getZOrder(), 2);

  // The compact strip listens for its whole life, attached or not.
  auto* strip = layer<CPlayerInfoLayer>(ShareLayerManager::kPlayerInfo);
  rec->setCoinNum(345);
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged, nullptr);
  EXPECT_EQ(text(strip, "Text_JinBi"), "345");
  EXPECT_EQ(text(strip, "Player_Name"), "Li");
  EXPECT_EQ(text(strip, "Text_Level"), "10");
}

TEST_F(SelfInfoBoardLayerTest, DetailsPopupCountsDownAndCloses) {
  // One point short of 30 with 100 seconds to go, so both strength times read 00:01:40. Combat is
  // full at 12 and reads zero.
  rec->setFightPowerNum(29);
  rec->setStrength_seconds(100);
  rec->setPowerNUm(12);
  rec->setCombat_seconds(0);
  // Touch becomes ready half a second after AddLayer; a tap before that would not reach the board.
  harness.runFor(0.5);
  engine::testing::WidgetDriver ui(harness);
  ASSERT_TRUE(ui.tap("Panel_touch_jichu"));
  JiChuLayer* details = nullptr;
  // The popup is a plain child of the screen and not one of the manager's layers, so it is looked
  // up by type.
  for (engine::Node* child : root->getChildren())
    if (auto* d = dynamic_cast<JiChuLayer*>(child)) details = d;
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getZOrder(), 100);
  EXPECT_EQ(text(details->getLayout(), "xianti_num"), "00:01:40");
  EXPECT_EQ(text(details->getLayout(), "quti_num"), "00:01:40");
  EXPECT_EQ(text(details->getLayout(), "quanzhan_num"), "00:00:00");
  harness.runFor(1.0);
  EXPECT_EQ(text(details->getLayout(), "xianti_num"), "00:01:39");
  EXPECT_EQ(text(details->getLayout(), "quti_num"), "00:01:39");

  ASSERT_TRUE(ui.tap("CloseButton"));
  for (engine::Node* child : root->getChildren()) EXPECT_EQ(dynamic_cast<JiChuLayer*>(child), nullptr);
}

TEST_F(SelfInfoBoardLayerTest, GoldButtonOpensTheShopOnTheScreen) {
  // Same touch wait as for the details popup.
  harness.runFor(0.5);
  engine::testing::WidgetDriver ui(harness);
  ASSERT_TRUE(ui.tap("addYanBaoBtn"));
  // The shop is the manager's own layer, fetched by tag; the tap only has to put it on the screen
  // and show it.
  auto* shop = layer<CRechargeLayer>(ShareLayerManager::kRecharge);
  EXPECT_EQ(shop->getParent(), root);
  EXPECT_EQ(shop->getZOrder(), 99);
  EXPECT_TRUE(shop->isVisible());
}

}  // namespace
