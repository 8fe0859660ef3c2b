/*
 * Checks what screens built on SceneBase share: turning hub messages into dialogs, pop-ups and
 * scene changes, holding subscriptions while on stage, and settling the recharge orders stored in
 * the local database. The fixture's root is the screen on stage; a test publishes a message, then
 * reads the stage, the shared singletons or the fake server. Time passes only through the harness,
 * so intervals such as the 3 s between order checks are stepped exactly. Dialogs stay up until
 * taken away, so a test has to clear one before it looks for the next.
 */
#include "game/Scene/SceneBase.h"

#include "game/Common/Alert.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/PlayerUpgradeLayer.h"
#include "game/Layer/PresentLayer.h"
#include "core/Record/Hero.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_Main.h"
#include "core/Net/MessageKeys.h"
#include "SceneFixture.h"
#include "game/Scene/ExitBack.h"
#include "device/java/JavaSide.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/testing/FakeHttp.h"
#include "engine/ui/LabelWidget.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

using scene_test::SceneFixture;
using scene_test::TestScreen;

namespace {

class SceneBaseTest : public SceneFixture {
 protected:
  void publishError(int code) {
    game::m_error error;
    // Id 1 is not the order check's 1610, so these errors are not taken as an answer to an
    // outstanding check.
    error.set_id(1);
    error.set_error_code(code);
    MessageCenter::getInstance()->publish(msgkey::kServerError, &error);
  }
  // The type of the message box on the stage (-1 when none); the box is closed again.
  int takeBox(std::string* text = nullptr) {
    MessageLayer* box = MessageLayer::peekInstance();
    // A box can exist without being on the stage, so the parent is tested as well as the pointer.
    if (!box || !box->getParent()) return -1;
    int type = box->getType();
    if (text && box->getMessageLabel()) *text = box->getMessageLabel()->getStringValue();
    // Without this a later call would find the same box again and report it as a new one.
    box->removeFromParent();
    return type;
  }
  // Closes the box, the toast and the busy overlay, but not a kiro::Alert.
  void clearDialogs() {
    takeBox();
    if (ToastLayer* toast = ToastLayer::getInstance()) toast->removeFromParent();
    LoadingLayer::close();
  }
};

TEST_F(SceneBaseTest, ServerErrorsShowTheirDialogAndCloseTheBusyOverlay) {
  struct Case {
    int code;
    int boxType;  // -1: no box
    bool toast;
    bool alert;
    bool busyStays;
  };
  // Codes 1 and 3 are passed over and leave the overlay up; the others close it. 9103 shows
  // nothing here because no shop with a pending purchase is open. The row that raises the alert
  // stands last, since clearDialogs() does not close it and a later row expects none. Each code
  // appears once, because a repeat within three seconds would be suppressed.
  const Case cases[] = {
      {1, -1, false, false, true},     {3, -1, false, false, true},    {1001, 0, false, false, false},
      {9103, -1, false, false, false}, {9991, 1, false, false, false}, {9993, -1, true, false, false},
      {9996, 4, false, false, false},  {9901, -1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LoadingLayer::show();
    publishError(c.code);
    std::string text;
    EXPECT_EQ(takeBox(&text), c.boxType);
    if (c.boxType >= 0) {
      EXPECT_EQ(text, "AA_" + std::to_string(c.code));  // no string table: the key itself
    }
    EXPECT_EQ(ToastLayer::getInstance() != nullptr, c.toast);
    EXPECT_EQ(kiro::Alert::isShowing(), c.alert);
    EXPECT_EQ(LoadingLayer::isShowing(), c.busyStays);
    clearDialogs();
    harness.runFrames(1);
  }
}

TEST_F(SceneBaseTest, TheSameErrorWithinThreeSecondsShowsOnce) {
  publishError(1001);
  EXPECT_EQ(takeBox(), 0);
  // At 2.5 s the code is still held, so the repeat shows no box. Only one code is held at a time:
  // 1002 replaces 1001, and 1001 then shows again at once.
  harness.runFor(2.5);
  publishError(1001);
  EXPECT_EQ(takeBox(), -1);
  publishError(1002);  // another code shows, and becomes the one held
  EXPECT_EQ(takeBox(), 0);
  publishError(1001);
  EXPECT_EQ(takeBox(), 0);
  harness.runFor(3.1);
  // Zero means that no code is held; the last one shown lapsed after 3 s.
  EXPECT_EQ(root->getLastErrorCode(), 0);
  publishError(1001);
  EXPECT_EQ(takeBox(), 0);
}

TEST_F(SceneBaseTest, TransportFailureClosesTheBusyOverlayAndShowsTheNetworkText) {
  LoadingLayer::show();
  // The failure arrives with a null payload, so the handler has to manage without any details of
  // the request.
  MessageCenter::getInstance()->pushMessage(msgkey::kNetFailure, nullptr);
  std::string text;
  EXPECT_EQ(takeBox(&text), 0);
  EXPECT_EQ(text, "AA_9000");
  EXPECT_FALSE(LoadingLayer::isShowing());
}

TEST_F(SceneBaseTest, RechargeShopOpensOnceAndAPurchaseRefusalClearsIt) {
  MessageCenter::getInstance()->pushMessage(msgkey::kOpenRecharge, nullptr);
  MessageCenter::getInstance()->pushMessage(msgkey::kOpenRecharge, nullptr);
  auto* shop = dynamic_cast<CRechargeLayer*>(root->getChildByTag(107));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getZOrder(), 99);
  EXPECT_TRUE(shop->isVisible());
  // Two messages were sent; a count of 2 on this one shop shows that the second refreshed it and
  // did not open another.
  EXPECT_EQ(shop->getReloadCount(), 2);

  shop->setPendingPurchase("gold_60", "ORD-1");
  LoadingLayer::show();
  // The same code shows no box when no purchase is pending. Here the shop holds a product and an
  // order, so both are cleared and the player gets a box of type 0.
  publishError(9103);
  EXPECT_TRUE(shop->getPendingProduct().empty());
  EXPECT_TRUE(shop->getPendingOrder().empty());
  EXPECT_EQ(takeBox(), 0);
  EXPECT_FALSE(LoadingLayer::isShowing());
}

TEST_F(SceneBaseTest, SubscriptionsFollowTheStage) {
  MessageCenter* hub = MessageCenter::getInstance();
  // The order check's answers (175) are taken by the check itself, not by a screen.
  for (int key : {9999, 10000, 183, 184, 206, 211, 188, 106}) EXPECT_TRUE(hub->observerExit(root, key)) << key;
  // The tutorial trigger is subscribed only under a condition on the heroes, which this record
  // does not meet; the end of this test sets up one that does.
  EXPECT_FALSE(hub->observerExit(root, msgkey::kSecondHeroGuide));
  EXPECT_EQ(root->mapped, 1);

  // Covered by the battle: only the quit request still reaches the covered screen; the battle
  // itself subscribes to nothing and carries no broadcast ticker.
  TestScreen* fight = TestScreen::create(SS_Fight, false);
  mgr->PushState(fight);
  // Two frames let the stack change finish, so that the covered screen has left the stage before
  // its subscriptions are looked at.
  harness.runFrames(2);
  for (int key : {9999, 10000, 183, 184, 211, 188, 189, 175, 106}) EXPECT_FALSE(hub->observerExit(root, key)) << key;
  EXPECT_TRUE(hub->observerExit(root, msgkey::kExitGame));
  for (int key : {9999, 10000, 183, 184, 206, 211, 188, 189, 175, 106}) EXPECT_FALSE(hub->observerExit(fight, key));
  EXPECT_NE(ShareLayerManager::GetSingletonPtr()->getBroadcastScene(), fight);
  // Neither screen listens for server errors now, so the error passes without a box.
  publishError(1001);
  EXPECT_EQ(takeBox(), -1);
  mgr->PopState(true);
  harness.runFrames(2);

  // Two line-up heroes and none in reserve: the second-hero tutorial trigger is heard too.
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  // The heroes are added before the next screen is created and pushed, as its subscriptions depend
  // on the record.
  record->AddHero(new Hero());
  record->AddHero(new Hero());
  TestScreen* next = TestScreen::create(50);
  mgr->PushState(next);
  harness.runFrames(2);
  EXPECT_TRUE(hub->observerExit(next, msgkey::kSecondHeroGuide));
}

TEST_F(SceneBaseTest, AScreenOrALayerThatGoesTakesItsSubscriptionsWithIt) {
  // Key 118 is none of the shared keys: only the object's going removes it. (The pointers are
  // compared, never followed, once their objects are gone.)
  MessageCenter* hub = MessageCenter::getInstance();
  const int key = msgkey::kLineUpChanged;

  // A pushed screen with a subscription of its own beside the shared ones, popped again.
  TestScreen* pushed = TestScreen::create(50);
  // The screen does not remove this subscription itself, and the key is not among those dropped
  // when a screen is merely covered, so its absence after the pop is due to the screen's end.
  hub->addObserver(static_cast<engine::Ref*>(pushed), key, message_selector(SceneBase::openCongZhi));
  mgr->PushState(pushed);
  harness.runFrames(2);
  EXPECT_TRUE(hub->observerExit(pushed, key));
  mgr->PopState(true);
  harness.runFrames(2);
  EXPECT_FALSE(hub->observerExit(pushed, key));

  // A layer that subscribed in its constructor, taken off the screen.
  struct Listener : LayerBase {
    // The typed null selects the constructor that takes a const char*. Listener has no clean-up
    // code of its own, so dropping the subscription is left to what it inherits.
    explicit Listener(int* heard) : LayerBase(static_cast<const char*>(nullptr)), heard_(heard) {
      MessageCenter::getInstance()->observe(this, msgkey::kLineUpChanged, &Listener::onChanged);
    }
    void onChanged() { ++*heard_; }
    int* heard_;
  };
  int heard = 0;
  auto* layer = new Listener(&heard);
  root->addChild(layer);
  hub->publish(msgkey::kLineUpChanged);
  EXPECT_EQ(heard, 1);
  layer->removeFromParent();
  harness.runFrames(1);
  EXPECT_FALSE(hub->observerExit(layer, key));
  hub->publish(msgkey::kLineUpChanged);  // nothing left to call
  EXPECT_EQ(heard, 1);
}

TEST_F(SceneBaseTest, FramesAndSecondsDriveTheSharedOverlays) {
  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  EXPECT_EQ(share->getBroadcastScene(), root);
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  record->setFightPowerNum(10);
  // The countdown starts at 2. Sixty frames of 1/60 s make one second and bring it to 1; the next
  // second ends it, and the fight power goes from 10 to 11.
  record->setStrength_seconds(2);
  int before = share->getMessUpdateCount();
  int updates = root->updates;
  harness.runFrames(60, 1.0 / 60);
  EXPECT_EQ(root->updates - updates, 60);
  EXPECT_EQ(share->getMessUpdateCount() - before, 60);
  EXPECT_EQ(record->getStrength_seconds(), 1);
  harness.runFor(1.0);
  EXPECT_EQ(record->getFightPowerNum(), 11);
}

TEST_F(SceneBaseTest, SharedPopUpsAndTutorialTriggers) {
  DataContainer* data = DataContainer::getInstance();
  data->setRenown(true);
  // Three entries are stored, but 6001 must get no pop-up. The other two must appear as separate
  // layers in the order in which they were stored.
  data->setRenownData(23001, "", 5, 0);
  data->setRenownData(6001, "", 1, 0);
  data->setRenownData(23002, "", 7, 0);
  for (int id : {23001, 6001, 23002}) data->setRenownDataCurrent(id, "", 1, 0);
  MessageCenter::getInstance()->pushMessage(msgkey::kRenownPopup, nullptr);
  // The flag is cleared once the pop-ups are raised, so it does not announce the same entries
  // again.
  EXPECT_FALSE(data->getRenown());
  std::vector<PresentLayer*> shown;
  for (engine::Node* child : root->getChildren())
    if (auto* p = dynamic_cast<PresentLayer*>(child)) shown.push_back(p);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->getGiftType(), 23001);
  EXPECT_EQ(shown[1]->getGiftType(), 23002);
  EXPECT_EQ(shown[1]->getTouchPriority(), PresentLayer::kTouchPriority);

