// The one reset: every singleton goes, in the documented order, and the listeners run at their step.
#include "core/Common/GameReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/PlayerRecord.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempFolders.h"

namespace {

// Fixture that drives the static GameReset with real singletons and records what its listeners
// see. The listener ids and the notes in seen live here, so a listener must not outlast the test
// that added it.
class GameResetTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SettingsStore::discardUnflushed(); }
  void TearDown() override {
    // Listeners go before the reset below, which would otherwise run them again. They capture
    // this, so one left registered would write into a destroyed fixture during a later test.
    for (int id : ids) GameReset::removeListener(id);
    // After the first test this is a second reset with the singletons already gone, so resetAll
    // must cope with nothing left to drop.
    GameReset::resetAll();
    engine::SettingsStore::discardUnflushed();
  }
  // The name is captured by value because the caller's temporary string is gone by the time the
  // event fires.
  void listen(GameReset::Event event, const std::string& name) {
    ids.push_back(GameReset::addListener(event, [this, name] { seen.push_back(name); }));
  }

  tests::TempFolders folders;
  std::vector<int> ids;
  std::vector<std::string> seen;
};

TEST_F(GameResetTest, ResetAllDropsEverySingletonAndRunsTheStepsInOrder) {
  // The getters create their objects on demand. Without these calls the null checks at the end
  // would hold even if the reset dropped nothing.
  PlayerRecord::GetSingletonPtr();
  DataContainer::getInstance();
  StringManager::GetSingletonPtr();
  ResManager::GetSingletonPtr();
  PlayMusicMgr::GetSingletonPtr();
  CDataManager::Create();
  GameEnable::Create();
  Client::getInstance();
  MessageCenter::getInstance();
  // Each listener notes which of its neighbours are still there.
  ids.push_back(GameReset::addListener(GameReset::kTutorial, [this] {
    // peekInstance looks without creating. A creating getter here would bring a dropped object
    // back and always report it as kept.
    seen.push_back(std::string("tutorial, container ") + (DataContainer::peekInstance() ? "kept" : "gone"));
  }));
  ids.push_back(GameReset::addListener(GameReset::kScreens, [this] {
    seen.push_back(std::string("screens, paths ") + (ResManager::peekInstance() ? "kept" : "gone") +
                   ", record " + (PlayerRecord::peekInstance() ? "kept" : "gone"));
  }));
  ids.push_back(GameReset::addListener(GameReset::kLoginEnded, [this] {
    seen.push_back(std::string("login ended, tables ") + (CDataManager::Instance() ? "kept" : "gone"));
  }));
  ids.push_back(GameReset::addListener(GameReset::kTablesDropped, [this] {
    seen.push_back(std::string("tables dropped, client ") + (Client::peekInstance() ? "kept" : "gone"));
  }));

  GameReset::resetAll();

  // One comparison pins both the order of the events and what is alive at each: the path manager
  // is gone before the screens step, while the record outlives that step and the client outlives
  // the tables.
  EXPECT_EQ(seen, (std::vector<std::string>{"tutorial, container kept", "screens, paths gone, record kept",
                                            "login ended, tables kept", "tables dropped, client kept"}));
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
  EXPECT_EQ(DataContainer::peekInstance(), nullptr);
  EXPECT_EQ(StringManager::peekInstance(), nullptr);
  EXPECT_EQ(ResManager::peekInstance(), nullptr);
  EXPECT_EQ(PlayMusicMgr::peekInstance(), nullptr);
  EXPECT_EQ(CDataManager::Instance(), nullptr);
  EXPECT_EQ(GameEnable::Instance(), nullptr);
  EXPECT_EQ(Client::peekInstance(), nullptr);
  EXPECT_EQ(MessageCenter::peekInstance(), nullptr);
}

TEST_F(GameResetTest, EndLoginDropsTheRecordAloneAndRemovedListenersStaySilent) {
  PlayerRecord::GetSingletonPtr();
  DataContainer::getInstance();
  listen(GameReset::kLoginEnded, "first");
  // This id stays out of ids because the test removes it itself. It sits between two others, so
  // the removal must also leave its neighbours in their order.
  const int removed = GameReset::addListener(GameReset::kLoginEnded, [this] { seen.push_back("removed"); });
  listen(GameReset::kLoginEnded, "last");
  GameReset::removeListener(removed);

  GameReset::endLogin();
  GameReset::endLogin();  // no record: nothing runs

  // Two entries rather than four show that the second endLogin ran no listener.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
  EXPECT_NE(DataContainer::peekInstance(), nullptr);
}

}  // namespace
