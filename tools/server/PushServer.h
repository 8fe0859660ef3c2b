#pragma once
// The push channel's server side: a web-socket listener on 127.0.0.1. A client opens the address
// its session was given (the path names the session) and registers with a 6001 frame naming its
// player; only the session's own player is registered, any other name is refused. notify() then
// sends that player's connections a 6000 frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zyn_server {

class PushServer {
 public:
  // The player whose session owns a request path ("/s/<ticket>"); empty when none does.
  using Authorize = std::function<std::string(const std::string& path)>;

  // Listens on the port (0: a free one) and serves on its own thread. Without an authorizer any
  // player may be registered on any path.
  explicit PushServer(unsigned short port = 0, Authorize authorize = nullptr);
  ~PushServer();
  PushServer(const PushServer&) = delete;
  PushServer& operator=(const PushServer&) = delete;

  unsigned short port() const;
  std::string url() const;  // "ws://127.0.0.1:<port>/"

  // Registrations refused because the frame named another player than the session's.
  int refused() const;
  // Connections that could not be accepted (each retried after a short pause).
  int acceptFailures() const;
  // Connections registered for the player.
  int registered(const std::string& playerId) const;
  // Sends one 6000 frame with a notice of each type; the number of connections it went to.
  int notify(const std::string& playerId, const std::vector<int>& types);
  // Closes every connection from the server side.
  void closeAll();

  // The player a client's frame registers (a 6001 frame holding a c_register); false for any
  // other frame, or one that does not decode.
  [[nodiscard]] static bool registrationOf(const std::string& frame, std::string& playerId);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace zyn_server