  MessageCenter::getInstance()->pushMessage(msgkey::kLevelUp, nullptr);
  engine::Node* levelUp = nullptr;
  for (engine::Node* child : root->getChildren())
    if (dynamic_cast<PlayerUpgradeLayer*>(child)) levelUp = child;
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->getZOrder(), 153);

  // This flag is static and outlives the test. It is set to true first so that the guide's change
  // to false can be seen, and set back at the end for the tests that follow.
  SC_Main::m_allow_show_notice = true;
  MessageCenter::getInstance()->pushMessage(msgkey::kAltarGuide, nullptr);
  EXPECT_EQ(GuideLayer::m_current_index, 66);
  EXPECT_FALSE(SC_Main::m_allow_show_notice);
  SC_Main::m_allow_show_notice = true;
}

TEST_F(SceneBaseTest, LogoutGoesToTheLoginScreenAndDropsTheRecordAfterwards) {
  // Called for its effect: it makes sure a record exists, so that there is something to drop.
  PlayerRecord::GetSingletonPtr();
  MessageCenter::getInstance()->pushMessage(msgkey::kLogout, nullptr);
  // The record must outlast the message itself; it goes only once the change to the login screen
  // has settled.
  EXPECT_NE(PlayerRecord::peekInstance(), nullptr);
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_Login);
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
}

