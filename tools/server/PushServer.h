#pragma once
// The push channel's server side: a web-socket listener on 127.0.0.1. A client registers with a
// 6001 frame naming its player; notify() then sends that player's connections a 6000 frame.

#include <memory>
#include <string>
#include <vector>

namespace zyn_server {

class PushServer {
 public:
  // Listens on the port (0: a free one) and serves on its own thread.
  explicit PushServer(unsigned short port = 0);
  ~PushServer();
  PushServer(const PushServer&) = delete;
  PushServer& operator=(const PushServer&) = delete;

  unsigned short port() const;
  std::string url() const;  // "ws://127.0.0.1:<port>/"

  // Connections registered for the player.
  int registered(const std::string& playerId) const;
  // Sends one 6000 frame with a notice of each type; the number of connections it went to.
  int notify(const std::string& playerId, const std::vector<int>& types);
  // Closes every connection from the server side.
  void closeAll();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace zyn_server
