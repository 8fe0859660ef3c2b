#pragma once
// A zyn-server on 127.0.0.1 with its world in a temporary file, and a player who signs in over
// HTTP and sends signed requests as the game does (token, "sign" over the next counter, session
// cookie). Replies come back as the envelope's id with its decoded message or error code; the
// world can be read and changed directly to set up a case, and the server restarted on its file.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "tests/support/TempFolders.h"
#include "tools/server/Battles.h"
#include "tools/server/Clock.h"
#include "tools/server/Holdings.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Player.h"
#include "tools/server/Seeds.h"
#include "tools/server/Signature.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace server_test {

struct Reply {
  int id = 0;
  std::string data;
  std::vector<game::Gift> presents;
  int status = 0;  // HTTP status; 0 when the request failed
  // The error code of an error reply (9999), 0 otherwise.
  int error() const {
    if (id != 9999) return 0;
    game::m_error e;
    return e.ParseFromString(data) ? e.error_code() : -1;
  }
  template <class M>
  M as() const {
    M m;
    EXPECT_TRUE(m.ParseFromString(data)) << "reply " << id << " does not decode as " << m.GetTypeName();
    return m;
  }
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// One request that the server must refuse with an error reply of that code.
struct Refusal {
  const char* name;
  std::string path;
  Fields form;
  int code;
};

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { startServer(); }
  void TearDown() override {
    if (server) server->stop();
  }

  void startServer() {
    zyn_server::LocalServer::Options o;
    o.dbPath = dirs.writable() + "world.db";
    o.seedPlayers = seedPlayers;
    server = std::make_unique<zyn_server::LocalServer>(o);
    ASSERT_TRUE(server->start()) << server->lastError();
    if (clockAt > 0) server->clock()->set(clockAt);
    http = std::make_unique<httplib::Client>("127.0.0.1", server->port());
  }
  // Stops the server and starts a new one on the same world file; the player signs in again.
  void restart() {
    server->stop();
    server.reset();
    startServer();
    if (!userId.empty()) signIn(userId);
  }
  void setClock(int64_t at) {
    clockAt = at;
    server->clock()->set(at);
  }
  // The server's clock runs on in real time from where setClock() put it. kRealSeconds bounds the
  // real time a test takes from one setClock() to the last reply it reads before the next one, with
  // room for the sanitizers and a loaded machine running the suite in parallel.
  static constexpr int64_t kRealSeconds = 30;
  // A count-down the server started after the last setClock() and that a reply shows now: it has
  // lost the real seconds since it started and no more.
  static void expectCountdown(int64_t shown, int64_t full) {
    EXPECT_LE(shown, full) << "the count-down started at " << full;
    EXPECT_GE(shown, full - kRealSeconds) << "more than " << kRealSeconds << " real seconds gone";
  }
  // A count-down started before the last setClock(), shown as `expected` by a clock standing still:
  // the real seconds passed before and after that setClock() move it either way.
  static void expectCountdownAcrossSetClock(int64_t shown, int64_t expected) {
    EXPECT_LE(shown, expected + kRealSeconds);
    EXPECT_GE(shown, expected - kRealSeconds);
  }

  // The login road's session request with a token of the channel's login; afterwards requests are
  // signed as this player. A player new to the world gets the starter kit first.
  game::m_sessions_create signIn(const std::string& user) {
    userId = user;
    beat = 0;
    if (server->playerIdOf(user).empty()) {
      server->world()->write([&](zyn_server::Transaction& tx) {
        zyn_server::Player p = tx.create(user);
        zyn_server::Seeds::starterKit(tx, p);
        p.profile.set_newbie_step(16);
        p.setValue("login.day", server->world()->clock().today());  // today's login gold is had
        tx.save(p);
      });
    }
    httplib::Params form{{"userId", user}, {"channel", "local"}, {"token", server->channelLogin(user)},
                         {"productCode", "zyn"}, {"udid", "test"}, {"source", "quelmora"}};
    auto res = http->Post("/sessions", form);
    EXPECT_TRUE(res && res->status == 200);
    game::m_sessions_create s;
    if (!res) return s;
    game::m_message env;
    EXPECT_TRUE(env.ParseFromString(res->body));
    EXPECT_EQ(env.id(), 104);
    EXPECT_TRUE(s.ParseFromString(env.data()));
    playerId = s.id();
    token = s.token();
    const std::string cookie = res->get_header_value("Set-Cookie");
    session = cookie.substr(0, cookie.find(';'));
    return s;
  }

