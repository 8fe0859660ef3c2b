/*
 * Checks the announcement board, the recharge-activity page behind it and the help page. The layer
 * asks for both lists on entry; the alert reply fills the board and the recharge reply fills the
 * activity page. Closing the board is what makes the activity page visible and open to taps. A go
 * button maps an announcement's type to a screen state, whereas a claim button sends a request and
 * is marked claimed once the award reply is published.
 */
#include "game/Layer/GongGaoLayer.h"

#include "PopupFixture.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Layer/GongGaoItem.h"
#include "game/Layer/HelpLayer.h"
#include "game/Layer/ResultLayer.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

// open() serves tests of the whole layer; item() builds a single announcement that is attached to
// no scene.
class GongGaoLayerTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    for (const char* picture : {"Gy124.png", "Gy128.png", "Gy62.png"})
      engine::PictureManifest::instance().add(picture, engine::Size(166, 64));
  }
  GongGaoLayer* open() {
    GongGaoLayer* layer = GongGaoLayer::create();
    root->addChild(layer, 50);
    return layer;
  }
  // The alert is a local that is gone once the item is returned, so setData has to take what it
  // needs during the call.
  static GongGaoItem* item(int type, const std::string& content = "text") {
    game::Alert alert;
    alert.set_title("title");
    alert.set_content(content);
    alert.set_type(type);
    GongGaoItem* it = GongGaoItem::create();
    it->setData(&alert);
    return it;
  }
  // An announcements reply with one announcement of each type.
  static game::m_alerts_index announcements(std::initializer_list<int> types) {
    // Returned by value so that the caller owns a message whose address it can publish, more than
    // once if needed.
    game::m_alerts_index alerts;
    for (int t : types) {
      game::Alert* a = alerts.add_alerts();
      a->set_title("t");
      a->set_content("c");
      a->set_type(t);
    }
    return alerts;
  }
  // Searches the activity page, not the board. Rows are named event_0, event_1 and so on in reply
  // order; a missing row gives null.
  engine::Button* claimButton(GongGaoLayer* layer, int row) {
    auto* list = dynamic_cast<engine::ScrollView*>(layer->getActivity()->GetUIWidget("lst_msg"));
    auto* rowRoot = dynamic_cast<engine::Widget*>(list->getInnerContainer()->getChildByName("event_" + std::to_string(row)));
    return rowRoot ? dynamic_cast<engine::Button*>(engine::Widget::findWidget(rowRoot, "btn_lingqu")) : nullptr;
  }
};

TEST_F(GongGaoLayerTest, EntryAsksForAnnouncementsAndActivities) {
  open();
  EXPECT_EQ(sent("/alerts", 0), 1);
  EXPECT_EQ(sent("/recharges/events", 0), 1);
}

TEST_F(GongGaoLayerTest, GoButtonsByAnnouncementType) {
  // Type 0 has no go button at all. Type 400 does have one but maps to -1, which is why the board
  // below can tap it and expect no screen change.
  EXPECT_EQ(item(0)->getGoButton(), nullptr);
  EXPECT_EQ(GongGaoItem::destinationOf(150), SS_FuLi);
  EXPECT_EQ(GongGaoItem::destinationOf(200), SS_Experience);
  EXPECT_EQ(GongGaoItem::destinationOf(300), SS_ShiJing);
  EXPECT_EQ(GongGaoItem::destinationOf(400), -1);

  // Played on the board: a type without a destination does nothing, type 150 leaves for welfare
  // after going back to the bottom of the screen stack.
  mgr->PushState(scene_test::TestScreen::create(101));
  // One frame lets the push take effect before the board is added to the current scene.
  harness.runFrames(1);
  GongGaoLayer* board = GongGaoLayer::create();
  mgr->getCurrentScene()->addChild(board, 50);
  game::m_alerts_index alerts = announcements({400, 150});
  MessageCenter::getInstance()->publish(msgkey::kAlertList, &alerts);
  ASSERT_NE(board->getBoardList(), nullptr);
  // Items stand in the order of the reply, so go(0) belongs to type 400 and go(1) to type 150.
  auto go = [&](size_t i) { return dynamic_cast<GongGaoItem*>(board->getBoardList()->getItems()[i])->getGoButton(); };
  ASSERT_NE(go(0), nullptr);
  ASSERT_TRUE(driver.tap(go(0)));
  // Gives an unwanted screen change time to happen before the state is compared with 101.
  settle();
  EXPECT_EQ(mgr->getState(), 101);
  ASSERT_TRUE(driver.tap(go(1)));
  settle();
  EXPECT_TRUE(mgr->getStack().empty());
  EXPECT_EQ(mgr->getState(), SS_FuLi);
}

TEST_F(GongGaoLayerTest, ContentAreaGrowsWithItsBytes) {
  // Each 'a' is one byte, so the content is exactly 85 bytes and the expected height of 78 belongs
  // to that length.
  GongGaoItem* it = item(0, std::string(85, 'a'));
  EXPECT_FLOAT_EQ(it->getContent()->getTextAreaSize().width, 500);
  EXPECT_FLOAT_EQ(it->getContent()->getTextAreaSize().height, 78);
  EXPECT_GT(item(1)->getSize().height, item(0)->getSize().height);  // the go button adds its height
}

