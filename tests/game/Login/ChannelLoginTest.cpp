// The road from the enter-game button to the first game screen: the SDK login, the session request,
// the nine list requests, the count-down of the seven that count, role creation for a new player,
// and the SDK's logout.
#include <functional>
#include <memory>

#include "LoginFixture.h"
#include "core/Net/MessageKeys.h"
#include "game/Scene/SC_CreateRole.h"

using login_test::LoginFixture;

namespace {

// Every value is different, so a field of the session request that took the wrong one would show.
const XMUser kUser{"sdk-user-7", "Name", "sdk-token", "chan-3", "prod-9", "chan-user", "label"};

class ChannelLoginTest : public LoginFixture {
 protected:
  // The login screen with the server list answered (chosen: the last of two servers).
  void openWithServers() {
    open();
    ASSERT_TRUE(answer("/servers", 101, servers(2)));
    ASSERT_NE(screen->getChosenServer(), nullptr);
  }
  void pressEnterGame() { ASSERT_TRUE(driver.tap(widget(RegisterLayer::kMain, "btn_enterGame"))); }
  // The session reply as the reply dispatch publishes it.
  void sessionReply(int newbieStep, int award = 0) {
    // Skips the network: the record is filled first, then the key is published, so observers find
    // the session data in place. The reply is a local object, and observers may use the pointer
    // only during the call.
    game::m_sessions_create reply;
    reply.set_id("p1");
    reply.set_name("Hero");
    reply.set_newbie_step(newbieStep);
    reply.set_token("session-token");
    reply.set_remain_award(award);
    PlayerRecord::GetSingletonPtr()->setSessionData(reply);
    MessageCenter::getInstance()->publish(msgkey::kSessionCreated, &reply);
  }
  std::vector<std::string> pathsSentFrom(size_t first) const {
    std::vector<std::string> out;
    for (size_t i = first; i < http.requests().size(); ++i) {
      std::string url = http.requests()[i].url;
      url = url.substr(url.find('/', url.find("//") + 2));
      out.push_back(url.substr(0, url.find('?')));
    }
    return out;
  }
  // Compares the beginning of the header line, so the name is enough and the value doesn't matter.
  static bool hasHeader(const engine::testing::FakeHttp::Request& r, const std::string& name) {
    for (const std::string& h : r.headers)
      if (h.rfind(name, 0) == 0) return true;
    return false;
  }
};

TEST_F(ChannelLoginTest, EnterGameWithoutAChosenServerIsRefused) {
  open();
  waitOutBusyOverlay();  // the server list never answers
  pressEnterGame();
  EXPECT_EQ(shownMessage(), "A354");
  // The empty check comes first because back() must not be called on an empty list. Either the SDK
  // was not called, or its last call was something other than a login.
  EXPECT_TRUE(sdk->calls().empty() || sdk->ops().back() != "Login");
}

TEST_F(ChannelLoginTest, SdkFailureClosesTheBusyOverlayAndTheButtonWorksAgain) {
  openWithServers();
  // Starts from 5 so that the restart is visible: a counter that simply went on could not end at
  // 1.
  PlayerRecord::GetSingletonPtr()->setBeat(5);
  pressEnterGame();
  ASSERT_EQ(sdk->ops().back(), "Login");
  EXPECT_EQ(sdk->calls().back().args, (std::vector<std::string>{"chushihaolmei"}));
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getBeat(), 1);  // counting starts again from 0
  // The overlay has to outlast the wait, since the player may take any time in the SDK's own
  // dialog. It closes with the SDK's answer.
  harness->runFor(10);  // far past the default time-out
  EXPECT_TRUE(LoadingLayer::isShowing());
  ASSERT_TRUE(sdk->fireLoginFailed("cancelled"));
  EXPECT_FALSE(LoadingLayer::isShowing());
  EXPECT_EQ(lastTo("/sessions"), nullptr);
  pressEnterGame();
  EXPECT_EQ(sdk->ops().back(), "Login");
}

