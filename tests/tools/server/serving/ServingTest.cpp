// Serving under bad clients: half-sent requests hold no one else up and do not hold up the
// shutdown, and the content host serves only plain files by plain names.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "SignedClient.h"
#include "tests/support/TempFolders.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/LocalServer.h"

namespace server_test {
namespace {

// A connection that sends the start of a request and then nothing more.
int halfSent(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return -1;
  const char start[] = "POST /channel/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 200\r\n\r\nuser_id=";
  if (::send(fd, start, sizeof start - 1, MSG_NOSIGNAL) < 0) return -1;
  return fd;
}

class ServingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = dirs.writable() + "content";
    ::mkdir(content.c_str(), 0755);
    ::mkdir((content + "/sub").c_str(), 0755);
    tests::TempFolders::writeFile(content + "/ver_1.0.2", "1.0.2");
    tests::TempFolders::writeFile(dirs.writable() + "secret.txt", "not served");
    zyn_server::LocalServer::Options o;
    o.dbPath = dirs.writable() + "world.db";
    o.contentDir = content;
    o.seedPlayers = false;
    server = std::make_unique<zyn_server::LocalServer>(o);
    ASSERT_TRUE(server->start()) << server->lastError();
  }
  tests::TempFolders dirs;
  std::string content;
  std::unique_ptr<zyn_server::LocalServer> server;
};

TEST_F(ServingTest, HalfSentRequestsHoldUpNeitherOtherPlayersNorTheShutdown) {
  std::vector<int> stalled;
  for (int i = 0; i < 120; ++i) stalled.push_back(halfSent(server->port()));  // more than the workers
  for (int fd : stalled) ASSERT_GE(fd, 0);
  // A whole request is answered while the others wait for the rest of theirs: each of those holds
  // a worker for a second at most (the client gives up after five).
  Connections connections(server->port(), 1, 5);
  SignedClient player(connections);
  EXPECT_TRUE(player.logIn("while-others-stall", "pw")) << player.failure;
  EXPECT_EQ(player.get("/users/sync").id, 117);

  const auto asked = std::chrono::steady_clock::now();
  server->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
  for (int fd : stalled) ::close(fd);
}

TEST_F(ServingTest, TheContentHostServesPlainFilesByPlainNamesOnly) {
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
