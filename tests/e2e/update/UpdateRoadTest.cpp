// The first screen against zyn-server's content host over loopback, with the package the build makes
// from res-src/update: a first run downloads, checks and unpacks it and moves on to the login
// screen; the next run finds the same version and downloads nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/Common/GameReset.h"
#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/gift_bag_data.h"
#include "core/Record/item_to_buy_data.h"
#include "core/Record/pskill_data.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "game/Scene/SCUpdateResource.h"
#include "game/Scene/SceneMgr.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolders.h"
#include "tools/server/ContentHost.h"
#include "tools/server/LocalServer.h"

namespace {

class UpdateRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    // The shipped resources of the build (string table, pictures, sheets).
    engine::FileUtils::instance().setResourceRoot(std::getenv("ZYN_BINARY_DIR"));
    ASSERT_TRUE(server.start());
    SCUpdateResource::setContentHost(server.baseUrl() + "/content");
    published = tests::TempFolders::readFile(server.content()->folder() + "/ver_1.0.2");
    ASSERT_FALSE(published.empty());
  }
  void TearDown() override {
    GameReset::resetAll();
    SCUpdateResource::setContentHost("");
    engine::SettingsStore::discardUnflushed();
  }
  // One run of the first screen until it has asked for the login screen.
  void runFirstScreen() {
    engine::testing::Harness harness;
    SCUpdateResource* screen = SCUpdateResource::create();
    engine::Director::getInstance()->runWithScene(screen);
    // The switch to the login screen creates the scene manager.
    ASSERT_TRUE(tests::pumpUntil(
        harness, [] { return SceneMgr::peekInstance(); }, 30));
    EXPECT_EQ(screen->getTitleLabel()->getString(), StringManager::GetSingletonPtr()->GetString("A872"));
    EXPECT_STRNE(StringManager::GetSingletonPtr()->GetString("A872"), "A872");  // the shipped table was read
    // Found first through the search paths: the package's files.
    engine::FileUtils& files = engine::FileUtils::instance();
    EXPECT_EQ(files.fullPathForFilename("update_info.lua"), tmpdir() + "res/script/update_info.lua");
    EXPECT_EQ(files.fullPathForFilename("res/update_notes.txt"), tmpdir() + "res/update_notes.txt");
    tests::pumpUntil(
        harness, [] { return !SceneMgr::GetSingletonPtr()->isReplacePending(); }, 5);
    engine::SettingsStore::purge();  // what the next run reads
  }
  std::string tmpdir() const { return folders.writable() + "tmpdir/"; }

  tests::TempFolders folders;
  zyn_server::LocalServer server;
  std::string published;
};

TEST_F(UpdateRoadTest, FirstRunUpdatesAndTheNextFindsNothingNew) {
  runFirstScreen();
  EXPECT_EQ(server.content()->served("res_1.0.2.zip"), 1);
  EXPECT_EQ(server.content()->served("ver_1.0.2.sha256"), 1);
  EXPECT_TRUE(engine::FileUtils::instance().isFileExist(tmpdir() + "res/script/update_info.lua"));
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(tmpdir() + "game_update_package.zip"));
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("current_config_version"), published);
  EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("downloaded_config_version"), "");

  // Second run: same version text, no download; the unpacked files keep overriding the shipped ones.
  SceneMgr::destroyInstance();
  engine::FileUtils::instance().setResourceRoot(std::getenv("ZYN_BINARY_DIR"));
  runFirstScreen();
  EXPECT_EQ(server.content()->served("ver_1.0.2"), 2);
  EXPECT_EQ(server.content()->served("res_1.0.2.zip"), 1);
}

}  // namespace