TEST_F(ChannelLoginTest, SessionRequestGoesToTheChosenServerSignedOnlyWithAnEarlierToken) {
  // Both passes run on the same login screen. The second one adds an id and a token from an
  // earlier session and presses the button again.
  for (bool earlierToken : {false, true}) {
    SCOPED_TRACE(earlierToken);
    if (earlierToken) {
      LoadingLayer::close();  // the first attempt ended (say, with a server error)
      PlayerRecord::GetSingletonPtr()->setID("p1");
      PlayerRecord::GetSingletonPtr()->setToken("old-session-token");
    }
    // Opens the screen in the first pass and leaves it alone in the second.
    if (!screen) openWithServers();
    pressEnterGame();
    ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
    // The last of the two servers is the chosen one, hence game2. The address has to be switched
    // before the session request goes out.
    EXPECT_EQ(client->getServerURL(), "http://game2.test");
    EXPECT_EQ(ListenerImpl::getUserID(), "sdk-user-7");
    const auto* sent = lastTo("/sessions");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->url, "http://game2.test/sessions");
    for (const char* field : {"userId=sdk-user-7", "channel=chan-3", "token=sdk-token", "productCode=prod-9", "udid=",
                              "source="})
      EXPECT_NE(sent->body.find(field), std::string::npos) << field;
    // The signature depends on a session token already in the record, not on the token the SDK
    // just gave.
    EXPECT_EQ(hasHeader(*sent, "sign"), earlierToken);
  }
}

TEST_F(ChannelLoginTest, SessionReplyAsksForTheNineListsAndTheSeventhCountedReplyEntersTheGame) {
  struct Case {
    int award;
    sceneState_t first;
  };
  // The award count decides the first scene: none left leads to the main scene, one to the daily
  // reward.
  for (const Case c : {Case{0, SS_Main}, Case{1, SS_DailyReward}}) {
    SCOPED_TRACE(c.award);
    openWithServers();
    pressEnterGame();
    ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
    const size_t before = http.requests().size();
    sessionReply(2, c.award);
    // Ten requests in a fixed order: the nine lists, then the websocket address. The order is part
    // of what is checked.
    EXPECT_EQ(pathsSentFrom(before),
              (std::vector<std::string>{"/cards", "/card_ghosts", "/equips", "/skills", "/props", "/fragments",
                                        "/packages", "/stores", "/renowns", "/users/websocket"}));
    EXPECT_EQ(screen->getAwaitedReplies(), 7);
    EXPECT_TRUE(client->isLogin());
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("server1"), "2,http://game2.test,S2");

    // Props and renowns do not count.
    for (int key : {119, 166, 110, 111, 112, 113, 152, 160}) MessageCenter::getInstance()->pushMessage(key, nullptr);
    EXPECT_EQ(screen->getAwaitedReplies(), 1);
    EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_Login);
    EXPECT_TRUE(LoadingLayer::isShowing());
    // Cleared here so that the overlay line found below can come from the last reply alone.
    harness->log().clear();
    MessageCenter::getInstance()->publish(msgkey::kStoreList, nullptr);
    EXPECT_EQ(screen->getAwaitedReplies(), 0);
    EXPECT_TRUE(harness->log().hasLine("ShareLayerManager::setHeroInfo()  start ...")) << "the hero overlays are filled";
    EXPECT_FALSE(LoadingLayer::isShowing());
    // The manager's state changes at once, but the running scene follows a few frames later, so
    // the two are checked apart.
    EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), c.first);
    EXPECT_EQ(sdk->ops().back(), "SetExtRoleData");
    harness->runFrames(3);
    EXPECT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), c.first);
    // The login scene has been replaced, so the old pointer is dropped and the next case opens a
    // screen of its own.
    screen = nullptr;
  }
}

TEST_F(ChannelLoginTest, NewPlayerGoesToRoleCreationAndTheCountDownNeverCompletesThere) {
  struct Case {
    int step, layerType;
  };
  // Step 0 leads to layer type 2 and step 1 to type 3. Step 2, used by the tests that enter the
  // game, is past role creation.
  for (const Case c : {Case{0, 2}, Case{1, 3}}) {
    SCOPED_TRACE(c.step);
    openWithServers();
    pressEnterGame();
    ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
    sessionReply(c.step);
    EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_CreateRole);
    EXPECT_EQ(SC_CreateRole::getInstance()->getLayerType(), c.layerType);
    harness->runFrames(3);
    EXPECT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), SS_CreateRole);
    // The six counted keys of the test above and 161 make seven replies, yet the player has to
    // stay in role creation.
    for (int key : {110, 111, 112, 113, 152, 160, 161}) MessageCenter::getInstance()->pushMessage(key, nullptr);
    EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_CreateRole);
    screen = nullptr;
  }
}

