#pragma once
// zyn-server's HTTP side on 127.0.0.1: the account host (server list, accounts, verification,
// password change, alerts, notices, chat lines) and the game server (session, the lists of the
// login road, sync, stages, push address, chat) on one port, plus the push channel on a second.
//
// Every game-server request after the session carries "token", "sign" and the session cookie; the
// server recomputes the signature with the player's id and the next unused counter and answers a
// request that does not match with an error reply (envelope 9999). Every reply is an envelope
// game.m_message with HTTP status 200.

#include <memory>
#include <string>
#include <vector>

namespace zyn_server {

class World;
class PushServer;
class ContentHost;

class LocalServer {
 public:
  struct Options {
    unsigned short port = 0;      // 0: a free port
    unsigned short pushPort = 0;  // 0: a free port
    std::string resSrcDir;        // empty: the source tree's res-src
    std::string contentDir;       // files of the content host; empty: the build's content folder
  };

  explicit LocalServer(const Options& options);
  LocalServer() : LocalServer(Options()) {}
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // False when the sample tables could not be read or a port could not be bound.
  bool start();
  // Stops listening and closes the push channel; later requests are refused.
  void stop();
  bool running() const;

  unsigned short port() const { return port_; }
  // "http://127.0.0.1:<port>": both the account host and the game server.
  std::string baseUrl() const;
  PushServer* push() const { return push_.get(); }
  // The content host of the resource update ("/content/..."); null before start().
  ContentHost* content() const;

  // Requests refused for a bad signature, token or cookie.
  int rejectedRequests() const;
  // Sends notices to a player over the push channel (by the game's player id).
  int notify(const std::string& playerId, const std::vector<int>& types);
  // The player id of the channel user, empty when that user never signed in.
  std::string playerIdOf(const std::string& userId) const;

  struct Impl;

 private:
  Options options_;
  unsigned short port_ = 0;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<PushServer> push_;
};

}  // namespace zyn_server