TEST_F(SceneBaseTest, QuitHandsTheExitCallbackToTheSdk) {
  auto* sdk = new device::ScriptedChannelSdk();
  // install() takes ownership of the scripted SDK; the raw pointer is kept only to fire its
  // answers. It must not be used after the previous SDK is put back at the end.
  std::unique_ptr<device::ChannelSdk> previous = GameProxy::install(std::unique_ptr<device::ChannelSdk>(sdk));
  device::JavaSide& java = device::JavaSide::instance();
  java.registerMainClass("device");

  // The channel's own dialog confirmed: the Java side's ExitGame, the director keeps running.
  MessageCenter::getInstance()->pushMessage(msgkey::kExitGame, nullptr);
  // The ExitBack lives from the quit request until the SDK answers, and either answer ends it. The
  // second request below therefore starts with a new one.
  ASSERT_TRUE(ExitBack::peekInstance());
  ASSERT_TRUE(sdk->fireGameExit());
  EXPECT_FALSE(ExitBack::peekInstance());
  EXPECT_TRUE(java.exitRequested());
  EXPECT_FALSE(harness.director()->isEndRequested());

  // No dialog of the channel's own: the director ends.
  MessageCenter::getInstance()->pushMessage(msgkey::kExitGame, nullptr);
  ASSERT_TRUE(sdk->fireNo3rd());
  EXPECT_FALSE(ExitBack::peekInstance());
  EXPECT_TRUE(harness.director()->isEndRequested());

  // JavaSide is a shared instance, so the exit request recorded above would otherwise still be
  // there for a later test.
  java.reset();
  GameProxy::install(std::move(previous));
}

