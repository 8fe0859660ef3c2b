// The stage rewards, the trials screen and the quantity dialog, driven by taps.
#include "CampaignFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/Alert.h"
#include "game/Layer/BuyBulkLayer.h"
#include "game/Layer/ChuangGuanGift.h"
#include "game/Layer/ResultGuideLayer.h"
#include "game/Scene/SC_LiLian.h"

namespace {

using campaign_test::CampaignFixture;

// The gifts reach the popup through the shared DataContainer, not through its constructor, which
// takes only the sweep flag. The container therefore has to be filled before the popup is made and
// put on the root.
class StageRewardTest : public CampaignFixture {
 protected:
  // Clearing the container first keeps a test that calls this in a loop from walking the gifts of
  // the pass before. The popup is kept past its removal, so a caller can still ask for its parent
  // once it has closed.
  ChuangGuanGift* show(std::initializer_list<std::pair<int, int>> gifts, bool sweep = false) {
    DataContainer* container = DataContainer::getInstance();
    container->clearGiftData();
    for (const auto& [type, count] : gifts) container->addGiftData(type, "u", count, 4);
    auto* popup = keep(new ChuangGuanGift(sweep));
    root->addChild(popup, 19);
    harness.runFrames(1);
    return popup;
  }
  std::string titleOf(const char* button) const {
    auto* b = dynamic_cast<engine::Button*>(driver.find(button));
    return b ? b->getTitleText() : "<none>";
  }
  std::string textOf(const char* name) const {
    auto* l = dynamic_cast<engine::LabelWidget*>(driver.find(name));
    return l ? l->getStringValue() : "<none>";
  }
};

TEST_F(StageRewardTest, EachKindOfGiftHasItsViewAndItsNextButtonWalksOn) {
  struct Case {
    int id;
    const char* layoutWidget;  // a widget only that view has
    const char* next;          // the button that moves on
    const char* use;           // the button leading to where the kind is used
    const char* useTitle;
  } cases[] = {
      {2001, "item_Quality", "btn_right", "btn_left", "Equipment bag"},  // equipment: the detail card
      {1025, "item_Quality", "btn_close", "btn_left", "Go"},             // skill: the detail card
      {6001, "TextJieShao", "bt_Right", "bt_left", "Use"},               // consumable: the item view
      {28, "TextYongTu", "ButtonClose", "bt_left", "Go"},                // souls: the item view
      {9001, "pskill_des", "share_btn", "close_btn", "A366"},            // fragment: its own view
  };
  // The first two cases share item_Quality and btn_left, so each popup has to be gone before the
  // next pass looks its widgets up by name. The parent check that ends the pass proves it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ChuangGuanGift* popup = show({{c.id, 2}});
    ASSERT_NE(popup->getView(), nullptr);
    EXPECT_NE(driver.find(c.layoutWidget), nullptr);
    // The title is read before the tap below, which takes the view and its buttons away.
    EXPECT_EQ(titleOf(c.use), c.useTitle);
    ASSERT_TRUE(driver.tap(c.next));
    harness.runFrames(1);
    EXPECT_EQ(popup->getParent(), nullptr);  // one gift: the walk ends and nothing is published
  }
}

TEST_F(StageRewardTest, AConsumableShowsTheStackHeldAndTheUseButtonLeadsToTheBag) {
  ChuangGuanGift* popup = show({{6001, 2}});
  EXPECT_EQ(textOf("Item_num"), "2");  // not held yet: the gift's own count
  ASSERT_TRUE(driver.tap("bt_left"));
  EXPECT_EQ(ChuangGuanGift::sceneForItem(6001), SS_BaoGuo);
  EXPECT_EQ(mgr->getState(), SS_BaoGuo);
  (void)popup;
}

TEST_F(StageRewardTest, LuckyEnvelopesAreGatheredIntoOneListAndUnknownKindsArePassedBy) {
  ChuangGuanGift* popup = show({{22001, 1}, {8001, 1}, {22001, 2}, {22001, 3}});
  // Of the four gifts three are 22001, so three are gathered even though 8001 stands between them.
  // Rows count from zero: row2_frame is the last and row3_frame must not exist.
  EXPECT_EQ(popup->getGathered().size(), 3u);
  ASSERT_NE(driver.find("row2_frame"), nullptr);
  EXPECT_EQ(driver.find("row3_frame"), nullptr);
  ASSERT_TRUE(driver.tap("btClose"));
  harness.runFrames(1);
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_TRUE(harness.log().contains("no view for item 8001"));
}

TEST_F(StageRewardTest, AWeaponThenAConsumableShowOneAfterTheOther) {
  ChuangGuanGift* popup = show({{2001, 1}, {6001, 3}});
  EXPECT_NE(driver.find("item_Quality"), nullptr);
  ASSERT_TRUE(driver.tap("btn_right"));
  harness.runFrames(1);
  // The index moves from 0 to 1 on the same popup, and the weapon's card has to leave before the
  // consumable's view counts as shown.
  EXPECT_EQ(popup->getIndex(), 1);
  EXPECT_EQ(driver.find("item_Quality"), nullptr);
  EXPECT_NE(driver.find("TextJieShao"), nullptr);
}

