/*
 * Plays purchases in the shop from the product list to the stored order. A published list builds
 * the rows, a tap asks for an order number, the reply starts the payment, and a successful payment
 * stores the order and sends a confirmation that is repeated until a reply arrives or the tries
 * run out. The server's replies are published on the message hub, the payment results are fired by
 * a test SDK, and the stored orders are read from the database. Further tests cover row layout,
 * price texts, the VIP view and the shop's subscriptions, which hold only while it is on a screen.
 */
#include "core/Common/GameReset.h"
#include "game/SLayer/CRechargeLayer.h"

#include "PopupFixture.h"
#include "core/Common/DBUtil.h"
#include "core/Common/StringManager.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/XmlTables.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/ResultLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "tests/support/StringTableBytes.h"
#include "tests/support/TempFolders.h"

#include <cstdlib>

namespace {

class CRechargeLayerTest : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // 107 is the shop's tag in the layer manager, and the node carries the same tag, which is how
    // the next line finds it on the screen.
    ShareLayerManager::GetSingletonPtr()->AddLayer(root, 107, engine::Point(0, 0), 99);
    shop = dynamic_cast<CRechargeLayer*>(root->getChildByTag(107));
    ASSERT_NE(shop, nullptr);
    shop->ReVisiable(true);
  }
  void TearDown() override {
    // Stops the confirmation timer while the shop is still there, before the game state and then
    // the fixture are torn down.
    shop->RemoveMyupdate();
    GameReset::resetAll();
    PopupFixture::TearDown();
  }

  void sendList(bool firstCharge = false, bool eventGifts = false) {
    game::m_recharges_index list;
    // The shop keeps the total as a whole number, 120, and the VIP texts count from it.
    list.set_total(120.9f);
    auto add = [&](const char* id, float price) {
      game::Product* p = list.add_products();
      p->set_product_id(id);
      p->set_price(price);
      // The price is cut to a whole number before it is multiplied: 6.8 gives 60, 25 gives 250 and
      // 30 gives 300.
      p->set_num(static_cast<int>(price) * 10);
      p->set_addition(5);
      p->set_extra(2);
    };
    add("gold_6", 6.8f);
    // The monthly card stands between the two gold packs, so its row, 1, is neither the first nor
    // the last.
    add("d30", 25.0f);
    add("gold_30", 30.0f);
    if (firstCharge) list.add_first_charge()->set_gift_type(21002);
    if (eventGifts) {
      game::RechargeEvent* e = list.add_events();
      e->set_event_type(1);
      e->add_gifts()->set_gift_type(2001);
      e->add_gifts()->set_gift_type(21002);
    }
    // The hub gets the address of a local message, so handlers must be done with it, or have
    // copied it, when publish returns.
    MessageCenter::getInstance()->publish(msgkey::kRechargeList, &list);
  }

  // Taps a row's buy button and answers the order-number request.
  void buy(int i, const std::string& receipt = "ORD-77") {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(driver.tap(buyButton(i)));
    game::m_recharges_generate_orderno order;
    order.set_receipt(receipt);
    MessageCenter::getInstance()->publish(msgkey::kOrderNo, &order);
  }

  // The second argument tells the two requests to the same path apart: 1 counts the confirmations,
  // 0 the requests for the product list.
  int confirmations() const { return sent("/recharges", 1); }

  // The stored orders as (product, order number), read from the database file.
  std::vector<std::pair<std::string, std::string>> storedOrders() {
    std::vector<std::pair<std::string, std::string>> out;
    // Opens the database itself and closes it again below, so the result shows what was really
    // written and not what the shop holds in memory.
    DBUtil::initDB(DBUtil::getDbPath());
    EXPECT_NE(DBUtil::getDbInstance(), nullptr);
    for (const DBUtil::Row& row : DBUtil::selectRows(order_table::kSelectAll))
      if (row.size() >= 3) out.emplace_back(row[1], row[2]);
    DBUtil::closeDB();
    return out;
  }
  using Orders = std::vector<std::pair<std::string, std::string>>;


  engine::Widget* buyButton(int i) {
    // Gives null when the row does not exist, for example before a list has arrived.
    engine::Node* r = row(i);
    return r ? dynamic_cast<engine::Widget*>(r->getChildByName("btn_buy")) : nullptr;
  }
  engine::Node* row(int i) {
    // Rows are named from 0 in list order, and the name is looked up among the panel's direct
    // children.
    return shop->getDragPanel() ? shop->getDragPanel()->getInnerContainer()->getChildByName("product_row_" +
                                                                                                std::to_string(i))
                                : nullptr;
  }

  CRechargeLayer* shop = nullptr;
};

