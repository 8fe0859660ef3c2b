/*
 * Gives each test a known start and leaves nothing behind: SetUp drops unflushed settings before
 * it fetches the client, and TearDown resets the game state, drops the settings again and clears
 * the account host. Tests name a player with logIn when they need one, and call deliver to run
 * whatever has been queued for the main thread.
 */
#pragma once
// A client with a scripted HTTP back end, a fresh writable folder and a fresh player record.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Common/GameReset.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/TempFolders.h"

namespace client_test {

constexpr const char* kAccountHost = "http://account.test";
constexpr const char* kGameServer = "http://game.test";

class ClientFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    Client::setAccountHost(kAccountHost);
    client = Client::getInstance();
  }
  void TearDown() override {
    GameReset::resetAll();
    engine::SettingsStore::discardUnflushed();
    Client::setAccountHost("");
  }

  void logIn(const std::string& id = "u1", const std::string& token = "tok123") {
    PlayerRecord::GetSingletonPtr()->setID(id);
    PlayerRecord::GetSingletonPtr()->setToken(token);
  }
  void deliver() { engine::MainThreadQueue::instance().drain(); }

  // Built in this order and destroyed in reverse, so the folders outlive the HTTP back end; both
  // exist before SetUp runs.
  tests::TempFolders folders;
  engine::testing::FakeHttp http;
  Client* client = nullptr;
};

}  // namespace client_test
