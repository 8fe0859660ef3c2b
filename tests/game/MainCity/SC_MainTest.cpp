/*
 * Plays the city screen on a simulated engine: enter() swaps in a new city, the test taps widgets
 * by name or touches raw points, and then looks at widgets, published keys, request counts and the
 * running scene. Entry picks guides and the notice board from the player record's stage, so a test
 * sets the stage through record() before it calls enter(). The tutorial index and the notice flag
 * are statics that outlive a scene, so SetUp and TearDown put them back. Requests pile up in http
 * for the length of one test, which makes their counts running totals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Common/DBUtil.h"
#include "core/Common/GameReset.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/FakeWebSocket.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/ImageView.h"
#include "game/Layer/DailyActivity.h"
#include "game/Layer/GongGaoLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/HeroListMainLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_Main.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"
#include "protobuf/notify.pb.h"
#include "tests/game/Scene/SceneFixture.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/ShippedPictures.h"
#include "tests/support/TempFolders.h"

namespace {

// Written to disk by SetUp under the armature's own name, so a change of name has to be made in
// both places.
const char* kStar = R"({"version": 1, "armatures": [{"name": "shouchong_star", "size": [30, 30],
  "movements": [{"name": "twinkle", "frames": 30}]}]})";

// The hint-mark sheet: eleven frames.
std::string hintSheet() {
  std::string frames;
  // Names count from 1 and are padded to four digits: ui_fang0001.png up to ui_fang0011.png.
  for (int i = 1; i <= 11; ++i) {
    // The longest name takes 15 characters and a terminator, so 32 bytes leave room.
    char name[32];
    snprintf(name, sizeof name, "ui_fang%04d.png", i);
    // The frames share one 40x40 rectangle at the origin; they differ by name alone, which is
    // enough for code that looks frames up by name.
    frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{0,0},{40,40}}</string></dict>";
  }
  // The sheet size equals the size SetUp registers for ui_fang.png; keep the two in step.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict><key>size</key><string>{40,40}</string></dict></dict></plist>";
}

// Records the keys published to it.
class MainCityTest : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    tests::addShippedPictures();  // the buttons get the sizes of their pictures
    SceneFixture::SetUp();
    folders.writeResource("res/anim/shouchong_star.ExportJson", kStar);
    folders.writeResource("res/anim/ui_fang.plist", hintSheet());
    auto& pictures = engine::PictureManifest::instance();
    pictures.add("ui_fang.png", engine::Size(40, 40));
    for (const char* house : {"ZJM151.png", "ZJM152.png", "ZJM149.png", "ZJM150.png", "ZJM148.png"})
      pictures.add(house, engine::Size(120, 120));
    pictures.add("ZJM128.png", engine::Size(40, 130));
    pictures.add("ZJM120.png", engine::Size(220, 240));
    // The width feeds the scroll limit checked in the drag test: 640 - 936 + 80 = -216. Another
    // width here moves that limit.
    pictures.add("ZJM153.png", engine::Size(936, 1200));
    for (const char* b : {"ZJM132.png", "ZJM133.png", "ZJM144.png", "ZJM142.png", "ZJM143.png"})
      pictures.add(b, engine::Size(90, 90));
    pictures.add("ZJM154.png", engine::Size(936, 200));
    pictures.add("ZJM155.png", engine::Size(936, 200));
    GuideLayer::m_current_index = 0;
    SC_Main::m_allow_show_notice = true;
    SC_Main::Reset();
    record()->setNewbie(16);  // past the tutorial, no notice board on entry
    // Level 1 keeps the siege locked, which the siege test relies on; tests that need an open
    // button raise the level themselves before entering.
    record()->setLevel(1);
  }
  // The statics are written after the base teardown, so their values hold for the next test
  // whatever that teardown did to them.
  void TearDown() override {
    SceneFixture::TearDown();
    SC_Main::m_allow_show_notice = true;
    GuideLayer::m_current_index = 0;
  }
  PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }
  // Builds a new city on each call, so a second call in one test counts as a second entry. The
  // result is read back from the running scene and not from the pointer just made: it is null when
  // some other kind of scene is on top after the two frames, hence the null checks in the tests.
  SC_Main* enter() {
    SC_Main* city = SC_Main::create();
    SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_Main, city, false);
    harness.runFrames(2);
    return dynamic_cast<SC_Main*>(harness.runningScene());
  }
  // Counts answered and waiting requests alike, since the start of the test; a second entry that
  // sends nothing leaves the number as it was.
  int notifyRequests() {
    int n = 0;
    for (const auto& r : http.requests())
      if (r.url.find("/users/notify") != std::string::npos) ++n;
    return n;
  }

  // Copies shipped layouts into the test's resource folder.
  void useLayouts(std::initializer_list<const char*> names) {
    // HuoDong, for example, is read from res-src/layouts/HuoDong.json and written as
    // res/CH_HuoDong.json.ljs. Call this before the screen that loads the layout is built. The
    // ASSERT needs a void function and leaves this helper alone, not the calling test.
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    for (const char* name : names)
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/" + name + ".json"));
  }
  // Looks at direct children and not deeper. The cast also accepts classes derived from T, and a
  // null result adds 0.
  template <typename T>
  static int count(engine::Node* parent) {
    int n = 0;
    for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
  }

  // A new fixture object is made for each test, so the request list starts empty.
  engine::testing::FakeHttp http;
};

// Moves are measured from the previous touch point, and the strips follow the picture at 0.7 and
// 0.4 of its offset to give depth: 50 on the picture means 35 on the near strip and 20 on the far
// one.
TEST_F(MainCityTest, DragsWithinTheLimitsAndDropsAMoveThatWouldPassThem) {
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  Background* bg = city->getBackground();
  ASSERT_EQ(city->getChildByTag(Background::kTag), bg);
  engine::Point at(300, 220);
  harness.touchDown(at);
  harness.touchMove(at + engine::Point(50, 0));
  EXPECT_FLOAT_EQ(bg->getPicture()->getPositionX(), 50);
  EXPECT_FLOAT_EQ(bg->getNearStrip()->getPositionX(), 35);
  EXPECT_FLOAT_EQ(bg->getFarStrip()->getPositionX(), 20);
  // 50 + 31 would pass 80: nothing moves, not even to the limit.
  harness.touchMove(at + engine::Point(81, 0));
  EXPECT_FLOAT_EQ(bg->getPicture()->getPositionX(), 50);
  // The step is 111 - 81 = 30, and 50 + 30 lands exactly on the limit of 80. It passes because the
  // dropped move still became the new reference point; measured from the last accepted point, the
  // step would be 61 and would be dropped too.
  harness.touchMove(at + engine::Point(111, 0));
  EXPECT_FLOAT_EQ(bg->getPicture()->getPositionX(), 80);
  harness.touchUp(at + engine::Point(111, 0));

  // The tutorial's scroll is clamped at both ends.
  city->SetPosition(engine::Point(-5000, 0));
  // The lower limit comes to -216 and the far strip to -86.4. A drag past a limit is dropped,
  // while SetPosition stops at the limit, so -5000 still moves the city.
  EXPECT_FLOAT_EQ(bg->getPicture()->getPositionX(), 640 - 936 + 80);
  EXPECT_FLOAT_EQ(bg->getFarStrip()->getPositionX(), 0.4f * (640 - 936 + 80));
  // 200 is cut to 80, and the near strip follows at 0.7 * 80 = 56.
  city->SetPosition(engine::Point(200, 0));
  EXPECT_FLOAT_EQ(bg->getPicture()->getPositionX(), 80);
  EXPECT_FLOAT_EQ(bg->getNearStrip()->getPositionX(), 56);
}

// A closed list is both invisible and parked 1000 to the right, at 1048 instead of 48. Both are
// checked, since a list that is only invisible would keep its old place.
TEST_F(MainCityTest, BuildingTapsToggleTheirListsAndATapOutsideHidesThemAll) {
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  engine::Widget* warehouse = city->getList(0);
  engine::Widget* barracks = city->getList(1);
  ASSERT_TRUE(driver.tap("cangku_house"));
  EXPECT_TRUE(warehouse->isVisible());
  EXPECT_FALSE(city->isListHidden(0));
  EXPECT_FLOAT_EQ(warehouse->getPositionX(), 48);
  ASSERT_TRUE(driver.tap("cangku_btn"));
  EXPECT_FALSE(warehouse->isVisible());
  EXPECT_FLOAT_EQ(warehouse->getPositionX(), 1048);

  ASSERT_TRUE(driver.tap("cangku_house"));
  // The warehouse list is still open here: opening the barracks has to close it, so that two lists
  // never lie over each other.
  ASSERT_TRUE(driver.tap("bingying_house"));
  EXPECT_FALSE(warehouse->isVisible());
  EXPECT_FLOAT_EQ(warehouse->getPositionX(), 1048);
  EXPECT_TRUE(barracks->isVisible());

  // The drag test starts its touch at this same point, so it is known to reach the background and
  // not a house or button.
  harness.tap(engine::Point(300, 220));
  // Covers the lists that were never opened as well, which must count as hidden from the start.
  for (int i = 0; i < SC_Main::kBuildingCount; ++i) {
    EXPECT_FALSE(city->getList(i)->isVisible()) << i;
    EXPECT_TRUE(city->isListHidden(i)) << i;
  }
}

TEST_F(MainCityTest, SiegeBelowItsLevelShowsTheLevelMessageAndStays) {
  SC_Main* city = enter();
  ASSERT_TRUE(driver.tap("zhanchang_btn"));
  // Gives the opened list time before a button inside it is tapped.
  harness.runFrames(20);
  ASSERT_TRUE(driver.tap("weijiao_btn"));
  harness.runFrames(5);
  // Compares pointers, so a new city put in place of the old one would fail too.
  EXPECT_EQ(harness.runningScene(), city);
  bool message = false;
  for (engine::Node* child : city->getChildren()) message |= dynamic_cast<MessageLayer*>(child) != nullptr;
  EXPECT_TRUE(message);
}

// The board and the request are held back separately: the request goes out once per login at any
// stage tried here, while the board also needs a stage past 16.
TEST_F(MainCityTest, NoticeBoardAndNoticeRequestOncePerLogin) {
  auto boards = [](SC_Main* city) {
    int n = 0;
    for (engine::Node* child : city->getChildren()) n += dynamic_cast<GongGaoLayer*>(child) != nullptr;
    return n;
  };
  record()->setNewbie(17);
  EXPECT_EQ(boards(enter()), 1);
  EXPECT_EQ(notifyRequests(), 1);
  EXPECT_EQ(boards(enter()), 0);
  EXPECT_EQ(notifyRequests(), 1);

  // A new login (the record's teardown) re-arms both.
  PlayerRecord::destroyInstance();
  // record() fetches the singleton anew on each call, so this writes to the record that replaced
  // the destroyed one. A pointer kept from before would dangle.
  record()->setNewbie(16);
  EXPECT_EQ(boards(enter()), 0);  // stage 16 is still in the tutorial
  // One request from the first login and one from the second; the entry between them added none.
  EXPECT_EQ(notifyRequests(), 2);
}

TEST_F(MainCityTest, TimedNoticesPublishTheirHintsAndTheTimersLiveOnTheMenuBar) {
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  // The recorders exist before the publish, so nothing is missed and the counts begin at 0.
  tests::KeyRecorder lineup({msgkey::kHintLineUp}), tenth({msgkey::kHintCampaign}),
      drink({msgkey::kHintMeal});
  game::m_users_notify reply;
  for (int type : {1, 2, 3, 9, 42}) {
    game::Notify* n = reply.add_notifies();
    n->set_notify_type(type);
    n->set_seconds(30);
  }
  // Delivery is synchronous: the counts below are checked with no frame run in between, and the
  // stack-held reply need not outlive the call.
  MessageCenter::getInstance()->publish(msgkey::kUserNotify, &reply);
  EXPECT_EQ(lineup.count(), 1);
  EXPECT_EQ(tenth.count(), 1);
  ShareLayer* bar = ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kMainLabel);
  EXPECT_TRUE(SC_Main::has_Xiaoxi_Tishi);
  engine::Widget* mail = driver.find("xiaoxi_btn");
  ASSERT_NE(mail, nullptr);
  // Hint marks hang on the button's renderer and not on the widget, so they are looked up there by
  // tag.
  EXPECT_NE(mail->getRenderer()->getChildByTag(SC_Main::kHintTag), nullptr);
  EXPECT_NE(driver.find("junji_btn")->getRenderer()->getChildByTag(SC_Main::kHintTag), nullptr);

  // Leave the city: the bar goes with the next screen that borrows it.
  engine::Scene* other = engine::Scene::create();
  engine::Director::getInstance()->replaceScene(other);
  harness.runFrames(1);
  // Moves the very same bar under the new scene. A timer owned by the city would have died with
  // it, and the last hint would never come.
  ShareLayerManager::GetSingletonPtr()->AddLayer(other, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  EXPECT_TRUE(bar->isRunning());
  EXPECT_EQ(bar->getParent(), other);
  // 29.5 and then 1.0 seconds put the 30 second mark between two checks; the further 31 seconds
  // show that the timer fires once and does not repeat.
  harness.runFor(29.5);
  EXPECT_EQ(drink.count(), 0);
  harness.runFor(1.0);
  EXPECT_EQ(drink.count(), 1);
  harness.runFor(31);
  EXPECT_EQ(drink.count(), 1);
}

TEST_F(MainCityTest, FirstRechargeStarCyclesThroughItsThreePlaces) {
  SC_Main* city = enter();
  ASSERT_NE(city->getStar(), nullptr);
  std::vector<engine::Point> seen{city->getStar()->getPosition()};
  // The first position is taken before the loop, so three steps make four entries and the last one
  // shows the cycle closing on the first place.
  for (int i = 0; i < 3; ++i) {
    harness.runFor(0.9);
    seen.push_back(city->getStar()->getPosition());
  }
  std::vector<engine::Point> expected{{50, -30}, {62, 27}, {-52, 31}, {50, -30}};
  EXPECT_EQ(seen, expected);
}

// setGuideData turns the record's stage into the step a login resumes at. Several stages may share
// a step: 1 and 16 both give 85.
TEST_F(MainCityTest, NewbieStageSetsTheTutorialStep) {
  struct Case {
    int stage, step;
  } cases[] = {{1, 85}, {3, 5}, {7, 22}, {9, 33}, {11, 39}, {12, 44}, {13, 47}, {15, 59}, {16, 85}};
  for (const Case& c : cases) {
    record()->setNewbie(c.stage);
    EXPECT_TRUE(setGuideData());
    EXPECT_EQ(GuideLayer::m_current_index, c.step) << c.stage;
    // Removes a guide the stage may have raised, so the next case starts without one.
    GuideLayer::purge();
  }
  // Stage 10 at login: 39 is current and 33 shows at once, forced.
  record()->setNewbie(10);
  SC_Main* city = enter();
  EXPECT_EQ(GuideLayer::m_current_index, 39);
  ASSERT_TRUE(GuideLayer::peekInstance());
  EXPECT_TRUE(GuideLayer::getInstance()->isForced());
  EXPECT_EQ(GuideLayer::getInstance()->getParent(), city);
}

TEST_F(MainCityTest, EntryOffersTheDueTutorialStep) {
  record()->setNewbie(7);  // step 22: the warehouse
  SC_Main* city = enter();
  ASSERT_TRUE(GuideLayer::peekInstance());
  EXPECT_TRUE(GuideLayer::getInstance()->isShowing());
  EXPECT_FLOAT_EQ(city->getBackground()->getPicture()->getPositionX(), 80);  // scrolled for the step
  // Away from the spotlight the city gets nothing; through it the warehouse takes the tap, which
  // closes 22 and shows 23.
  harness.tap(engine::Point(450, 700));
  EXPECT_FALSE(city->getList(0)->isVisible());
  // A raw point is used because the tap has to pass through the guide's opening as a finger would.
  // It fits the scroll position checked above and has to change along with it.
  harness.tap(engine::Point(169, 291));
  EXPECT_TRUE(city->getList(0)->isVisible());
  ASSERT_TRUE(GuideLayer::peekInstance());
  EXPECT_TRUE(GuideLayer::getInstance()->isShowing());
  EXPECT_EQ(GuideLayer::m_current_index, 23);
}

}  // namespace

namespace {

TEST_F(MainCityTest, FirstRechargeButtonOpensTheShopOverTheCity) {
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  // Shows that the shop found after the tap was opened by that tap.
  ASSERT_EQ(city->getChildByTag(ShareLayerManager::kRecharge), nullptr);
  ASSERT_TRUE(driver.tap("shouchong_btn"));
  engine::Node* shop = city->getChildByTag(ShareLayerManager::kRecharge);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getZOrder(), 99);
  EXPECT_TRUE(shop->isVisible());
}

}  // namespace

namespace {

TEST_F(MainCityTest, ButtonsOverTheCityTakeTheirTouchesBeforeTheBackground) {
  // The line-up strip's own button leaves for the line-up screen.
  ASSERT_NE(enter(), nullptr);
  ASSERT_TRUE(driver.tap("buzhen_btn"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_LineUp);
  // The arena side button at its level.
  record()->setLevel(5);
  // Raised before the second entry, because SetUp leaves the player at level 1.
  ASSERT_NE(enter(), nullptr);
  ASSERT_TRUE(driver.tap("paiwei_btn"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_PaiWei);
}

TEST_F(MainCityTest, AReturningPlayerClosesTheNoticeBoardByTapsAndReachesTheCity) {
  // The layout has to be on disk before enter(), since this stage raises the board during entry.
  useLayouts({"HuoDong"});
  record()->setNewbie(17);
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  ASSERT_EQ(count<GongGaoLayer>(city), 1);
  for (engine::Node* child : city->getChildren())
    if (dynamic_cast<GongGaoLayer*>(child)) {
      EXPECT_EQ(child->getZOrder(), GongGaoLayer::kZOrder);
    }
  // The tap is expected to fail: the driver refuses a widget that something else covers.
  EXPECT_FALSE(driver.tap("buzhen_btn")) << "the board covers the city";
  ASSERT_TRUE(driver.tap("btn_close"));  // the board: the activity page shows
  ASSERT_EQ(count<GongGaoLayer>(city), 1);
  // The second page has a close button of the same name, so the layer count tells the two taps
  // apart: 1 after the first, 0 after the second.
  ASSERT_TRUE(driver.tap("btn_close"));  // the activity page: the whole layer goes
  EXPECT_EQ(count<GongGaoLayer>(city), 0);
  ASSERT_TRUE(driver.tap("buzhen_btn"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_LineUp);
}

TEST_F(MainCityTest, EnteringAgainAfterACoveringScreenKeepsOneCity) {
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  // Taken before the covering screen; if coming back built the content again, the count would
  // grow.
  const size_t children = city->getChildrenCount();
  mgr->PushState(scene_test::TestScreen::create(SS_Fight, false));
  settle();
  mgr->PopState(true);
  settle();
  ASSERT_EQ(harness.runningScene(), city);
  EXPECT_EQ(count<Background>(city), 1);
  EXPECT_EQ(count<HeroListMainLayer>(city), 1);
  EXPECT_EQ(city->getChildrenCount(), children);
  ASSERT_TRUE(driver.tap("buzhen_btn"));
}

TEST_F(MainCityTest, DailyActivityOpensAndClosesByTaps) {
  useLayouts({"huodong_day", "huodong_dayItem"});
  // Without a registered size the tabs would have no area to tap.
  for (const char* tab : {"Gy124.png", "Gy125.png"}) engine::PictureManifest::instance().add(tab, engine::Size(160, 60));
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  ASSERT_TRUE(driver.tap("huodong_btn"));
  ASSERT_EQ(count<DailyActivity>(city), 1);
  EXPECT_TRUE(driver.tap("renwuBtn"));
  // The trailing space belongs to the widget's name in the layout; without it the lookup finds
  // nothing.
  EXPECT_TRUE(driver.tap("huodongBtn "));
  EXPECT_TRUE(driver.tap("closeBtn"));
  EXPECT_EQ(count<DailyActivity>(city), 0);
  EXPECT_TRUE(driver.tap("huodong_btn")) << "the city takes taps again";
}

TEST_F(MainCityTest, ActivityButtonOpensTheDialogAndMovesTheTutorialOn) {
  SC_Main* city = enter();
  ASSERT_NE(city, nullptr);
  // Set after entry, so that the tap and not the entry moves the tutorial from 83 to 84.
  GuideLayer::m_current_index = 83;
  ASSERT_TRUE(driver.tap("huodong_btn"));
  bool dialog = false;
  for (engine::Node* child : city->getChildren())
    if (dynamic_cast<DailyActivity*>(child)) dialog = child->getZOrder() == 99;
  EXPECT_TRUE(dialog);
  EXPECT_EQ(GuideLayer::m_current_index, 84);
  ASSERT_TRUE(GuideLayer::peekInstance());
  EXPECT_TRUE(GuideLayer::getInstance()->isShowing());
}

}  // namespace

namespace {

// Every control a player must reach is touchable where the screen opens, with the shipped pictures'
// sizes: nothing of the city's own lies over it. The siege's button opens from the battlefield's
// house at the city's start position, beside the arena's side button.
TEST_F(MainCityTest, EveryControlAPlayerMustReachIsTouchableWhereTheCityOpens) {
  // SetUp makes this call too, but afterwards registers sizes of its own for some pictures;
  // calling again registers the shipped sizes last.
  tests::addShippedPictures();
  record()->setLevel(30);
  ASSERT_NE(enter(), nullptr);
  for (const char* name : {"paiwei_btn", "huodong_btn", "zhanchang_btn"}) EXPECT_TRUE(driver.reaches(name));
  ASSERT_TRUE(driver.tap("zhanchang_btn"));
  harness.runFor(1.0);
  for (const char* name : {"weijiao_btn", "experience_btn"}) EXPECT_TRUE(driver.reaches(name));
  ASSERT_TRUE(driver.tap("weijiao_btn"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_Weijiao);
}


// The city waits on the push channel for its hint marks. The channel dies: the player sees no error
// (the code says it only in the log; the marks already lit stay, later ones stop), and the city still
// takes taps.
TEST_F(MainCityTest, ADeadPushChannelLeavesTheCityUsable) {
  // Made before the reply is parsed, so the connection that the reply causes is counted here.
  engine::testing::FakeWebSocket sockets;
  ASSERT_NE(enter(), nullptr);
  // The server's reply that opens the channel, as the login's request would get it.
  game::m_users_websocket opened;
  opened.set_url("ws://127.0.0.1:1/");
  game::m_message reply;
  reply.set_id(121);
  reply.set_data(opened.SerializeAsString());
  Client::getInstance()->parseMessage(reply);
  ASSERT_EQ(sockets.connectionCount(), 1u);
  sockets.fireOpen(0);
  // Wraps a notice the way the channel carries it: the list is serialized into the data of an
  // outer frame, whose id tells the client how to read those bytes.
  const auto notice = [](int type) {
    game::m_notifies n;
    game::CNotify* c = n.add_notifies();
    c->set_notify_type(type);
    c->set_seconds(5);
    game::s_message frame;
    frame.set_id(6000);
    frame.set_data(n.SerializeAsString());
    return frame.SerializeAsString();
  };
  // One recorder for two keys: count() is their sum, so a late line-up hint would show up as 2.
  tests::KeyRecorder hints({msgkey::kHintMail, msgkey::kHintLineUp});
  sockets.fireMessage(0, notice(1));  // new mail
  harness.runFrames(2);
  ASSERT_EQ(hints.count(), 1);
  engine::Widget* mail = driver.find("xiaoxi_btn");
  ASSERT_NE(mail, nullptr);
  EXPECT_NE(mail->getRenderer()->getChildByTag(SC_Main::kHintTag), nullptr);

  sockets.fireError(0, 1);
  sockets.fireServerClose(0);
  harness.runFrames(2);
  EXPECT_EQ(Client::getInstance()->getPushSocket(), nullptr);
  EXPECT_EQ(MessageLayer::peekInstance(), nullptr) << "a dead channel is no error for the player";
  EXPECT_NE(mail->getRenderer()->getChildByTag(SC_Main::kHintTag), nullptr) << "the lit mark stays";
  sockets.fireMessage(0, notice(3));  // a frame after the close is not taken
  harness.runFrames(2);
  EXPECT_EQ(hints.count(), 1);

  // The city takes taps as before.
  ASSERT_TRUE(driver.tap("buzhen_btn"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_LineUp);
}

}  // namespace