TEST_F(StageRewardTest, EarlyInTheTutorialTheFirstTouchRevealsTheRewardOnce) {
  rec->setNewbie(3);
  // Both values replace what SetUp chose (40 and the tutorial-over index) and must be set before
  // show(), since the guide is expected as soon as the popup is up. TearDown restores the index.
  GuideLayer::m_current_index = 16;
  ChuangGuanGift* popup = show({{2001, 1}});
  ASSERT_NE(popup->getGuide(), nullptr);
  EXPECT_FALSE(popup->getView()->isVisible());
  harness.tap(engine::Point(10, 10));
  EXPECT_TRUE(popup->getView()->isVisible());
  // The companion is still there 0.8 seconds after the touch and gone by 3.9 (0.8 + 3.1). A change
  // to the reveal's timing has to stay within these two moments.
  harness.runFor(0.8);
  EXPECT_NE(harness.findByName("reveal_item"), nullptr);
  harness.runFor(3.1);
  EXPECT_EQ(harness.findByName("reveal_item"), nullptr);  // the companion has left
}

class TrialsTest : public CampaignFixture {};

// Icon tags run from 9 while pages run from 0, so page 1 belongs to tag 10. The selected icon
// stands at scale 1.1 and goes back to 1.0 when another takes over.
TEST_F(TrialsTest, AnIconTurnsThePageAndThePageMarksItsIcon) {
  SC_LiLian* screen = SC_LiLian::create();
  mgr->changeSceneToscene(SS_LiLian, screen, false);
  settle();
  EXPECT_EQ(screen->getIcon(9)->getScale(), 1.1f);
  ASSERT_TRUE(driver.tap("icon_trial2"));
  harness.runFor(0.5);
  EXPECT_EQ(screen->getPageView()->getCurPageIndex(), 1);
  EXPECT_EQ(screen->getSelectedTag(), 10);
  EXPECT_EQ(screen->getIcon(10)->getScale(), 1.1f);
  EXPECT_EQ(screen->getIcon(9)->getScale(), 1.0f);
  ASSERT_TRUE(driver.tap("icon_trial2"));  // the page on show: nothing changes
  harness.runFor(0.5);
  EXPECT_EQ(screen->getIcon(10)->getScale(), 1.1f);
  ASSERT_TRUE(driver.tap("icon_trial1"));
  harness.runFor(0.5);
  EXPECT_EQ(screen->getSelectedTag(), 9);
}

class BuyBulkTest : public CampaignFixture {
 protected:
  // The item and price are set before the dialog joins the tree. It is kept because the tests ask
  // for its parent after a tap has closed it.
  BuyBulkLayer* open(int id, int price) {
    BuyBulkLayer* dialog = keep(BuyBulkLayer::create());
    dialog->setBuyInfo(id, price, ShiJing_Store);
    root->addChild(dialog, 10);
    harness.runFrames(1);
    return dialog;
  }
};

// With 25 gold at 10 apiece, two can be paid for. Taking ten from 1 stays at 1, the first add
// gives 2, and the second would cost 30, so the quantity stays at 2 and the alert appears.
TEST_F(BuyBulkTest, StepsStayBetweenOneAndWhatTheGoldPaysFor) {
  rec->setGoldNum(25);
  BuyBulkLayer* dialog = open(6001, 10);
  struct Step {
    const char* button;
    int quantity;
    bool alert;
  } steps[] = {{"sub10_btn", 1, false}, {"add_btn", 2, false}, {"add_btn", 2, true}, {"sub_btn", 1, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    ASSERT_TRUE(driver.tap(s.button));
    EXPECT_EQ(dialog->getQuantity(), s.quantity);
    EXPECT_EQ(kiro::Alert::isShowing(), s.alert);
    if (s.alert) break;
  }
}

TEST_F(BuyBulkTest, OkBuysTheQuantityAndCloses) {
  rec->setGoldNum(500);
  BuyBulkLayer* dialog = open(6001, 10);
  ASSERT_TRUE(driver.tap("add10_btn"));
  ASSERT_TRUE(driver.tap("add_btn"));
  // The start of 1 plus 10 plus 1 makes 12, which costs 120 of the 500 gold, so no limit
  // interferes.
  EXPECT_EQ(dialog->getQuantity(), 12);
  dialog->setBuyInfo(6001, 10, ShiJing_Store);  // a new item starts again from one
  EXPECT_EQ(dialog->getQuantity(), 1);
  ASSERT_TRUE(driver.tap("add_btn"));
  ASSERT_TRUE(driver.tap("ok_btn"));
  ASSERT_EQ(sentTo("/stores", kHttpPost), 1);
  // One add after the restart makes 2, so the order carries the new count and nothing of the
  // earlier 12.
  EXPECT_NE(lastBody("/stores").find("num=2"), std::string::npos);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(BuyBulkTest, CancelClosesWithoutBuying) {
  BuyBulkLayer* dialog = open(6001, 10);
  ASSERT_TRUE(driver.tap("cancle_btn"));
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(sentTo("/stores", kHttpPost), 0);
}

}  // namespace
