// Serving under bad clients: connections that drip bytes or sit half-open hold up no player who
// sends whole requests, nor the shutdown; each bound (the whole-request deadline, the idle time,
// the connections of one address) closes what passes it; a malformed head is answered and closed;
// and the content host serves only plain files by plain names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <vector>

#include "RawSockets.h"
#include "SignedClient.h"
#include "tests/support/TempFolders.h"
#include "tools/server/Clock.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/HttpFront.h"
#include "tools/server/LocalServer.h"

namespace server_test {
namespace {

constexpr int64_t kNoon = 1767268800 + 12 * 3600;

class ServingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The attack's connections and the server's ends of them, in this one process.
    ASSERT_TRUE(roomForDescriptors(4096)) << "the descriptor limit leaves no room for the attack's connections";
    content = dirs.writable() + "content";
    ::mkdir(content.c_str(), 0755);
    ::mkdir((content + "/sub").c_str(), 0755);
    tests::TempFolders::writeFile(content + "/ver_1.0.2", "1.0.2");
    tests::TempFolders::writeFile(dirs.writable() + "secret.txt", "not served");
    options.dbPath = dirs.writable() + "world.db";
    options.contentDir = content;
    options.seedPlayers = false;
  }
  void startServer() {
    server = std::make_unique<zyn_server::LocalServer>(options);
    ASSERT_TRUE(server->start()) << server->lastError();
    server->clock()->set(kNoon);
  }
  void TearDown() override {
    for (int fd : sockets) ::close(fd);
  }
  int open(const std::string& source) {
    const int fd = connectFrom(source, server->port());
    if (fd >= 0) sockets.push_back(fd);
    return fd;
  }
  tests::TempFolders dirs;
  std::string content;
  zyn_server::LocalServer::Options options;
  std::unique_ptr<zyn_server::LocalServer> server;
  std::vector<int> sockets;
};

TEST_F(ServingTest, APlayerIsAnsweredWhile200ConnectionsDripBytesAnd1000SitHalfOpen) {
  // Deadlines far beyond the test, so that nothing but the serving itself keeps the player going,
  // and a stop that waited for the stalled clients would show.
  options.requestDeadlineMs = 120000;
  options.idleMs = 120000;
  startServer();
  std::vector<int> halfOpen, drippers;
  for (int i = 0; i < 1000; ++i) halfOpen.push_back(open(loopback(2, 1 + i / 20)));  // 20 an address
  for (int i = 0; i < 200; ++i) drippers.push_back(open(loopback(1, 1 + i / 20)));
  for (int fd : halfOpen) ASSERT_GE(fd, 0);
  for (int fd : drippers) {
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendText(fd, "POST /channel/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
  }
  // Each dripper sends one more byte of its endless header between two of the player's requests.
  auto drip = [&] {
    for (int fd : drippers) ASSERT_TRUE(sendText(fd, "a"));
  };
  // The player's requests may take up to 20 s (their normal time is milliseconds): a server whose
  // workers the drippers hold answers none of them.
  Connections connections(server->port(), 1, 20, "127.0.0.1");
  SignedClient player(connections);
  drip();
  ASSERT_TRUE(player.logIn("while-others-stall", "pw")) << player.failure;
  for (int k = 0; k < 20; ++k) {
    drip();
    const Answer a = player.get("/users/sync");
    ASSERT_EQ(a.id, 117) << "request " << k << ": " << a.failure;
  }
  // Every attacker is still connected: they were served nothing and closed by nothing.
  EXPECT_GE(server->front()->openConnections(), 1200u);
  for (int fd : drippers) EXPECT_FALSE(closedByServer(fd));

  // The stop does not wait for the stalled clients' two-minute deadline.
  const auto asked = std::chrono::steady_clock::now();
  server->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(60));
}

TEST_F(ServingTest, OneAddressHoldsAtMostItsBoundOfConnections) {
  options.idleMs = 120000;  // the first eight stay open for the whole test
  options.connectionsPerAddress = 8;
  startServer();
  // An address's ninth connection and later ones are closed at once; another address is served.
  std::vector<int> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(open(loopback(3, 1)));
  bool closed = false;
  for (size_t i = 8; i < crowd.size(); ++i) {
    ASSERT_GE(crowd[i], 0);
    readUntilClosed(crowd[i], 30, closed);
    EXPECT_TRUE(closed) << "connection " << i;
  }
  EXPECT_EQ(server->front()->closed().perAddress, 4u);
  for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(closedByServer(crowd[i])) << "connection " << i;
  Connections other(server->port(), 1, 10, loopback(3, 2));
  EXPECT_EQ(SignedClient(other).raw("/nowhere", "a=1").error(), zyn_server::error_code::kNotServed);
}

