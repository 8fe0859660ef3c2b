#pragma once
// Role creation and the story on a director with the shipped resources (texts, layouts, tables, the
// opening fights) and a fresh writable folder, a scripted HTTP back end and channel SDK, and the Java
// side's main class. A new player named "Tester" is logged in on a local game server address.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Common/DBUtil.h"
#include "core/Common/GameReset.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "device/java/JavaSide.h"
#include "device/sdk/GameProxy.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LoadingLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/StoryLayer.h"
#include "game/Layer/TalkLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_CreateRole.h"
#include "game/Scene/SC_Main.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"
#include "tests/support/TempFolders.h"

namespace story_test {

inline std::string envelope(int id, const google::protobuf::Message& reply) {
  game::m_message m;
  m.set_id(id);
  m.set_data(reply.SerializeAsString());
  return m.SerializeAsString();
}

// Finds the first node of a type in the running scene (depth first).
template <typename T>
T* findNode(engine::Node* root) {
  if (!root) return nullptr;
  if (auto* hit = dynamic_cast<T*>(root)) return hit;
  for (engine::Node* child : root->getChildren())
    if (T* hit = findNode<T>(child)) return hit;
  if (auto* widget = dynamic_cast<engine::Widget*>(root))
    if (T* hit = findNode<T>(widget->getRenderer())) return hit;
  return nullptr;
}

class StoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    const char* build = std::getenv("ZYN_BINARY_DIR");
    if (!build) build = ZYN_TEST_BUILD_DIR;
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    ASSERT_TRUE(engine::FileUtils::instance().isFileExist("res/CH_string.res")) << "resources not built";
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    CDataManager::Create();
    auto owned = std::make_unique<device::ScriptedChannelSdk>();
    sdk = owned.get();
    previousSdk = GameProxy::install(std::move(owned));
    device::JavaSide::instance().reset();
    device::JavaSide::instance().registerMainClass("device-1");
    StoryLayer::m_index = 0;
    GuideLayer::m_current_index = 0;
    SC_Main::Reset();

    Client::getInstance()->setServerURL("http://game.test");
    game::m_sessions_create session;
    session.set_id("p1");
    session.set_name("");
    session.set_newbie_step(0);
    session.set_token("session-token");
    PlayerRecord::GetSingletonPtr()->setSessionData(session);
  }

  void TearDown() override {
    GameReset::resetAll();
    harness.reset();
    device::JavaSide::instance().reset();
    GameProxy::install(std::move(previousSdk));
    engine::SettingsStore::discardUnflushed();
    StoryLayer::m_index = 0;
    GuideLayer::m_current_index = 0;
  }

  // Enters role creation as the login does for a player at that newbie step.
  SC_CreateRole* enterRoleCreation(int layerType) {
    SC_CreateRole::getInstance()->setLayerType(layerType);
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_CreateRole, false);
    harness->runFrames(3);
    return dynamic_cast<SC_CreateRole*>(harness->runningScene());
  }

  std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

  TalkLayer* talk() { return findNode<TalkLayer>(harness->runningScene()); }
  std::string talkText() {
    TalkLayer* t = talk();
    return t ? t->getTextLabel()->getStringValue() : std::string();
  }
  // Waits out the dialogue box's lock and taps it: the next line, or the dialogue's end.
  ::testing::AssertionResult nextLine() {
    if (!talk()) return ::testing::AssertionFailure() << "no dialogue box";
    harness->runFor(TalkLayer::kFirstLock);
    return driver.tap("talk_box");
  }
  // Reads a whole dialogue, checking its texts in order.
  void readDialogue(const std::vector<const char*>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
      SCOPED_TRACE(keys[i]);
      ASSERT_EQ(talkText(), text(keys[i]));
      ASSERT_TRUE(nextLine());
    }
  }

  // The requests to a path (query cut), and answering the oldest unanswered one.
  std::vector<engine::testing::FakeHttp::Request> sent(const std::string& path) const {
    std::vector<engine::testing::FakeHttp::Request> out;
    for (const auto& r : http.requests()) {
      std::string url = r.url.substr(r.url.find('/', r.url.find("//") + 2));
      if (url.substr(0, url.find('?')) == path) out.push_back(r);
    }
    return out;
  }
  ::testing::AssertionResult answer(const std::string& path, int replyId, const google::protobuf::Message& reply) {
    for (const auto& r : sent(path))
      if (!r.answered) {
        http.respond(r.id, 200, envelope(replyId, reply));
        harness->runFrames(1);
        return ::testing::AssertionSuccess();
      }
    return ::testing::AssertionFailure() << "no request to " << path << " waits";
  }

  tests::TempFolders folders;
  std::unique_ptr<engine::testing::Harness> harness = std::make_unique<engine::testing::Harness>();
  engine::testing::FakeHttp http;
  engine::testing::WidgetDriver driver{*harness};
  device::ScriptedChannelSdk* sdk = nullptr;
  std::unique_ptr<device::ChannelSdk> previousSdk;
};

}  // namespace story_test
