/*
 * Gives market tests a logged-in player and a way to play the server. A screen sends its requests
 * through Client into http; sent() finds them by path, and answer() picks the first waiting one
 * that the reply id fits, wraps the message with envelope() and runs a frame so the client takes
 * it in. A request must therefore have gone out before it can be answered. TearDown resets the
 * game's singletons while the harness still exists and destroys the harness after that.
 */
#pragma once
// The market on a director with the shipped resources (texts, layouts, tables), a scripted HTTP back
// end standing in for the game server, and a logged-in player with gold. The store and gift-pack
// offers arrive as the login brings them: answers to the list requests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Common/GameReset.h"
#include "core/Common/StringManager.h"
#include "core/Net/Client.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "device/sdk/GameProxy.h"
#include "device/sdk/ScriptedChannelSdk.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/Widget.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/SC_ShiJing.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"
#include "tests/support/TempFolders.h"

namespace market_test {

// Protobuf bytes do not tell their own type, so the id travels beside them and says how to read
// the data.
inline std::string envelope(int id, const google::protobuf::Message& reply) {
  game::m_message m;
  m.set_id(id);
  m.set_data(reply.SerializeAsString());
  return m.SerializeAsString();
}

class MarketFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    // The environment variable wins over the path compiled in.
    const char* build = std::getenv("ZYN_BINARY_DIR");
    if (!build) build = ZYN_TEST_BUILD_DIR;
    engine::FileUtils::instance().setResourceRoot(std::string(build) + "/");
    // A failed ASSERT here ends SetUp, and the test body is then skipped, but TearDown still runs.
    ASSERT_TRUE(engine::FileUtils::instance().isFileExist("res/CH_string.res")) << "resources not built";
    StringManager::GetSingletonPtr()->Read("res/CH_string.res");
    CDataManager::Create();
    auto owned = std::make_unique<device::ScriptedChannelSdk>();
    // Passes ownership of the scripted SDK in and keeps the former one, which TearDown puts back.
    previousSdk = GameProxy::install(std::move(owned));
    // Matches the session's newbie step below, so no guide lies over the market and takes its
    // taps.
    GuideLayer::m_current_index = GuideLayer::kTutorialOver;

