// The road from the enter-game button to the first game screen: the SDK login, the session request,
// the nine list requests, the count-down of the seven that count, role creation for a new player,
// and the SDK's logout.
#include "Game/Scene/SC_CreateRole.h"
#include "LoginFixture.h"
#include "Net/MessageKeys.h"

using login_test::LoginFixture;

namespace {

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
    game::m_sessions_create reply;
    reply.set_id("p1");
    reply.set_name("Hero");
    reply.set_newbie_step(newbieStep);
    reply.set_token("session-token");
    reply.set_remain_award(award);
    PlayerRecord::GetSingletonPtr()->setSessionData(reply);
    MessageCenter::getInstance()->pushMessage(msgkey::kSessionCreated, &reply);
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
  EXPECT_TRUE(sdk->calls().empty() || sdk->ops().back() != "Login");
}

TEST_F(ChannelLoginTest, SdkFailureClosesTheBusyOverlayAndTheButtonWorksAgain) {
  openWithServers();
  PlayerRecord::GetSingletonPtr()->setBeat(5);
  pressEnterGame();
  ASSERT_EQ(sdk->ops().back(), "Login");
  EXPECT_EQ(sdk->calls().back().args, (std::vector<std::string>{"chushihaolmei"}));
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getBeat(), 1);  // counting starts again from 0
  harness->runFor(10);  // far past the default time-out
  EXPECT_TRUE(LoadingLayer::isShowing());
  ASSERT_TRUE(sdk->fireLoginFailed("cancelled"));
  EXPECT_FALSE(LoadingLayer::isShowing());
  EXPECT_EQ(lastTo("/sessions"), nullptr);
  pressEnterGame();
  EXPECT_EQ(sdk->ops().back(), "Login");
}

TEST_F(ChannelLoginTest, SessionRequestGoesToTheChosenServerSignedOnlyWithAnEarlierToken) {
  for (bool earlierToken : {false, true}) {
    SCOPED_TRACE(earlierToken);
    if (earlierToken) {
      LoadingLayer::close();  // the first attempt ended (say, with a server error)
      PlayerRecord::GetSingletonPtr()->setID("p1");
      PlayerRecord::GetSingletonPtr()->setToken("old-session-token");
    }
    if (!screen) openWithServers();
    pressEnterGame();
    ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
    EXPECT_EQ(client->getServerURL(), "http://game2.test");
    EXPECT_EQ(ListenerImpl::getUserID(), "sdk-user-7");
    const auto* sent = lastTo("/sessions");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->url, "http://game2.test/sessions");
    for (const char* field : {"userId=sdk-user-7", "channel=chan-3", "token=sdk-token", "productCode=prod-9", "udid=",
                              "source="})
      EXPECT_NE(sent->body.find(field), std::string::npos) << field;
    EXPECT_EQ(hasHeader(*sent, "sign"), earlierToken);
  }
}

TEST_F(ChannelLoginTest, SessionReplyAsksForTheNineListsAndTheSeventhCountedReplyEntersTheGame) {
  struct Case {
    int award;
    sceneState_t first;
  };
  for (const Case c : {Case{0, SS_Main}, Case{1, SS_DailyReward}}) {
    SCOPED_TRACE(c.award);
    openWithServers();
    pressEnterGame();
    ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
    const size_t before = http.requests().size();
    sessionReply(2, c.award);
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
    harness->log().clear();
    MessageCenter::getInstance()->pushMessage(msgkey::kStoreList, nullptr);
    EXPECT_EQ(screen->getAwaitedReplies(), 0);
    EXPECT_TRUE(harness->log().hasLine("ShareLayerManager::setHeroInfo()  start ...")) << "the hero overlays are filled";
    EXPECT_FALSE(LoadingLayer::isShowing());
    EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), c.first);
    EXPECT_EQ(sdk->ops().back(), "SetExtRoleData");
    harness->runFrames(3);
    EXPECT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), c.first);
    screen = nullptr;
  }
}

TEST_F(ChannelLoginTest, NewPlayerGoesToRoleCreationAndTheCountDownNeverCompletesThere) {
  struct Case {
    int step, layerType;
  };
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
    for (int key : {110, 111, 112, 113, 152, 160, 161}) MessageCenter::getInstance()->pushMessage(key, nullptr);
    EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_CreateRole);
    screen = nullptr;
  }
}

TEST_F(ChannelLoginTest, LateSdkResultAfterTheScreenLeftIsDropped) {
  openWithServers();
  pressEnterGame();
  SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Main, false);
  harness->runFrames(3);
  const size_t before = http.requests().size();
  ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
  EXPECT_EQ(http.requests().size(), before);
}

TEST_F(ChannelLoginTest, SdkLogoutPublishesTheLogoutKeyAndClearsTheLoggedInFlag) {
  openWithServers();
  pressEnterGame();
  ASSERT_TRUE(sdk->fireLoginSuccess(kUser));
  sessionReply(2);
  ASSERT_TRUE(client->isLogin());
  tests::KeyRecorder logouts({msgkey::kLogout});
  ASSERT_TRUE(sdk->fireLogout());
  EXPECT_EQ(logouts.count(), 1);
  EXPECT_FALSE(client->isLogin());
}

}  // namespace