// Adds three stored orders and a fake server to the base fixture. A reply can be published
// straight on the hub with answer(), or sent through the client with answerOverTheWire() when the
// request itself has to be completed.
class OrderLoopTest : public SceneBaseTest {
 protected:
  void SetUp() override {
    SceneBaseTest::SetUp();
    Client::getInstance()->setServerURL("http://game.test");
    DBUtil::initDB(DBUtil::getDbPath());
    DBUtil::createTable(order_table::kCreate, order_table::kName);
    for (const char* order : {"ORDER-A", "ORDER-B", "ORDER-C"}) DBUtil::insertData(order_table::kInsert, {"x", order});
    // The database is open only for the length of one helper, here as in stored(), so it is closed
    // again before the order loop runs.
    DBUtil::closeDB();
  }
  std::vector<std::string> stored() {
    std::vector<std::string> out;
    DBUtil::initDB(DBUtil::getDbPath());
    // The insert supplies two values, yet the order number comes back as the third column, hence
    // index 2.
    for (const DBUtil::Row& row : DBUtil::selectRows(order_table::kSelectAll)) out.push_back(row[2]);
    DBUtil::closeDB();
    return out;
  }
  // Skips the network: the request at the fake server stays unanswered, while the screen sees a
  // normal reply. In these tests status 0 means verified, 1 still pending, and 7 stands for a
  // refusal.
  void answer(int status) {
    game::m_recharges_check reply;
    reply.set_status(status);
    MessageCenter::getInstance()->publish(msgkey::kOrderVerify, &reply);
  }
  // Answers the check outstanding at the fake server, through the client, as the server would.
  void answerOverTheWire(int status) {
    for (const auto& r : http.pending())
      if (r.url.find("/recharges/check") != std::string::npos) {
        game::m_recharges_check check;
        check.set_status(status);
        game::m_message envelope;
        // 1610 marks the envelope as the reply to an order check; an error carrying the same id
        // counts as that check being refused.
        envelope.set_id(1610);
        envelope.set_data(check.SerializeAsString());
        http.respond(r.id, 200, envelope.SerializeAsString());
        harness.runFrames(1);
        return;
      }
    ADD_FAILURE() << "no check outstanding";
  }
  // Fails the oldest unanswered request to the path with a transport error.
  void failOverTheWire(const std::string& path) {
    for (const auto& r : http.pending())
      if (r.url.find(path) != std::string::npos) {
        http.fail(r.id, "connection refused");
        harness.runFrames(1);
        return;
      }
    ADD_FAILURE() << "no request to " << path << " outstanding";
  }
  std::vector<std::string> sentTo(const std::string& path) {
    std::vector<std::string> bodies;
    for (const auto& r : http.requests())
      if (r.url.find(path) != std::string::npos) bodies.push_back(r.body);
    return bodies;
  }
  engine::testing::FakeHttp http;
};