  Reply get(const std::string& path) { return send("GET", path, {}); }
  Reply post(const std::string& path, const Fields& fields) { return send("POST", path, fields); }

  Reply send(const std::string& method, const std::string& path, const Fields& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
      if (!body.empty()) body += "&";
      // Names go out as the game writes them ("[]" suffixes kept), values percent-encoded.
      body += k + "=" + httplib::detail::encode_query_param(v);
    }
    const std::string sign = zyn_server::expectedSign(method, path, playerId, ++beat, token);
    httplib::Headers h{{"token", token}, {"sign", sign}, {"ver", "1.0.3"}, {"Cookie", session}};
    auto res = method == "GET" ? http->Get(path + (body.empty() ? "" : "?" + body), h)
                               : http->Post(path, h, body, "application/x-www-form-urlencoded");
    Reply r;
    if (!res) return r;
    r.status = res->status;
    game::m_message env;
    EXPECT_TRUE(env.ParseFromString(res->body)) << method << " " << path;
    r.id = env.id();
    r.data = env.data();
    r.presents.assign(env.presents().begin(), env.presents().end());
    return r;
  }

  // Posts each request and expects its error reply.
  void expectRefused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
      SCOPED_TRACE(c.name);
      const Reply r = post(c.path, c.form);
      EXPECT_EQ(r.id, 9999);
      EXPECT_EQ(r.error(), c.code);
    }
  }

  // Reads the player, lets the case change it, writes it back.
  void edit(const std::function<void(zyn_server::Player&)>& change) {
    server->world()->write([&](zyn_server::Transaction& tx) {
      zyn_server::Player p;
      ASSERT_TRUE(tx.load(playerId, p));
      change(p);
      tx.save(p);
    });
  }
  // Gives the signed-in player a reward as the server would.
  void give(int type, int num) {
    server->world()->write([&](zyn_server::Transaction& tx) {
      zyn_server::Player p;
      ASSERT_TRUE(tx.load(playerId, p));
      zyn_server::Holdings::give(tx, p, type, num);
      tx.save(p);
    });
  }
  // Makes the signed-in player's heroes far stronger than any opponent, so that fights are won.
  void champion() {
    edit([](zyn_server::Player& p) {
      for (auto& c : *p.cards.mutable_cards()) {
        c.set_attack(100000);
        c.set_blood(1000000);
      }
    });
  }
  // The simulator's rows of the shipped tables, for checking reports.
  static zyn_server::SimTables shippedTables() {
    zyn_server::StaticTables shipped;
    std::string error;
    EXPECT_TRUE(shipped.load(std::string(std::getenv("ZYN_SOURCE_DIR")) + "/res-src", error)) << error;
    return zyn_server::Battles::tablesOf(shipped);
  }
  zyn_server::Player me() {
    zyn_server::Player p;
    server->world()->write([&](zyn_server::Transaction& tx) { EXPECT_TRUE(tx.load(playerId, p)); });
    return p;
  }

  tests::TempFolders dirs;
  std::unique_ptr<zyn_server::LocalServer> server;
  std::unique_ptr<httplib::Client> http;
  std::string userId, playerId, token, session;
  int beat = 0;
  int64_t clockAt = 0;
  bool seedPlayers = false;  // a world of only the case's own players
};

}  // namespace server_test
