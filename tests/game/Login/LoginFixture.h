/*
 * Brings up the login scene for a test and stands in for the account host that it talks to. SetUp
 * has to place layouts, picture sizes, channel SDK and host address before open() builds the
 * scene, because the test body starts from there. Requests that the screen sends stay in the fake
 * HTTP object until answer() wraps a reply and runs a frame, so a test decides when the screen
 * learns of a result. TearDown undoes the global state in a fixed order.
 */
#pragma once
// The login screen on a director with a scripted HTTP back end and a scripted channel SDK, the
// login layouts written into a fresh resource folder and the sizes of their pictures known.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Common/GameReset.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/DBUtil.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/RegisterLayer.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/handbook_record.h"
#include "game/SLayer/MessageBoxLayer.h"
#include "game/Scene/SC_Login.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/ListenerImpl.h"
#include "core/Net/MessageCenter.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/PictureManifest.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/TempFolders.h"

namespace login_test {

constexpr const char* kAccountHost = "http://account.test";

// The reply is serialised first and carried as bytes inside the outer message, next to its id. The
// tests use 101 for the server list, 102 for registration, 100 for verification and 103 for a
// password change.
inline std::string envelope(int id, const google::protobuf::Message& reply) {
  game::m_message m;
  m.set_id(id);
  m.set_data(reply.SerializeAsString());
  return m.SerializeAsString();
}

class LoginFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    // The variable must name the root of the source tree, where the layouts lie. The check comes
    // before the loop because a std::string cannot be built from a null pointer.
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    for (const char* name : {"LoginMain", "LoginChooseSever", "LoginAccount", "LoginCreateNewAccount",
                             "LoginModifyPassword", "MessageBox"})
      folders.writeResource(std::string("res/CH_") + name + ".json.ljs",
                            tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/" + name + ".json"));
    for (const char* pic : {"DL11.png", "DL12.png", "Gy124.png", "Gy128.png"})
      engine::PictureManifest::instance().add(pic, engine::Size(40, 40));
    engine::PictureManifest::instance().add("DL20.png", engine::Size(240, 64));
    engine::PictureManifest::instance().add("DL19.png", engine::Size(300, 60));
    engine::PictureManifest::instance().add("DL26.png", engine::Size(640, 200));
    engine::PictureManifest::instance().add("Gy116.png", engine::Size(500, 300));
    auto owned = std::make_unique<device::ScriptedChannelSdk>();
    // The plain pointer is taken before the move, since owned is empty afterwards. GameProxy then
    // holds the scripted SDK, and install() hands back the one it replaces, which TearDown
    // returns.
    sdk = owned.get();
    previousSdk = GameProxy::install(std::move(owned));
    Client::setAccountHost(kAccountHost);
    client = Client::getInstance();
  }

  // The game state goes first, while the harness still exists, and the SDK is exchanged last. The
  // sdk pointer must not be used after that exchange.
  void TearDown() override {
    GameReset::resetAll();
    harness.reset();
    GameProxy::install(std::move(previousSdk));
    engine::SettingsStore::discardUnflushed();
    Client::setAccountHost("");
  }

  // Runs the login screen as the first screen.
  void open() {
    SC_Login* scene = SC_Login::create();
    SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_Login, scene, false);
    harness->runFrames(1);
    screen = scene->getRegisterLayer();
    ASSERT_NE(screen, nullptr);
  }

  // The busy overlay of the screen's entry closes by its own time-out.
  void waitOutBusyOverlay() {
    harness->runFor(LoadingLayer::kDefaultTimeout + 0.5);
    ASSERT_FALSE(LoadingLayer::isShowing());
  }

  // Answers the oldest unanswered request for the path with an envelope.
  bool answer(const std::string& path, int id, const google::protobuf::Message& reply) {
    // The second condition keeps a short path from taking a longer one's request: "/accounts"
    // skips a URL with "/accounts/verify". The function returns straight after responding, so the
    // loop does not go on over a list that the response may have changed.
    for (const auto& r : http.pending())
      if (r.url.find(path) != std::string::npos && r.url.find(path + "/") == std::string::npos) {
        http.respond(r.id, 200, envelope(id, reply));
        harness->runFrames(1);
        return true;
      }
    return false;
  }

  // Later matches overwrite earlier ones, so the newest request wins; null means none was sent.
  // The match is looser than in answer(): "/accounts" also finds "/accounts/verify".
  const engine::testing::FakeHttp::Request* lastTo(const std::string& path) const {
    const engine::testing::FakeHttp::Request* found = nullptr;
    for (const auto& r : http.requests())
      if (r.url.find(path) != std::string::npos) found = &r;
    return found;
  }

  engine::Widget* widget(RegisterLayer::SubLayer layer, const std::string& name) const {
    return screen->getSubLayer(layer)->GetUIWidget(name);
  }

  // An empty string stands both for no box and for a hidden one.
  std::string shownMessage() const {
    MessageBoxLayer* box = MessageBoxLayer::peekInstance();
    return box && box->isVisible() ? box->GetMessageString() : std::string();
  }

  // Ids and names count from 1 while list positions count from 0, so servers(3) holds S3 at index
  // 2. S1 alone gets power 100, which the badge check relies on.
  static game::m_servers servers(int count) {
    game::m_servers r;
    r.set_version("1.0.3");
    for (int i = 1; i <= count; ++i) {
      game::m_server* s = r.add_servers();
      s->set_id(std::to_string(i));
      s->set_url("http://game" + std::to_string(i) + ".test");
      s->set_power(i == 1 ? 100 : 1);
      s->set_name("S" + std::to_string(i));
    }
    return r;
  }

  tests::TempFolders folders;
  // Held by pointer so that TearDown can destroy it ahead of the other members. It must stay
  // declared before driver, whose initialiser dereferences it.
  std::unique_ptr<engine::testing::Harness> harness = std::make_unique<engine::testing::Harness>(640.f, 960.f);
  engine::testing::FakeHttp http;
  engine::testing::WidgetDriver driver{*harness};
  std::unique_ptr<device::ChannelSdk> previousSdk;
  device::ScriptedChannelSdk* sdk = nullptr;
  Client* client = nullptr;
  RegisterLayer* screen = nullptr;
};

}  // namespace login_test