TEST_F(CRechargeLayerTest, PaymentArgumentsFollowTheProduct) {
  sendList();
  ASSERT_EQ(shop->getProductIds().size(), 3u);
  EXPECT_EQ(shop->getPrices()[0], 6);  // price truncated
  EXPECT_EQ(shop->getMonthlyCardRow(), 1);
  EXPECT_EQ(CRechargeLayer::m_total, 120);

  struct Case {
    int row;
    int amount;
    const char* item;
    int quantity;
  };
  // The amount is the whole price times 100: 6.8 becomes 6 and then 600, not 680. A gold pack
  // passes its number of gold as the quantity, 60 here, while the monthly card counts as 1 item.
  const Case cases[] = {{0, 600, "Q235", 60}, {1, 2500, "A838", 1}};
  for (size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.row);
    buy(c.row, "ORD-" + std::to_string(i));
    EXPECT_TRUE(LoadingLayer::isShowing());
    ASSERT_EQ(sdk->payments().size(), i + 1);
    const auto& pay = sdk->payments().back();
    EXPECT_EQ(pay.amount, c.amount);
    EXPECT_EQ(pay.itemName, c.item);
    EXPECT_EQ(pay.count, c.quantity);
    EXPECT_EQ(pay.orderNo, "ORD-" + std::to_string(i));
    EXPECT_EQ(pay.callbackUrl, Client::accountHost() + "/recharges/quelmora");
    // No payment result is fired in this loop, so the purchase is ended here before the next row
    // is bought.
    shop->RemoveMyupdate();
  }
  // One order number is asked for per tap.
  EXPECT_EQ(sent("/recharges/generate_orderno", 1), 2);

  // A shorter list replaces the rows: what was the third row is gone, and the first row buys the
  // new list's first product.
  game::m_recharges_index shorter;
  game::Product* only = shorter.add_products();
  only->set_product_id("gold_30");
  only->set_price(30.0f);
  only->set_num(300);
  MessageCenter::getInstance()->publish(msgkey::kRechargeList, &shorter);
  EXPECT_EQ(row(1), nullptr);
  EXPECT_EQ(row(2), nullptr);
  buy(0, "ORD-9");
  ASSERT_EQ(sdk->payments().size(), 3u);
  // 30 * 100, from the new list's only product. The old first row would have given 600.
  EXPECT_EQ(sdk->payments().back().amount, 3000);
  EXPECT_EQ(sdk->payments().back().count, 300);
  EXPECT_EQ(sent("/recharges/generate_orderno", 1), 3);
}

TEST_F(CRechargeLayerTest, MonthlyCardConfirmationAddsThirtyVipDaysAndGold) {
  // A starting value other than 0 shows that the thirty days are added to what is left: 4 + 30 =
  // 34.
  PlayerRecord::GetSingletonPtr()->setVip_days(4);
  sendList();
  buy(1);
  // The confirmation goes out during this call, not at the first timer tick.
  ASSERT_TRUE(sdk->firePaySuccess(0));
  EXPECT_EQ(confirmations(), 1);
  game::m_recharges_create done;
  done.set_gold(900);
  game::Gift* gift = done.add_gifts();
  gift->set_gift_type(21002);
  gift->set_num(300);
  MessageCenter::getInstance()->publish(msgkey::kRechargeDone, &done);
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getVip_days(), 34);
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  EXPECT_TRUE(ToastLayer::getInstance()->isPlain()) << "\"A394\" in the style with a background";
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getGoldNum(), 900);
  // The reply finishes the purchase: the pending order is cleared and the busy overlay closes, so
  // another product can be bought.
  EXPECT_TRUE(shop->getPendingOrder().empty());
  EXPECT_FALSE(LoadingLayer::isShowing());
  ResultLayer* result = nullptr;
  // The result window is a child of the screen, not of the shop, and is found by its type.
  for (engine::Node* child : root->getChildren())
    if (auto* r = dynamic_cast<ResultLayer*>(child)) result = r;
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getZOrder(), 99);
  EXPECT_EQ(result->getTouchPriority(), -235);
  EXPECT_EQ(result->getGifts().size(), 1u);
}