// The server answers fast: the list replies may reach the login screen in the very frame after the
// session reply, while the switch to role creation is still pending, or after it, in any order. A new
// player sees role creation and nothing else, whatever the award count says.
TEST_F(ChannelLoginTest, NewPlayerSeesOnlyRoleCreationWheneverTheListRepliesCome) {
  // The nine list requests and their replies, in the order the login sends them.
  struct ListReply {
    const char* path;
    int id;
    // A factory and not a message, because the table is shared by all the cases and each answer
    // gets a fresh object.
    std::function<std::unique_ptr<google::protobuf::Message>()> make;
  };
  // Takes over the raw pointer and turns it into a pointer to the common message type, which gives
  // all the lambdas one return type.
  auto of = [](auto* m) { return std::unique_ptr<google::protobuf::Message>(m); };
  const std::vector<ListReply> lists = {
      {"/cards", 109, [&] { return of(new game::m_cards_index); }},
      {"/card_ghosts", 110, [&] { return of(new game::m_card_ghosts_index); }},
      {"/equips", 111, [&] { return of(new game::m_equips_index); }},
      {"/skills", 112, [&] { return of(new game::m_skills_index); }},
      {"/props", 701, [&] { return of(new game::m_props_index); }},
      {"/fragments", 801, [&] { return of(new game::m_fragments_index); }},
      {"/packages", 1603, [&] { return of(new game::m_packages_index); }},
      {"/stores", 1602, [&] { return of(new game::m_stores_index); }},
      {"/renowns", 206, [&] { return of(new game::m_renowns_index); }},
  };
  // Answers the list requests at `order` (indices into `lists`) without running a frame.
  auto answerLists = [&](const std::vector<size_t>& order) {
    for (size_t i : order) {
      bool found = false;
      // The walk ends with the break right after respond(), so it doesn't go on over requests that
      // the call has changed. A failing ASSERT leaves the lambda, not the test.
      for (const auto& r : http.pending()) {
        std::string path = r.url.substr(r.url.find('/', r.url.find("//") + 2));
        if (path.substr(0, path.find('?')) != lists[i].path) continue;
        ASSERT_TRUE(http.respond(r.id, 200, login_test::envelope(lists[i].id, *lists[i].make())));
        found = true;
        break;
      }
      ASSERT_TRUE(found) << lists[i].path;
    }
  };
  const std::vector<size_t> inOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<size_t> reversed = {8, 7, 6, 5, 4, 3, 2, 1, 0};
  // Together the two halves hold each of the nine indices once. Indices 4 and 8, props and
  // renowns, don't count, so three counted replies come in the first half and four in the second.
  const std::vector<size_t> firstHalf = {6, 0, 4, 2}, secondHalf = {1, 8, 3, 7, 5};

  // The moments a reply can arrive: in the frame after the session reply, partly before and partly
  // after the scene change, or entirely after it.
  enum When { kWhilePending, kSplitAcrossTheSwitch, kAfterTheSwitch };
  struct Case {
    int step;
    When when;
    std::vector<size_t> order;
  };
  const std::vector<Case> cases = {
      {0, kWhilePending, inOrder},        {0, kWhilePending, reversed}, {1, kWhilePending, inOrder},
      {0, kSplitAcrossTheSwitch, inOrder}, {1, kSplitAcrossTheSwitch, reversed}, {0, kAfterTheSwitch, reversed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "newbie step " << c.step << ", when " << c.when << ", first list "
                                    << lists[c.order[0]].path);
    openWithServers();
    // Replies no login asked for, before the session: nothing moves.
    for (int key : std::initializer_list<int>{msgkey::kCardList, msgkey::kGhostList, msgkey::kSkillList, msgkey::kEquipList,
                    msgkey::kFragmentList, msgkey::kPackageList, msgkey::kStoreList})
      MessageCenter::getInstance()->pushMessage(key, nullptr);
    // All seven counted keys were just published without a login. The count-down must not run on
    // them, so the login scene is still there two frames later.
    harness->runFrames(2);
    ASSERT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), SS_Login);

    pressEnterGame();
    ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
    game::m_sessions_create session;
    session.set_id("p1");
    session.set_name("");
    session.set_newbie_step(c.step);
    // The setters share one signature, so a loop over member pointers can give all ten fields the
    // value 1. This session goes through the client in its serialised form, not straight into the
    // record as in sessionReply().
    for (auto set : {&game::m_sessions_create::set_level, &game::m_sessions_create::set_exp,
                     &game::m_sessions_create::set_silver, &game::m_sessions_create::set_gold,
                     &game::m_sessions_create::set_strength, &game::m_sessions_create::set_combat,
                     &game::m_sessions_create::set_vip, &game::m_sessions_create::set_renown,
                     &game::m_sessions_create::set_task_type, &game::m_sessions_create::set_rank})
      (session.*set)(1);
    session.set_token("session-token");
    session.set_remain_award(1);  // a day's first login: the daily reward would come next
    ASSERT_TRUE(answer("/sessions", 104, session));
    SceneMgr* scenes = SceneMgr::GetSingletonPtr();
    ASSERT_EQ(scenes->getState(), SS_CreateRole);
    // This is the gap under test: the state already says role creation while the login scene is
    // still running and can receive list replies.
    ASSERT_TRUE(scenes->isReplacePending()) << "the switch waits for its moment";
    ASSERT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), SS_Login);

    if (c.when == kAfterTheSwitch) {
      // Two frames let the pending change finish before any list is answered.
      harness->runFrames(2);
      ASSERT_FALSE(scenes->isReplacePending());
      answerLists(c.order);
    } else if (c.when == kSplitAcrossTheSwitch) {
      answerLists(firstHalf);
    } else {
      answerLists(c.order);
    }
    harness->runFrames(1);
    EXPECT_EQ(scenes->getState(), SS_CreateRole);
    // The frame run above lies between the halves, so the rest of the replies arrive later than
    // the first part.
    if (c.when == kSplitAcrossTheSwitch) answerLists(secondHalf);
    // Checks frame by frame for 30 frames, so that even a short detour to another scene would be
    // caught. The running scene is compared only once no change is pending, as the login scene is
    // still there until then.
    for (int frame = 0; frame < 30; ++frame) {
      harness->runFrames(1);
      ASSERT_EQ(scenes->getState(), SS_CreateRole) << "frame " << frame;
      if (!scenes->isReplacePending()) {
        ASSERT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), SS_CreateRole)
            << "frame " << frame;
      }
    }
    EXPECT_FALSE(scenes->isReplacePending());
    EXPECT_EQ(SC_CreateRole::getInstance()->getLayerType(), c.step == 0 ? 2 : 3);
    screen = nullptr;
  }
}

TEST_F(ChannelLoginTest, LateSdkResultAfterTheScreenLeftIsDropped) {
  openWithServers();
  pressEnterGame();
  // Leaves the login screen while the SDK's login is still open.
  SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Main, false);
  harness->runFrames(3);
  // Taken after the change of scene, so requests made on the way don't disturb the comparison.
  const size_t before = http.requests().size();
  // The SDK accepts the late result, but no session request may follow from a screen that has
  // gone.
  ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
  EXPECT_EQ(http.requests().size(), before);
}

TEST_F(ChannelLoginTest, SdkLogoutPublishesTheLogoutKeyAndClearsTheLoggedInFlag) {
  openWithServers();
  pressEnterGame();
  ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
  sessionReply(2);
  // Makes sure the flag was set before, or the check for its clearing would prove nothing.
  ASSERT_TRUE(client->isLogin());
  // Starts recording after the login, so the one publication counted comes from the SDK's logout.
  tests::KeyRecorder logouts({msgkey::kLogout});
  ASSERT_TRUE(sdk->fireLogout());
  EXPECT_EQ(logouts.count(), 1);
  EXPECT_FALSE(client->isLogin());
}

}  // namespace
