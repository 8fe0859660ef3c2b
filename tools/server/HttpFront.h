#pragma once
// The socket side of zyn-server's HTTP port: one thread accepts connections and reads requests
// without blocking, and only a whole request (head and body) goes to a worker; the worker's reply
// is written out by the same thread. So a client that sends slowly, or not at all, holds a
// descriptor and a little memory but never a worker, and every player who sends whole requests is
// answered by the next free worker.
//
// Bounds: a request's head and body must arrive within the request deadline of its first byte,
// a connection without a request (new, or kept alive after a reply) is closed after the idle time,
// a reply must be taken by the client within the write deadline; one client address holds at most
// perAddress connections and the port at most maxConnections (further ones are closed as they are
// accepted). The listen queue is the system's longest (net.core.somaxconn).

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zyn_server {

class HttpFront {
 public:
  struct Limits {
    std::chrono::milliseconds requestDeadline{5000};
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds writeDeadline{5000};
    size_t perAddress = 64;
    size_t maxConnections = 0;  // 0: what the descriptor limit leaves room for (at most 16384)
    size_t workers = 0;         // 0: one per processor, at least 8 and at most 32
    size_t maxBody = size_t{1} << 16;
    size_t maxHead = size_t{1} << 14;
  };
  // Answers one whole request; runs on a worker. The request's remote_addr is the client's address.
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpFront(Limits limits, Handler handler);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds 127.0.0.1:port (0: a free port) exclusively, without SO_REUSEPORT, and listens. False
  // with the reason when the port cannot be had.
  [[nodiscard]] bool bind(unsigned short port, std::string& error);
  unsigned short port() const { return port_; }
  // Serves on its own threads until stop().
  void start();
  // Stops accepting, closes every connection and waits for the workers' requests under way.
  void stop();

  // Connections open now, and closed so far for each bound (for the tests and the log).
  size_t openConnections() const;
  struct Closed {
    uint64_t requestDeadline = 0, idle = 0, writeDeadline = 0, perAddress = 0, tooMany = 0, malformed = 0;
  };
  Closed closed() const;
  // The listen queue's length asked for.
  int backlog() const { return backlog_; }

  // The listen queue the system allows (somaxconn), or SOMAXCONN when it cannot be read.
  static int systemBacklog();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  unsigned short port_ = 0;
  int backlog_ = 0;
};

}  // namespace zyn_server