    Client::getInstance()->setServerURL("http://game.test");
    game::m_sessions_create session;
    session.set_id("p1");
    session.set_name("Tester");
    session.set_newbie_step(GuideLayer::kTutorialOver);
    session.set_token("session-token");
    PlayerRecord::GetSingletonPtr()->setSessionData(session);
    // Comes after the session data, so the 1000 gold stands whatever the session wrote.
    PlayerRecord::GetSingletonPtr()->setGoldNum(1000);
  }

  void TearDown() override {
    GameReset::resetAll();
    harness.reset();
    GameProxy::install(std::move(previousSdk));
    engine::SettingsStore::discardUnflushed();
    GuideLayer::m_current_index = 0;
  }

  // The offers the login receives: {item id, list price, charged price, reduction code}.
  void offers(const std::vector<std::vector<int>>& store, const std::vector<std::vector<int>>& packs) {
    // Rows are read by position, so each needs four values.
    game::m_stores_index s;
    for (const auto& o : store) {
      game::Item* item = s.add_items();
      item->set_gift_type(o[0]);
      item->set_price(o[1]);
      item->set_discount(o[2]);
      item->set_off(o[3]);
    }
    game::m_packages_index p;
    for (const auto& o : packs) {
      game::Item* item = p.add_items();
      item->set_gift_type(o[0]);
      item->set_price(o[1]);
      item->set_discount(o[2]);
      item->set_off(o[3]);
    }
    // Both lists have to be asked for first: answer() fails when no request waits.
    Client::getInstance()->request_get_item_to_buy_list();
    Client::getInstance()->request_get_package_bag_list();
    harness->runFrames(1);
    EXPECT_TRUE(answer("/stores", 1602, s));
    EXPECT_TRUE(answer("/packages", 1603, p));
  }

  // Opens the market on a tab, as another screen does, and answers the recharge list.
  SC_ShiJing* enter(E_ShiJing_State tab = SC_ShiJing::kStateXunFang) {
    SC_ShiJing* screen = SC_ShiJing::create();
    // The tab is chosen before the scene change, so the screen already opens on it.
    screen->setTabIndex(tab);
    SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_ShiJing, screen, false);
    harness->runFrames(3);
    game::m_recharges_index recharges;
    recharges.set_total(0);
    // The result is dropped on purpose of the return value: a screen that asked for no recharge
    // list is returned all the same.
    answer("/recharges", 1605, recharges);
    return dynamic_cast<SC_ShiJing*>(harness->runningScene());
  }

  // The recruit state as the server sends it.
  ::testing::AssertionResult recruitState(int used, int s1, int s2, int s3) {
    game::m_explorations_index state;
    state.set_exploration_1_count(used);
    state.set_exploration_1_seconds(s1);
    state.set_exploration_2_seconds(s2);
    state.set_exploration_3_seconds(s3);
    return answer("/explorations", 902, state);
  }

  std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

  // Requests to a path (query cut), by method (0 get, 1 post).
  std::vector<engine::testing::FakeHttp::Request> sent(const std::string& path, int method = -1) const {
    // Returns copies, so their answered flags show the moment of the call and do not change later.
    std::vector<engine::testing::FakeHttp::Request> out;
    for (const auto& r : http.requests()) {
      // Skips the scheme and host, then the query is cut: "/stores?a=1" compares as "/stores". The
      // match is exact, so "/props" does not find "/props/6014".
      std::string url = r.url.substr(r.url.find('/', r.url.find("//") + 2));
      if (url.substr(0, url.find('?')) == path && (method < 0 || r.method == method)) out.push_back(r);
    }
    return out;
  }
  ::testing::AssertionResult answer(const std::string& path, int replyId, const google::protobuf::Message& reply) {
    // The request the reply answers: a draw's reply goes to the draw, not to the state asked for
    // on the same path.
    for (const auto& r : sent(path)) {
      if (r.answered) continue;
      // An empty list means the client names no replies for this path, and then any id is
      // accepted.
      const std::vector<int> answers = Client::repliesAnswering(r.method, path);
      if (!answers.empty() && std::find(answers.begin(), answers.end(), replyId) == answers.end()) continue;
      {
        // Answers one request per call, in the order sent; two waiting requests need two calls.
        http.respond(r.id, 200, envelope(replyId, reply));
        harness->runFrames(1);
        return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "no request to " << path << " waits";
  }
  // The added separators force a match on a whole field: "prop_type=607" is not found in
  // "prop_type=6071".
  static bool hasField(const std::string& body, const std::string& field) {
    return ("&" + body + "&").find("&" + field + "&") != std::string::npos;
  }

  // Compares complete texts; a part of a longer label does not count.
  bool shows(const std::string& s) const {
    const std::vector<std::string> texts = driver.visibleTexts();
    return std::find(texts.begin(), texts.end(), s) != texts.end();
  }
  // A widget inside a hidden parent is not visible, so the walk goes up until a parent is no
  // widget. The last line tells a shown widget from one that was not found.
  bool visible(const char* name) const {
    for (engine::Widget* w = driver.find(name); w; w = dynamic_cast<engine::Widget*>(w->getParent()))
      if (!w->isVisible()) return false;
    return driver.find(name) != nullptr;
  }
  // Searches below one parent, for names that repeat, such as the buttons in list rows.
  engine::Widget* in(const std::string& parent, const char* child) const {
    engine::Widget* p = driver.find(parent);
    return p ? engine::Widget::findWidget(p, child) : nullptr;
  }

  tests::TempFolders folders;
  std::unique_ptr<engine::testing::Harness> harness = std::make_unique<engine::testing::Harness>();
  engine::testing::FakeHttp http;
  // Bound to the harness made above, so it must not be used once TearDown has reset that pointer.
  engine::testing::WidgetDriver driver{*harness};
  std::unique_ptr<device::ChannelSdk> previousSdk;
};

}  // namespace market_test