TEST_F(ServingTest, TheDeadlinesCloseADripperAndIdleConnections) {
  options.requestDeadlineMs = 300;
  options.idleMs = 300;
  startServer();
  bool closed = false;
  // A request dripped byte by byte is cut at its deadline (with a 408), however steadily it drips.
  const int dripper = open(loopback(3, 3));
  ASSERT_GE(dripper, 0);
  ASSERT_TRUE(sendText(dripper, "GET /users/sync HTTP/1.1\r\nX-Slow: "));
  std::string said;
  closed = false;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!closed && std::chrono::steady_clock::now() < bound) {
    sendText(dripper, "a");
    said += readUntilClosed(dripper, 0.05, closed);
  }
  EXPECT_TRUE(closed) << "a dripping request outlived its deadline by 30 s";
  EXPECT_EQ(said.rfind("HTTP/1.1 408", 0), 0u) << said;
  EXPECT_EQ(server->front()->closed().requestDeadline, 1u);

  // A connection that sends nothing, and one kept alive after its reply, are closed once idle.
  const int silent = open(loopback(3, 4));
  const int kept = open(loopback(3, 5));
  ASSERT_TRUE(sendText(kept, "GET /content/ver_1.0.2 HTTP/1.1\r\nHost: x\r\n\r\n"));
  said = readUntilClosed(kept, 30, closed);
  EXPECT_TRUE(closed) << "a kept-alive connection outlived its idle time by 30 s";
  EXPECT_NE(said.find("Connection: keep-alive"), std::string::npos) << said;
  EXPECT_NE(said.find("\r\n\r\n1.0.2"), std::string::npos) << said;
  readUntilClosed(silent, 30, closed);
  EXPECT_TRUE(closed) << "a silent connection outlived its idle time by 30 s";
  EXPECT_GE(server->front()->closed().idle, 2u);
}

TEST_F(ServingTest, AMalformedHeadIsAnsweredWithItsStatusAndClosed) {
  startServer();
  struct Case {
    const char* what;
    std::string bytes;
    const char* status;
  } cases[] = {
      {"no version", "GET /users/sync\r\n\r\n", "HTTP/1.1 400"},
      {"HTTP/2 in a head", "GET / HTTP/2.0\r\n\r\n", "HTTP/1.1 505"},
      {"a field without a name", "GET / HTTP/1.1\r\n: x\r\n\r\n", "HTTP/1.1 400"},
      {"a length that is no number", "POST /sessions HTTP/1.1\r\nContent-Length: 1e3\r\n\r\n", "HTTP/1.1 400"},
      {"two lengths", "POST /sessions HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", "HTTP/1.1 400"},
      {"a body too long", "POST /sessions HTTP/1.1\r\nContent-Length: 9999999\r\n\r\n", "HTTP/1.1 413"},
      {"a chunked body", "POST /sessions HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 501"},
      {"a head too long", "GET / HTTP/1.1\r\nX: " + std::string(40000, 'a'), "HTTP/1.1 431"},
      {"a control byte in the path", std::string("GET /a\x01 HTTP/1.1\r\n\r\n"), "HTTP/1.1 400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int fd = open("127.0.0.1");
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendText(fd, c.bytes));
    bool closed = false;
    const std::string said = readUntilClosed(fd, 30, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(said.rfind(c.status, 0), 0u) << said;
  }
  // A body sent after "Expect: 100-continue" is taken, and a request in two parts is whole.
  const int fd = open("127.0.0.1");
  ASSERT_TRUE(sendText(fd, "POST /nowhere HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n"
                           "Connection: close\r\n\r\n"));
  bool closed = false;
  std::string said = readUntilClosed(fd, 0.3, closed);
  EXPECT_EQ(said.rfind("HTTP/1.1 100 Continue", 0), 0u) << said;
  ASSERT_TRUE(sendText(fd, "a=1"));
  said += readUntilClosed(fd, 30, closed);
  EXPECT_NE(said.find("HTTP/1.1 200 OK"), std::string::npos) << said;
  EXPECT_TRUE(closed);
}

TEST_F(ServingTest, TheContentHostServesPlainFilesByPlainNamesOnly) {
  startServer();
  httplib::Client http("127.0.0.1", server->port());
  struct Case {
    const char* what;
    std::string path;
    int status;
    std::string body;
  } cases[] = {
      {"the version file", "/content/ver_1.0.2", 200, "1.0.2"},
      {"a missing file", "/content/res_9.zip", 404, ""},
      {"a folder", "/content/sub", 404, ""},
      {"a way out of the folder", "/content/..%2Fsecret.txt", 404, ""},
      {"a name with a blank", "/content/ver%201.0.2", 404, ""},
      {"no name", "/content/", 404, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto res = http.Get(c.path.c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (c.status == 200) EXPECT_EQ(res->body, c.body);
    else EXPECT_FALSE(res->body.empty());  // a 404 says so
  }
}

}  // namespace
}  // namespace server_test
