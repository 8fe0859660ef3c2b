// The login screen against zyn-server over loopback with the real HTTP back end: the server list,
// registration and verification through the account layers, then the channel login, the session
// and the lists, ending on role creation for the server's new player.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <memory>
#include <ostream>

#include "core/Common/DBUtil.h"
#include "core/Common/GameReset.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/MD5.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/RegisterLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/handbook_record.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "game/SLayer/MessageBoxLayer.h"
#include "game/Layer/StoryLayer.h"
#include "game/Scene/SC_CreateRole.h"
#include "game/Scene/SC_Login.h"
#include "game/Scene/SceneMgr.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/ListenerImpl.h"
#include "protobuf/login.pb.h"
#include "core/Net/MessageCenter.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "tests/support/LogSecretsCheck.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolders.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Player.h"
#include "tools/server/PushServer.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace {

class LoginScreenRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    const char* build = std::getenv("ZYN_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    ASSERT_TRUE(engine::FileUtils::instance().isFileExist("res/CH_LoginMain.json.ljs")) << "resources not built";
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    // What the first screen creates when it leaves.
    CDataManager::Create();
    GameEnable::Create();
    pskill_data::create();
    gift_bag_data::create();
    item_to_buy_data::create();
    ASSERT_TRUE(server.start());
    Client::setAccountHost(server.baseUrl());
    auto owned = std::make_unique<device::ScriptedChannelSdk>();
    sdk = owned.get();
    previousSdk = GameProxy::install(std::move(owned));
  }
  void TearDown() override {
    GameReset::resetAll();
    harness.reset();
    GameProxy::install(std::move(previousSdk));
    server.stop();
    Client::setAccountHost("");
    engine::SettingsStore::discardUnflushed();
  }

  // Frames until the condition holds (the replies come from real sockets).
  bool until(const std::function<bool()>& done) { return tests::pumpUntil(*harness, done); }
  engine::Widget* widget(RegisterLayer::SubLayer layer, const char* name) const {
    return screen->getSubLayer(layer)->GetUIWidget(name);
  }
  bool messageIs(const char* key) const {
    MessageBoxLayer* box = MessageBoxLayer::peekInstance();
    return box && box->isVisible() && box->GetMessageString() == StringManager::GetSingletonPtr()->GetString(key);
  }

  tests::TempFolders folders;
  zyn_server::LocalServer server;
  std::unique_ptr<engine::testing::Harness> harness = std::make_unique<engine::testing::Harness>(640.f, 960.f);
  engine::testing::WidgetDriver driver{*harness};
  std::unique_ptr<device::ChannelSdk> previousSdk;
  device::ScriptedChannelSdk* sdk = nullptr;
  RegisterLayer* screen = nullptr;
};

TEST_F(LoginScreenRoad, RegisterVerifyThenEnterTheGameAsANewPlayer) {
  tests::LogSecretsCheck logs;
  logs.addSecret("secret77");
  logs.addSecret(MD5::hex("secret77"));
  logs.addSecret("sdk-token-e2e");

  SC_Login* login = SC_Login::create();
  SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_Login, login, false);
  harness->runFrames(1);
  screen = login->getRegisterLayer();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(until([&] { return screen->getChosenServer() != nullptr && !LoadingLayer::isShowing(); }));
  EXPECT_EQ(screen->getChosenServer()->name(), "Local");

  // Registration on the account host with the typed password, then verification with its digest.
  screen->HideOtherLayer(screen->getSubLayer(RegisterLayer::kNewAccount));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_account"), "hero@local"));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_password"), "secret77"));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("new_confirm"), "secret77"));
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kNewAccount, "btn_register")));
  ASSERT_TRUE(until([&] { return messageIs("A409"); }));
  EXPECT_EQ(Client::getInstance()->getAccountData(), (std::vector<std::string>{"hero@local", MD5::hex("secret77")}));
  MessageBoxLayer::HideMessageBox();

  screen->HideOtherLayer(screen->getSubLayer(RegisterLayer::kAccount));
  ASSERT_TRUE(driver.typeInto(screen->getEditBox("acc_password"), "secret77"));
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kAccount, "bnt_denglu")));
  ASSERT_TRUE(until([&] { return screen->getSubLayer(RegisterLayer::kMain)->isVisible(); }));
  EXPECT_FALSE(messageIs("A381"));

  // The channel login, the session on the listed server and the nine lists.
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kMain, "btn_enterGame")));
  ASSERT_EQ(sdk->ops().back(), "Login");
  const std::string channelToken = server.channelLogin("sdk-e2e");
  logs.addSecret(channelToken);
  ASSERT_TRUE(sdk->fireLoginSuccess(XMUser("sdk-e2e", "Name", channelToken, "local", "zyn", "sdk-e2e", "local"),
                                    "chushihaolmei"));
  ASSERT_TRUE(until([&] { return Client::getInstance()->isLogin(); }));
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  logs.addSecret(player->getToken());
  EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_CreateRole);
  EXPECT_EQ(SC_CreateRole::getInstance()->getLayerType(), 2);
  // A new player owns nothing yet: the lists arrive empty, the store list does not.
  ASSERT_TRUE(until([&] { return item_to_buy_data::instance()->get_num() > 0; }));
  EXPECT_EQ(player->GetHeroNum(), 0);
  ASSERT_TRUE(until([&] { return server.push()->registered(player->getID()) == 1; }));
  // The entered server is stored as the most recent one; the copies held in memory stay as loaded.
  EXPECT_NE(engine::SettingsStore::instance().getStringForKey("server1", "").find("Local"), std::string::npos);
  EXPECT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), SS_CreateRole);
  EXPECT_EQ(server.rejectedRequests(), 0);
}

}  // namespace

