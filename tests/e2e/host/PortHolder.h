#pragma once
// A listening socket on a free loopback port (the port after it free too) for as long as it lives,
// drawn at random below the range of ephemeral ports.

namespace zyntest {

class PortHolder {
 public:
  PortHolder();
  ~PortHolder();
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;

  int port() const { return port_; }  // 0 when none could be had

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port where a server is down, for as long as it lives: bound without listening, so every
// connection to it is refused, and without SO_REUSEADDR, so no server (of a test running alongside)
// can take the port in the meantime. A port merely found free and let go may be serving by the time
// it is dialled.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }  // 0 when none could be had

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace zyntest
