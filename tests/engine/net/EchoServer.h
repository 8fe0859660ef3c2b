#pragma once
// A web-socket echo server on 127.0.0.1 for the tests: every frame comes back with its kind; the text
// frame "close-me" makes the server close the connection instead.

#include <memory>

namespace net_test {

class EchoServer {
 public:
  EchoServer();
  ~EchoServer();
  unsigned short port() const;
  int connectionsAccepted() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net_test