TEST_F(CRechargeLayerTest, APaidOrderIsStoredAtOnceAndStaysAfterThreeUnansweredSends) {
  sendList();
  buy(0, "ORD-9");
  EXPECT_TRUE(storedOrders().empty()) << "nothing is kept before the payment succeeds";
  ASSERT_TRUE(sdk->firePaySuccess(0));
  EXPECT_EQ(storedOrders(), (Orders{{"gold_6", "ORD-9"}}));
  EXPECT_EQ(confirmations(), 1);  // at once
  // The sends come at 0, 5 and 10 seconds. The extra 0.05 keeps each check just past a tick
  // instead of right on it.
  harness.runFor(5.05);
  EXPECT_EQ(confirmations(), 2);
  harness.runFor(5.0);
  EXPECT_EQ(confirmations(), 3);
  // The tick at 15 seconds sends nothing more: it gives up, shows the box and forgets the purchase
  // in memory. The stored order stays, as the player has paid and no reply has come.
  harness.runFor(5.0);
  EXPECT_EQ(confirmations(), 3);
  EXPECT_EQ(storedOrders(), (Orders{{"gold_6", "ORD-9"}})) << "stored once";
  EXPECT_EQ(boxText(), "A630");
  EXPECT_TRUE(shop->getPendingProduct().empty());
  harness.runFor(10.0);
  EXPECT_EQ(confirmations(), 3);  // timer stopped
}

TEST_F(CRechargeLayerTest, AReplyBetweenSendsStopsTheTimerAndDeletesTheStoredOrder) {
  sendList();
  buy(0);
  ASSERT_TRUE(sdk->firePaySuccess(0));
  EXPECT_EQ(storedOrders().size(), 1u);
  // Two confirmations are out by now, the immediate one and the one at 5 seconds.
  harness.runFor(5.05);
  game::m_recharges_create done;
  done.set_gold(10);
  MessageCenter::getInstance()->publish(msgkey::kRechargeDone, &done);
  // Long enough for every remaining try, so a count that stays at 2 shows that the reply stopped
  // the timer.
  harness.runFor(20.0);
  EXPECT_EQ(confirmations(), 2);
  EXPECT_TRUE(storedOrders().empty()) << "the confirmed order is deleted";
  // The list is asked for again after a confirmed purchase.
  EXPECT_GE(sent("/recharges", 0), 2);
}

