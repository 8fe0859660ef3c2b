/*
 * Takes loopback ports by binding random candidates, at most 50 per object. The open descriptor is
 * the reservation itself: it keeps the port until the destructor closes it.
 */
#include "tests/e2e/host/PortHolder.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

namespace zyntest {

namespace {

// Ports are drawn below the kernel's range of ephemeral ports (32768 and up), which every outgoing
// connection of the tests running alongside takes from.
constexpr int kFirst = 20000, kLast = 32000;

// Gives back an open descriptor that the caller must close, or -1 with nothing left open.
int bound(int port, bool listening, bool reuse = true) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int on = 1;
  if (reuse) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || (listening && listen(fd, 4) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

PortHolder::PortHolder() {
  std::random_device seed;
  std::mt19937 pick(seed());
  // The draw ends at 31998, so the port + 1 tried below stays inside the range too.
  std::uniform_int_distribution<int> any(kFirst, kLast - 2);
  for (int attempt = 0; attempt < 50 && port_ == 0; ++attempt) {
    const int port = any(pick);
    fd_ = bound(port, true);
    if (fd_ < 0) continue;
    const int next = bound(port + 1, false);
    if (next >= 0) {
      close(next);
      port_ = port;
      return;
    }
    // The neighbour is taken, so this port goes back as well. Resetting fd_ matters after the last
    // attempt: the destructor would otherwise close a descriptor number that is no longer ours.
    close(fd_);
    fd_ = -1;
  }
}

PortHolder::~PortHolder() {
  if (fd_ >= 0) close(fd_);
}

RefusingPort::RefusingPort() {
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<int> any(kFirst, kLast);
  for (int attempt = 0; attempt < 50 && port_ == 0; ++attempt) {
    const int port = any(pick);
    fd_ = bound(port, false, false);
    if (fd_ >= 0) port_ = port;
  }
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace zyntest