TEST_F(OrderLoopTest, VerifiedOrdersGoAndPendingOnesStay) {
  root->checkRechargeOrders();
  // The first check is due 3 s after the start: nothing at 2.9 s, one request at 3.1 s.
  harness.runFor(2.9);
  EXPECT_TRUE(sentTo("/recharges/check").empty());
  harness.runFor(0.2);
  ASSERT_EQ(sentTo("/recharges/check").size(), 1u);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-A");
  EXPECT_NE(sentTo("/recharges/check")[0].find("ORDER-A"), std::string::npos);
  // The receipt is not written to the log whole.
  EXPECT_TRUE(harness.log().hasLine("order no : O*****A"));
  for (const std::string& line : harness.log().lines())
    if (line.rfind("order no", 0) == 0 && line.find("ORDER-A") != std::string::npos) ADD_FAILURE() << line;
  // Deleting ORDER-A moves the remaining rows up, so the index stays 0 and now points at ORDER-B.
  answer(0);
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B", "ORDER-C"}));

  harness.runFor(3.0);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-B");
  // A kept row must be stepped over: the index goes to 1, which in the list B, C is ORDER-C.
  answer(1);  // still pending: kept for a later run
  EXPECT_EQ(root->getPendingOrderIndex(), 1);

  harness.runFor(3.0);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-C");
  answer(0);
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B"}));

  // One row left, index 1: the loop resets and stops.
  harness.runFor(3.0);
  EXPECT_EQ(root->getPendingOrderIndex(), 0);
  size_t sent = sentTo("/recharges/check").size();
  harness.runFor(9.0);
  EXPECT_EQ(sentTo("/recharges/check").size(), sent);
  // One check was sent for each of the three orders, and the 9 s of waiting, three more intervals,
  // added none.
  EXPECT_EQ(sent, 3u);
}

TEST_F(OrderLoopTest, ARefusedOrderIsCancelledAndDeleted) {
  root->checkRechargeOrders();
  harness.runFor(3.0);
  // A status that is neither 0 nor 1 is final: the server is told to cancel, the row is deleted
  // and the current order number is emptied.
  answer(7);
  ASSERT_EQ(sentTo("/recharges/cancel").size(), 1u);
  EXPECT_NE(sentTo("/recharges/cancel")[0].find("ORDER-A"), std::string::npos);
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B", "ORDER-C"}));
  EXPECT_TRUE(root->getCurrentOrderNo().empty());
}