TEST_F(CRechargeLayerTest, LeavingTheScreenMidConfirmationKeepsTheOrderAndAStoreSuccessStoresIt) {
  sendList();
  buy(2, "ORD-31");
  ASSERT_TRUE(sdk->firePaySuccess(0));
  // The shop moves to the next screen before any reply: it stops confirming, the order stays stored.
  ShareLayerManager::GetSingletonPtr()->RemoveChild(root, -1);
  // Without the detach, the sends at 5 and 10 seconds would fall into this time.
  harness.runFor(20.0);
  EXPECT_EQ(confirmations(), 1);
  EXPECT_EQ(storedOrders(), (Orders{{"gold_30", "ORD-31"}}));
  game::m_recharges_cancel cancel;
  cancel.set_ok(1);
  // The shop has to be on a screen again to hear the cancel reply, because it drops its
  // subscriptions when it leaves. The reply must not delete the stored order: ORD-31 is still in
  // the last check.
  ShareLayerManager::GetSingletonPtr()->AddLayer(root, 107, engine::Point(0, 0), 99);
  MessageCenter::getInstance()->publish(msgkey::kOrderCancel, &cancel);

  // The store's own success keeps the order too. The busy overlay of the first purchase has
  // stayed over the screen until its time-out.
  harness.runFor(CRechargeLayer::kBusyTimeout);
  // The busy overlay must be gone before the next tap on a buy button.
  ASSERT_FALSE(LoadingLayer::isShowing());
  // Leaving the screen hid the shop, and a hidden shop takes no taps.
  shop->ReVisiable(true);
  sendList();
  buy(0, "ORD-40");
  MessageCenter::getInstance()->pushMessage(msgkey::kIAPSuccess, nullptr);
  // The new order is added behind the older one and does not replace it.
  EXPECT_EQ(storedOrders(), (Orders{{"gold_30", "ORD-31"}, {"gold_6", "ORD-40"}}));
  // Order numbers must stay out of the log, on both ways of paying.
  for (const std::string& line : harness.log().lines()) EXPECT_EQ(line.find("ORD-"), std::string::npos) << line;
}

TEST_F(CRechargeLayerTest, ShopViewsOpenAndCloseByTaps) {
  sendList();
  ASSERT_TRUE(shop->isVisible());
  EXPECT_TRUE(driver.tap("btn_LookVip"));
  // Mode 1 is the VIP view and mode 0 the product view. The same close button first leads back
  // from 1 to 0, and only from 0 does it hide the shop.
  EXPECT_EQ(shop->getViewMode(), 1);
  EXPECT_TRUE(driver.tap("btn_Close")) << "back to the products";
  EXPECT_EQ(shop->getViewMode(), 0);
  EXPECT_TRUE(shop->isVisible());
  sendList();  // the product view asks for the list again
  EXPECT_TRUE(driver.tap("btn_buy"));
  EXPECT_EQ(sent("/recharges/generate_orderno", 1), 1);
  // Ends the purchase begun by the tap above before the shop is closed.
  shop->RemoveMyupdate();
  EXPECT_TRUE(driver.tap("btn_Close"));
  EXPECT_FALSE(shop->isVisible());
  EXPECT_FALSE(driver.tap("btn_Close")) << "a hidden shop takes no taps";
}

TEST_F(CRechargeLayerTest, ATickWithoutAnOrderSendsNothing) {
  // A product without an order number. 16 seconds cover three ticks, and the count stays at 0, so
  // a tick without an order does not use up a try.
  shop->setPendingPurchase("gold_6", "");
  harness.runFor(16.0);
  EXPECT_EQ(confirmations(), 0);
  EXPECT_EQ(shop->getConfirmCount(), 0);
}

TEST_F(CRechargeLayerTest, PaymentFailuresTellThePlayer) {
  sendList();
  buy(0);
  ASSERT_TRUE(sdk->firePayFail(0));
  EXPECT_EQ(boxText(), "A395");
  EXPECT_FALSE(LoadingLayer::isShowing());
  // A failed payment leaves nothing to confirm, so the order is dropped and no confirmation is
  // sent.
  EXPECT_TRUE(shop->getPendingOrder().empty());
  EXPECT_EQ(confirmations(), 0);

  // A store failure cancels the order at the server.
  buy(0, "ORD-5");
  MessageCenter::getInstance()->pushMessage(msgkey::kIAPFailed, nullptr);
  EXPECT_EQ(boxText(), "A395");
  // The count covers the whole test, so the SDK failure further up sent no cancel; only the store
  // failure does.
  EXPECT_EQ(sent("/recharges/cancel", 1), 1);
}

