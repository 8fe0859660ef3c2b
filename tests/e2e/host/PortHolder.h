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

}  // namespace zyntest