TEST_F(GongGaoLayerTest, ClosingTheBoardRevealsTheActivityPage) {
  GongGaoLayer* layer = open();
  game::m_alerts_index alerts = announcements({0, 150});
  MessageCenter::getInstance()->publish(msgkey::kAlertList, &alerts);
  ASSERT_NE(layer->getBoardList(), nullptr);
  // Type 0 counts as well: an announcement without a go button still gets its item.
  EXPECT_EQ(layer->getBoardList()->getItems().size(), 2u);

  EXPECT_FALSE(layer->getActivity()->isVisible());
  ASSERT_TRUE(driver.tap("btn_close"));
  // The button takes away only the board; the layer itself stays on the root to show the activity
  // page.
  EXPECT_EQ(layer->getParent(), root);
  EXPECT_EQ(layer->getBoard()->getParent(), nullptr);
  EXPECT_TRUE(layer->getActivity()->isVisible());
  EXPECT_EQ(layer->getActivity()->getPosition().x, 0);
  // No expectation follows: the late reply only has to be handled without a crash.
  MessageCenter::getInstance()->publish(msgkey::kAlertList,
                                            &alerts);  // the board is gone: nothing is filled
}

TEST_F(GongGaoLayerTest, ClaimedRowsShowTheClaimedPictureAndIgnorePresses) {
  engine::PictureManifest::instance().add("DH19.png", engine::Size(116, 50));
  GongGaoLayer* layer = open();
  game::m_recharges_events events;
  // Rows follow this order: row 0 is claimed (status 1, price 120), row 1 can be claimed (status
  // 0, price 60) and row 2 has another status (2, price 180).
  for (int status : {1, 0, 2}) {
    game::RechargeGiftEvent* e = events.add_events();
    e->set_price(60 * (status + 1));
    e->set_status(status);
    e->add_gifts()->set_gift_type(21002);
  }
  // The rows are built while the board still hides the activity page, so the buttons can be
  // fetched and checked before it is closed.
  MessageCenter::getInstance()->publish(msgkey::kRechargeEvents, &events);
  engine::Button* claimed = claimButton(layer, 0);
  // This local hides the fixture's open() for the rest of the test, so the layer has to be opened
  // before it.
  engine::Button* open = claimButton(layer, 1);
  ASSERT_NE(claimed, nullptr);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(claimed->getNormalTexture(), "DH19.png");
  EXPECT_FALSE(claimed->isTouchEnabled());
  EXPECT_TRUE(open->isTouchEnabled());

  // Counted before the board closes, so the later before + 1 also proves that closing it and
  // pressing the claimed row send nothing.
  const size_t before = http.requests().size();
  ASSERT_TRUE(driver.tap("btn_close"));  // the board first: the activity page shows
  EXPECT_FALSE(driver.tap(claimed)) << "a claimed row takes no presses";
  ASSERT_TRUE(driver.tap(open));
  EXPECT_EQ(http.requests().size(), before + 1);
  // The award lists gifts but names no row, yet the button that was pressed is the one that must
  // turn to claimed.
  game::m_recharges_get_award award;
  game::Gift* g = award.add_gifts();
  g->set_gift_type(21002);
  g->set_num(50);
  MessageCenter::getInstance()->publish(msgkey::kRechargeAward, &award);
  // Read through the pointer fetched before the award, so the button is changed in place and not
  // replaced.
  EXPECT_EQ(open->getNormalTexture(), "DH19.png");
  EXPECT_FALSE(open->isTouchEnabled());
  bool result = false;
  for (engine::Node* child : layer->getChildren())
    if (dynamic_cast<ResultLayer*>(child)) result = true;
  EXPECT_TRUE(result);

  // Any other status opens the recharge shop and removes the layer.
  tests::KeyRecorder opened({211});
  ASSERT_TRUE(driver.tap("bt_sure"));  // the reward card closes
  ASSERT_TRUE(driver.tap(claimButton(layer, 2)));
  EXPECT_GE(opened.count(), 1);
  EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(GongGaoLayerTest, HelpPageLastEntryUsesKeys51And52) {
  HelpLayer* help = HelpLayer::create();
  // The page is given no parent here; show() puts it on the running scene by itself.
  help->show();
  EXPECT_EQ(help->getParent(), harness.director()->getRunningScene());
  auto* list = dynamic_cast<engine::ScrollView*>(help->GetUIWidget("view_lst"));
  ASSERT_NE(list, nullptr);
  // 26 entries of 172 make 4472. Entry 25 is the last, at 4300 - 172 * 25 = 0, the bottom of the
  // container. Its keys fit two per entry: 2 * 25 + 1 = 51 for the title and 52 for the text.
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 4472);
  engine::Node* last = list->getInnerContainer()->getChildByName("entry_25");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(last->getChildByName("entry_title"))->getStringValue(), "AB_51");
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(last->getChildByName("entry_text"))->getStringValue(), "AB_52");
  EXPECT_FLOAT_EQ(last->getPositionY(), 4300 - 172 * 25);
  ASSERT_TRUE(driver.tap("Bt_close"));
  EXPECT_EQ(help->getParent(), nullptr);
}

}  // namespace