// A row's price reads as a price: the amount after the caption, nothing run on after it.
TEST_F(CRechargeLayerTest, ARowsPriceReadsAsThePriceAlone) {
  // The texts are loaded before the list is sent, because the rows take their captions when they
  // are built. Load returns the number of entries, 2 here.
  ASSERT_EQ(StringManager::GetSingletonPtr()->Load(
                tests::stringTableBytes({{"A528", "Price: "}, {"AG30011", " (120 gold a day for 30 days)"}})),
            2u);
  sendList();
  auto price = [this](int i) {
    engine::Node* r = row(i);
    auto* l = r ? dynamic_cast<engine::LabelWidget*>(r->getChildByName("price")) : nullptr;
    return l ? l->getStringValue() : "<none>";
  };
  // 6.8 is shown as the whole number that is also charged.
  EXPECT_EQ(price(0), "Price: 6");
  // Only the monthly card's row carries the second text.
  EXPECT_EQ(price(1), "Price: 25 (120 gold a day for 30 days)");
  EXPECT_EQ(price(2), "Price: 30");
}

TEST_F(CRechargeLayerTest, RowsStartBelowTheFirstRechargeBlockOnlyWhenItHasGifts) {
  struct Case {
    bool firstCharge, eventGifts;
    float belowTop;  // of the first row's centre
    bool block;
  };
  // Three rows ask for 525 (or 875 with the block); the panel is never lower than its 642-high view.
  const Case cases[] = {{false, false, 90, false}, {true, true, 440, true}, {true, false, 90, false}};
  // Rows are 175 apart, so three need 525, which is raised to the view's 642. The first-recharge
  // block takes 350 more: 525 + 350 = 875, and the first row's centre moves from 90 to 90 + 350 =
  // 440 below the top. In the last case the list has a first-charge entry but no event gifts: the
  // panel still gets the 875, but there is no block and the rows stay at 90.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.belowTop);
    sendList(c.firstCharge, c.eventGifts);
    ASSERT_NE(shop->getDragPanel(), nullptr);
    const float top = shop->getDragPanel()->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(top, c.firstCharge ? 875 : 642);
    ASSERT_NE(row(0), nullptr);
    EXPECT_FLOAT_EQ(row(0)->getPositionY(), top - c.belowTop);
    // The third row is two steps of 175 below the first.
    EXPECT_FLOAT_EQ(row(2)->getPositionY(), top - c.belowTop - 350);
    EXPECT_EQ(shop->getDragPanel()->getInnerContainer()->getChildByName("first_recharge") != nullptr, c.block);
  }
}

