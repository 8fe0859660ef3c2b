// The push channel of a zyn-server process that ran out of file descriptors: once they are free
// again it accepts and upgrades the next connection.
#include <gtest/gtest.h>

#include <vector>

#include "RawSockets.h"
#include "ServerChild.h"
#include "SignedClient.h"
#include "tests/support/TempFolders.h"

namespace server_test {
namespace {

// The web-socket upgrade of the push address's path; the server's first line of answer.
std::string upgrade(int port, const std::string& path, double seconds) {
  const int fd = connectFrom("127.0.0.1", port);
  if (fd < 0) return "no connection";
  sendText(fd, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n");
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (said.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[512];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    said.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return said.substr(0, said.find("\r\n"));
}

TEST(PushChannel, AcceptsAgainAfterTheDescriptorsRanOut) {
  tests::TempFolders dirs;
  ServerChild server;
  ASSERT_TRUE(server.start({"--db", dirs.writable() + "world.db"}, 64));
  const int port = server.waitForPort(60);
  ASSERT_GT(port, 0) << server.errors;
  Connections connections(port, 1);
  SignedClient player(connections);
  ASSERT_TRUE(player.logIn("push-player", "pw")) << player.failure;
  game::m_users_websocket ws;
  ASSERT_TRUE(player.get("/users/websocket").as(ws));
  const std::string prefix = "ws://127.0.0.1:";
  ASSERT_EQ(ws.url().rfind(prefix, 0), 0u) << ws.url();
  const int pushPort = std::atoi(ws.url().c_str() + prefix.size());
  const std::string path = ws.url().substr(ws.url().find('/', prefix.size()));
  EXPECT_EQ(upgrade(pushPort, path, 30), "HTTP/1.1 101 Switching Protocols");

  // More connections than the server may hold descriptors: its accepting fails.
  std::vector<int> flood;
  for (int i = 0; i < 120; ++i) flood.push_back(connectFrom(loopback(4, 1 + i / 40), pushPort));
  EXPECT_TRUE(server.waitForError("the push channel could not accept a connection", 60)) << server.errors;
  for (int fd : flood) {
    if (fd >= 0) ::close(fd);
  }
  // Freed again: the next connection is accepted and upgraded.
  EXPECT_EQ(upgrade(pushPort, path, 60), "HTTP/1.1 101 Switching Protocols") << server.errors;
}

}  // namespace
}  // namespace server_test