TEST_F(OrderLoopTest, OneCheckAtATimeAndARepliesWithNoCheckOutstandingDecideNothing) {
  root->checkRechargeOrders();
  harness.runFor(3.05);
  ASSERT_EQ(sentTo("/recharges/check").size(), 1u);
  // Nine seconds are three intervals. The loop has to skip them while a check is open, or a later
  // reply could be matched to the wrong order.
  harness.runFor(9.0);
  EXPECT_EQ(sentTo("/recharges/check").size(), 1u) << "no new check while ORDER-A is unanswered";
  answer(0);
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B", "ORDER-C"}));
  // A second, late reply finds no check outstanding: ORDER-B is neither cancelled nor deleted.
  answer(7);
  answer(0);
  EXPECT_TRUE(sentTo("/recharges/cancel").empty());
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B", "ORDER-C"}));
  harness.runFor(3.0);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-B");
}

TEST_F(OrderLoopTest, AFailedCheckIsAskedAgainForTheSameOrderAndOtherFailuresChangeNothing) {
  root->checkRechargeOrders();
  harness.runFor(3.05);
  ASSERT_EQ(sentTo("/recharges/check").size(), 1u);

  // Another request's failure while the check is outstanding: the check still waits for its answer.
  Client::getInstance()->request_notify();
  failOverTheWire("/users/notify");
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-A");
  // Takes away the box of the unrelated failure, so that the next takeBox() reports the one raised
  // by the check.
  takeBox();

  // The check's own failure is shown like any other; 3 s later the same order is asked again.
  failOverTheWire("/recharges/check");
  EXPECT_EQ(takeBox(), 0);
  // Emptying the number ends the wait. The index is not moved, so the next tick picks ORDER-A
  // again.
  EXPECT_TRUE(root->getCurrentOrderNo().empty());
  harness.runFor(3.0);
  ASSERT_EQ(sentTo("/recharges/check").size(), 2u);
  EXPECT_NE(sentTo("/recharges/check")[1].find("ORDER-A"), std::string::npos);
  answerOverTheWire(0);
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B", "ORDER-C"}));
  harness.runFor(3.0);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-B");
}

TEST_F(OrderLoopTest, ACheckTheServerRefusesKeepsItsOrderAndTheLoopGoesOn) {
  root->checkRechargeOrders();
  harness.runFor(3.05);
  game::m_error error;
  // The id ties this error to the check. Unlike a lost connection, which repeats the same order, a
  // refusal by the server moves on to index 1 and leaves ORDER-A in the table.
  error.set_id(1610);
  error.set_error_code(9002);
  MessageCenter::getInstance()->publish(msgkey::kServerError, &error);
  takeBox();
  EXPECT_EQ(root->getPendingOrderIndex(), 1);
  harness.runFor(3.0);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-B");
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-A", "ORDER-B", "ORDER-C"}));
}

TEST_F(OrderLoopTest, AnAnswerThatArrivesWhileAnotherScreenCoversTheLoopSettlesItsOrder) {
  root->checkRechargeOrders();
  harness.runFor(3.05);
  ASSERT_EQ(root->getCurrentOrderNo(), "ORDER-A");
  TestScreen* cover = TestScreen::create(101);
  mgr->PushState(cover);
  harness.runFrames(2);
  ASSERT_EQ(harness.runningScene(), cover);
  // The covered screen has given up its shared subscriptions, yet the answer must still delete
  // ORDER-A: the check receives its own reply and does not depend on the screen being on stage.
  answerOverTheWire(0);
  EXPECT_EQ(stored(), (std::vector<std::string>{"ORDER-B", "ORDER-C"}));
  EXPECT_TRUE(root->getCurrentOrderNo().empty());

  // Covered, the loop waits; uncovered, it goes on with the next order.
  harness.runFor(6.0);
  // Six seconds would be enough for two more checks, so a count of 1 shows that the loop stands
  // still while covered.
  EXPECT_EQ(sentTo("/recharges/check").size(), 1u);
  mgr->PopState(false);
  harness.runFor(3.1);
  EXPECT_EQ(root->getCurrentOrderNo(), "ORDER-B");
}

TEST_F(OrderLoopTest, AnEmptyTableStartsNothing) {
  DBUtil::initDB(DBUtil::getDbPath());
  // Removes the three rows SetUp() stored, before the loop is started.
  DBUtil::deleteData("DELETE FROM t_ex_order");
  DBUtil::closeDB();
  root->checkRechargeOrders();
  // Two full intervals, so a loop that had started would have sent its first check by now.
  harness.runFor(6.0);
  EXPECT_TRUE(sentTo("/recharges/check").empty());
}

}  // namespace
