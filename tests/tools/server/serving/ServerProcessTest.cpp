// zyn-server as its own process: the command line, a malformed form, and a kill with SIGKILL in the
// middle of requests, after which the server restarts on its world file with every change it had
// answered kept.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

#include "ServerChild.h"
#include "SignedClient.h"
#include "tests/support/TempFolders.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/LocalServer.h"
#include "tools/server/Player.h"
#include "tools/server/Seeds.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

TEST(ServerCommandLine, HelpAndRefusedStartsEndWithTheirStatus) {
  tests::TempFolders dirs;
  ServerChild holder;  // a running server whose port the second one asks for
  const std::string keyFile = dirs.writable() + "payment.key";
  ASSERT_TRUE(holder.start({"--db", dirs.writable() + "first.db", "--payment-key", keyFile}));
  const int taken = holder.waitForPort(60);
  ASSERT_GT(taken, 0) << holder.errors;
  // A world file that did not exist is announced as a new world, on the address line.
  EXPECT_NE(holder.output.substr(0, holder.output.find('\n')).find("(a new world in " + dirs.writable() + "first.db)"),
            std::string::npos)
      << holder.output;
  // The payment key is made for its owner's eyes only: 64 hexadecimal digits.
  struct stat key {};
  ASSERT_EQ(::stat(keyFile.c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);
  const std::string keyText = tests::TempFolders::readFile(keyFile);
  EXPECT_EQ(keyText.size(), 65u);
  EXPECT_EQ(keyText.find_first_not_of("0123456789abcdef\n"), std::string::npos);

  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    bool onStdout;
    std::string text;
  } cases[] = {
      {"--help", {"--help"}, 0, true, "--port N"},
      {"--help lists the world file", {"--help"}, 0, true, "--db FILE"},
      {"a port above 65535", {"--port", "70000"}, 2, false, "--port needs a port number from 0 to 65535"},
      {"a port that is no number", {"--port", "8o80"}, 2, false, "--port needs a port number"},
      {"a negative port", {"--port", "-1"}, 2, false, "--port needs a port number"},
      {"a port without its value", {"--port"}, 2, false, "--port needs a value"},
      {"an unknown option", {"--frobnicate"}, 2, false, "unknown option --frobnicate"},
      {"a taken port",
       {"--port", std::to_string(taken), "--db", dirs.writable() + "second.db"},
       1,
       false,
       "cannot bind 127.0.0.1:" + std::to_string(taken) + " (is another server running there?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerChild child;
    ASSERT_TRUE(child.start(c.args));
    EXPECT_EQ(child.waitForExit(60), c.status);
    EXPECT_NE((c.onStdout ? child.output : child.errors).find(c.text), std::string::npos)
        << "stdout: " << child.output << "\nstderr: " << child.errors;
  }
  // The first server still answers on its port.
  Connections connections(taken, 1);
  EXPECT_EQ(SignedClient(connections).raw("/nowhere", "a=1").error(), ec::kNotServed);
}

TEST(ServerProcess, AMalformedFormGetsAnErrorReplyAndTheServerGoesOn) {
  tests::TempFolders dirs;
  ServerChild server;
  ASSERT_TRUE(server.start({"--db", dirs.writable() + "world.db"}));
  const int port = server.waitForPort(60);
  ASSERT_GT(port, 0) << server.errors;
  Connections connections(port, 1);
  SignedClient client(connections);
  struct Case {
    const char* what;
    std::string path, body;
    int code;
  } cases[] = {
      {"a broken escape", "/sessions", "userId=%zz&token=x", ec::kBadForm},
      {"an escape cut short", "/sessions", "userId=a%4", ec::kBadForm},
      {"a pair without =", "/sessions", "userId", ec::kBadForm},
      {"a pair without a name", "/sessions", "=x", ec::kBadForm},
      {"an unknown path", "/nowhere", "a=1", ec::kNotServed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = client.raw(c.path, c.body);
    ASSERT_TRUE(a.arrived);
    EXPECT_EQ(a.id, 9999);
    EXPECT_EQ(a.error(), c.code);
    game::m_error e;
    ASSERT_TRUE(e.ParseFromString(a.data));
    EXPECT_EQ(e.id(), c.code == ec::kBadForm ? 104 : 0);  // the reply the request would have had
  }
  EXPECT_TRUE(client.logIn("after-the-bad-forms", "pw"));
  EXPECT_EQ(client.get("/users/sync").id, 117);
}

zyn_server::StaticTables shippedTables() {
  zyn_server::StaticTables t;
  std::string error;
  EXPECT_TRUE(t.load(std::string(std::getenv("ZYN_SOURCE_DIR")) + "/res-src", error)) << error;
  return t;
}

// Silver to raise a piece from level L (up to 70): c = 100 L^2 + 80 L, of which (star - 1) x 0.25,
// and 0.8 of that for armour and ornaments, in single precision and truncated; the star is the
// piece's row in the shipped tables.
int64_t upgradeCost(const zyn_server::StaticTables& tables, int type, int level) {
  const int kind = type / 1000;
  const char* table = kind == 2 ? "weapon" : kind == 3 ? "armor" : kind == 4 ? "horse" : "ornament";
  const zyn_server::TextTable::Row* row = tables.row(table, type);
  EXPECT_NE(row, nullptr) << type;
  EXPECT_LE(level, 70);
  if (!row) return 0;
  const float star = static_cast<float>(row->integer("star"));
  float cost = (star - 1.0f) * 0.25f * static_cast<float>(100 * level * level + 80 * level);
  if (kind == 3 || kind == 5) cost *= 0.8f;
  return static_cast<int64_t>(cost);
}

TEST(ServerProcess, AKilledServerKeepsEveryChangeItAnswered) {
  const zyn_server::StaticTables tables = shippedTables();
  tests::TempFolders dirs;
  const std::string db = dirs.writable() + "world.db";
  {
    // The world file made beforehand, with silver enough for every upgrade the run can make.
    zyn_server::LocalServer::Options o;
    o.dbPath = db;
    zyn_server::LocalServer maker(o);
    ASSERT_TRUE(maker.start()) << maker.lastError();
    maker.world()->write([](zyn_server::Transaction& tx) {
      zyn_server::Player p;
      ASSERT_TRUE(tx.loadByUser(zyn_server::Seeds::kMidGame, p));
      p.profile.set_silver(2000000000);
      tx.save(p);
    });
    maker.stop();
  }
  auto server = std::make_unique<ServerChild>();
  ASSERT_TRUE(server->start({"--db", db}));
  int port = server->waitForPort(60);
  ASSERT_GT(port, 0) << server->errors;
  EXPECT_EQ(server->output.find("new world"), std::string::npos) << server->output;  // the file was there

  Connections first(port, 1);
  SignedClient me(first);
  ASSERT_TRUE(me.logIn(zyn_server::Seeds::kMidGame, "pw"));
  game::m_equips_index equips;
  ASSERT_TRUE(me.get("/equips").as(equips));
  game::m_users_sync before;
  ASSERT_TRUE(me.get("/users/sync").as(before));

  // Four clients of the one session, each raising its own item one level a request.
  constexpr int kClients = 4;
  ASSERT_GE(equips.equips_size(), kClients);
  struct Gear {
    std::string id;
    int type = 0, start = 0;
    std::atomic<int> answered{0};  // the last level a reply confirmed
    std::string end;               // how its client stopped
  } gear[kClients];
  for (int i = 0; i < kClients; ++i) {
    gear[i].id = equips.equips(i).id();
    gear[i].type = equips.equips(i).equip_type();
    gear[i].start = gear[i].answered = equips.equips(i).level();
  }
  std::atomic<int> replies{0};
  std::vector<std::thread> clients;
  for (Gear& item : gear) {
    clients.emplace_back([&, keys = me.keys] {
      Connections own(port, 1, 5);
      SignedClient c(own);
      c.keys = keys;
      for (;;) {
        const Answer a = c.post("/equips/" + item.id, {{"_method", "put"}});
        game::m_equips_update r;
        if (a.id != 301 || !a.as(r)) {  // the server is gone (or the item is at its cap)
          item.end = a.arrived ? "reply " + std::to_string(a.id) + " error " + std::to_string(a.error()) : "no reply";
          return;
        }
        item.answered = r.level();
        ++replies;
      }
    });
  }
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (replies < 60 && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
  server->kill9();  // requests are under way on all four connections
  for (std::thread& t : clients) t.join();
  for (const Gear& item : gear) EXPECT_EQ(item.end, "no reply") << item.id;
  ASSERT_GE(replies.load(), 60);

  server = std::make_unique<ServerChild>();
  ASSERT_TRUE(server->start({"--db", db}));
  port = server->waitForPort(60);
  ASSERT_GT(port, 0) << server->errors;
  Connections again(port, 1);
  SignedClient back(again);
  ASSERT_TRUE(back.logIn(zyn_server::Seeds::kMidGame, "pw"));
  ASSERT_TRUE(back.get("/equips").as(equips));
  game::m_users_sync after;
  ASSERT_TRUE(back.get("/users/sync").as(after));

  int64_t spent = 0;
  for (const Gear& item : gear) {
    SCOPED_TRACE(item.id);
    int stored = -1;
    for (const game::Equip& e : equips.equips())
      if (e.id() == item.id) stored = e.level();
    // Every answered level is there; at most the one request that was under way went further.
    EXPECT_GE(stored, item.answered.load());
    EXPECT_LE(stored, item.answered.load() + 1);
    for (int level = item.start; level < stored; ++level)
      spent += upgradeCost(tables, item.type, level);
  }
  // Each stored level was paid for, and nothing else was taken: no change was kept by halves.
  EXPECT_EQ(after.silver(), before.silver() - spent);
}

}  // namespace
}  // namespace server_test