namespace {

// A login at each newbie stage the tutorial knows: the server gives back the stage it keeps, and the
// main city starts the tutorial at the step of that stage (the opening story's last dialogue at 2,
// step 33 shown forced at 10-12, no tutorial past it). The daily reward, when the day has one, is
// taken and closed by taps on the way.
struct Resume {
  int stage;
  int step;
};
void PrintTo(const Resume& r, std::ostream* out) { *out << "stage " << r.stage << " -> step " << r.step; }

class TutorialResumeRoad : public LoginScreenRoad, public ::testing::WithParamInterface<Resume> {};

TEST_P(TutorialResumeRoad, ALoginAtANewbieStageStartsTheTutorialAtItsStep) {
  const Resume c = GetParam();
  server.world()->write([&](zyn_server::Transaction& tx) {
    zyn_server::Player p;
    ASSERT_TRUE(tx.loadByUser("seed-tutorial", p));
    p.profile.set_newbie_step(c.stage);
    tx.save(p);
  });

  SC_Login* login = SC_Login::create();
  SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_Login, login, false);
  harness->runFrames(1);
  screen = login->getRegisterLayer();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(until([&] { return screen->getChosenServer() != nullptr && !LoadingLayer::isShowing(); }));
  ASSERT_TRUE(driver.tap(widget(RegisterLayer::kMain, "btn_enterGame")));
  const std::string channelToken = server.channelLogin("seed-tutorial");
  ASSERT_TRUE(sdk->fireLoginSuccess(
      XMUser("seed-tutorial", "Name", channelToken, "local", "zyn", "seed-tutorial", "local"), "chushihaolmei"));
  screen = nullptr;  // the login screen leaves

  auto running = [&] {
    auto* scene = dynamic_cast<SceneBase*>(harness->runningScene());
    return scene && !SceneMgr::GetSingletonPtr()->isReplacePending() ? scene->GetSceneState() : -1;
  };
  ASSERT_TRUE(until([&] { return running() == SS_DailyReward || running() == SS_Main; }));
  if (running() == SS_DailyReward) {
    ASSERT_TRUE(driver.tap("select0"));
    ASSERT_TRUE(until([&] {
      engine::Widget* close = driver.find("CloseButton");
      return close && close->isVisible() && close->isEnabled();
    }));
    ASSERT_TRUE(driver.tap("CloseButton"));
    ASSERT_TRUE(until([&] { return running() == SS_Main; }));
  }
  harness->runFrames(3);

  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getNewbie(), c.stage == 16 ? 17 : c.stage);
  EXPECT_EQ(GuideLayer::m_current_index, c.step);
  GuideLayer* guide = GuideLayer::peekInstance();
  if (c.stage == 2) {
    // The opening story's last dialogue runs over the city; its end offers step 0.
    ASSERT_NE(StoryLayer::peekInstance(), nullptr);
    EXPECT_EQ(StoryLayer::peekInstance()->getParent(), harness->runningScene());
    EXPECT_TRUE(guide == nullptr || !guide->isShowing());
  } else if (c.stage >= 10 && c.stage <= 12) {
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isShowing());
    EXPECT_TRUE(guide->isForced()) << "step 33 is shown whatever the current step";
    EXPECT_EQ(guide->getParent(), harness->runningScene());
  } else if (c.step == GuideLayer::kTutorialOver) {
    EXPECT_TRUE(guide == nullptr || !guide->isShowing());
  } else {
    // The city offers the step at once.
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isShowing());
    EXPECT_FALSE(guide->isForced());
  }
  EXPECT_EQ(server.rejectedRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, TutorialResumeRoad,
                         ::testing::Values(Resume{2, 0}, Resume{3, 5}, Resume{4, 8}, Resume{5, 12}, Resume{6, 17},
                                           Resume{7, 22}, Resume{8, 27}, Resume{9, 33}, Resume{10, 39},
                                           Resume{11, 39}, Resume{12, 44}, Resume{13, 47}, Resume{14, 53},
                                           Resume{15, 59}, Resume{16, 85}),
                         [](const ::testing::TestParamInfo<Resume>& resume) {
                           return "stage" + std::to_string(resume.param.stage);
                         });

}  // namespace