// The VIP table ships levels 0 to 10: the VIP view lists levels 1 to 10 and no further, and what is
// left to recharge never goes below 0 (the total of 120 already passes levels 1 to 3).
TEST_F(CRechargeLayerTest, VipViewStopsAtTheTablesLastLevelAndNothingLeftToRechargeGoesNegative) {
  // The shipped table is read from the source tree, so this variable must be set for the test to
  // run.
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  const std::string table = tests::TempFolders::readFile(std::string(src) + "/res-src/xml/vip.xml");
  ASSERT_TRUE(XmlVip::getInstance()->loadXmlData(table.data(), table.size()));
  ASSERT_EQ(XmlVip::getInstance()->getMaxLevel(), 10);
  StringManager::GetSingletonPtr()->Load(tests::stringTableBytes(
      {{"A24", "VIP%d: recharge %d more to reach VIP%d"}, {"A559", "You hold the highest VIP level."}}));
  auto* line = dynamic_cast<engine::LabelWidget*>(shop->getUi()->GetUIWidget("text_ReTitle"));
  ASSERT_NE(line, nullptr);

  // The product view's line, from a sent list (total 120).
  const std::pair<int, std::string> lines[] = {
      {0, "VIP0: recharge 0 more to reach VIP1"},       {2, "VIP2: recharge 0 more to reach VIP3"},
      {3, "VIP3: recharge 180 more to reach VIP4"},     {9, "VIP9: recharge 19880 more to reach VIP10"},
      {10, "You hold the highest VIP level."},          {13, "You hold the highest VIP level."}};
  // What is left is the next level's threshold minus the total, never below 0. Level 4 asks for
  // 300, so 300 - 120 = 180; level 10 asks for 20000, so 19880. Level 2 is already passed by the
  // total and gives 0. At 10 or above, even at 13, which the table does not have, the text for the
  // highest level is shown.
  for (const auto& [vip, expected] : lines) {
    // The level is set before the list is sent, as the line is written when the list arrives.
    PlayerRecord::GetSingletonPtr()->setVipLevel(vip);
    sendList();
    EXPECT_EQ(line->getStringValue(), expected) << vip;
  }

  // The VIP view, opened and closed by taps.
  PlayerRecord::GetSingletonPtr()->setVipLevel(3);
  sendList();
  ASSERT_TRUE(driver.tap("btn_LookVip"));
  ASSERT_EQ(shop->getViewMode(), 1);
  // Fetched after the tap, since opening the view refills the panel with VIP rows.
  engine::Node* inner = shop->getDragPanel()->getInnerContainer();
  auto title = [&](int level) {
    engine::Node* vipRow = inner->getChildByName("vip_row_" + std::to_string(level));
    auto* label = vipRow ? dynamic_cast<engine::LabelWidget*>(vipRow->getChildByName("vip_title")) : nullptr;
    return label ? label->getStringValue() : std::string("<no row>");
  };
  // Levels up to the player's own show just their name. Higher ones add what is missing, counted
  // from the player's current level to that row's level.
  EXPECT_EQ(title(1), "VIP1");
  EXPECT_EQ(title(3), "VIP3");
  EXPECT_EQ(title(4), "VIP4(VIP3: recharge 180 more to reach VIP4)");
  EXPECT_EQ(title(10), "VIP10(VIP3: recharge 19880 more to reach VIP10)");
  for (int level : {11, 12, 13}) EXPECT_EQ(title(level), "<no row>") << level;
  // Ten rows from the top of a panel ten rows high.
  EXPECT_FLOAT_EQ(shop->getDragPanel()->getInnerContainerSize().height, 2250);
  EXPECT_FLOAT_EQ(inner->getChildByName("vip_row_1")->getPositionY(), 2250 - 110);
  // The tenth row is nine steps of 225 below the first: 2250 - 110 - 2025 = 115.
  EXPECT_FLOAT_EQ(inner->getChildByName("vip_row_10")->getPositionY(), 2250 - 110 - 225 * 9);
  ASSERT_TRUE(driver.tap("btn_Close"));
  EXPECT_EQ(shop->getViewMode(), 0);

  // A player below every level the total passes: no row asks for less than nothing.
  PlayerRecord::GetSingletonPtr()->setVipLevel(0);
  ASSERT_TRUE(driver.tap("btn_LookVip"));
  // The lambda holds this variable by reference, so assigning it again makes title read the newly
  // opened view.
  inner = shop->getDragPanel()->getInnerContainer();
  EXPECT_EQ(title(1), "VIP1(VIP0: recharge 0 more to reach VIP1)");
  // A minus sign in a title would mean a negative amount, and this looks for one in all ten rows.
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(title(level).find('-'), std::string::npos) << title(level);
  // The table and the texts are shared singletons, so both are dropped here and later tests do not
  // see them.
  XmlVip::getInstance()->clear();
  StringManager::destroyInstance();
}

TEST_F(CRechargeLayerTest, SubscriptionsFollowTheStage) {
  MessageCenter* hub = MessageCenter::getInstance();
  for (int key : {168, 169, 171, 172, 174, 176}) EXPECT_TRUE(hub->observerExit(shop, key)) << key;
  // Leaving the parent gives up the parent's reference. This extra one keeps the shop valid for
  // the checks below, and the release at the end balances it.
  shop->retain();
  shop->removeFromParent();
  // All six keys must be gone once the shop is off the screen, or it would go on reacting to
  // replies while detached.
  for (int key : {168, 169, 171, 172, 174, 176}) EXPECT_FALSE(hub->observerExit(shop, key)) << key;
  EXPECT_FALSE(shop->isVisible());
  shop->release();
}

}  // namespace
