#pragma once
// A client with a scripted HTTP back end, a fresh writable folder and a fresh player record.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/GameReset.h"
#include "Game/Record/PlayerRecord.h"
#include "Net/Client.h"
#include "Net/DataContainer.h"
#include "Net/MessageCenter.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "tests/support/TempFolders.h"

namespace client_test {

constexpr const char* kAccountHost = "http://account.test";
constexpr const char* kGameServer = "http://game.test";

// Records the keys published, in order, with their payloads.
class KeyLog {
 public:
  struct Entry {
    int key;
    void* payload;      // valid only while the key is being published
    std::string about;  // what `describe` said of the payload at that time
  };
  explicit KeyLog(const std::vector<int>& keys) {
    for (int k : keys) taps_.push_back(new Tap(this, k));
  }
  ~KeyLog() {
    for (Tap* t : taps_) {
      MessageCenter::getInstance()->removeAllObservers(t);
      t->release();
    }
  }
  std::vector<int> keys() const {
    std::vector<int> out;
    for (const Entry& e : entries) out.push_back(e.key);
    return out;
  }
  std::vector<Entry> entries;
  // Called with each payload while it is still alive.
  std::function<std::string(void*)> describe;

 private:
  class Tap : public engine::Ref {
   public:
    Tap(KeyLog* log, int key) : log_(log), key_(key) {
      MessageCenter::getInstance()->addObserver(this, key, &Tap::onKey);
    }
    void onKey(void* payload) {
      log_->entries.push_back({key_, payload, log_->describe && payload ? log_->describe(payload) : std::string()});
    }

   private:
    KeyLog* log_;
    int key_;
  };
  std::vector<Tap*> taps_;
};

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

  tests::TempFolders folders;
  engine::testing::FakeHttp http;
  Client* client = nullptr;
};

}  // namespace client_test
