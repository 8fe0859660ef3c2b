#include "tests/e2e/host/PortHolder.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/e2e/host/ZynRun.h"

namespace zyntest {

PortHolder::PortHolder() {
  for (int attempt = 0; attempt < 20 && port_ == 0; ++attempt) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(fd_, 4) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0 && ntohs(a.sin_port) < 65000 &&
        !connectTo(ntohs(a.sin_port) + 1)) {
      port_ = ntohs(a.sin_port);
      return;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
}

PortHolder::~PortHolder() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace zyntest
