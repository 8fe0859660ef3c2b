#pragma once
// zyn-server's HTTP side on 127.0.0.1: the account host and the game server on one port, plus the
// push channel on a second and the content host of the resource update. The requests themselves
// are answered by the request families (families/), registered on a Router, on a World kept in a
// SQLite file (or in memory).
//
// Every game-server request after the session carries "token", "sign" and the session cookie; the
// router recomputes the signature and answers a request that does not match with an error reply.
// Every reply is an envelope game.m_message with HTTP status 200.

#include <memory>
#include <string>
#include <vector>

namespace zyn_server {

class World;
class Router;
class Clock;
class PushServer;
class ContentHost;
class HttpFront;

class LocalServer {
 public:
  struct Options {
    unsigned short port = 0;      // 0: a free port
    unsigned short pushPort = 0;  // 0: a free port
    std::string resSrcDir;        // empty: the source tree's res-src
    std::string contentDir;       // files of the content host; empty: the build's content folder
    std::string dbPath;           // the world file; empty: a world in memory, gone at stop()
    bool seedPlayers = true;      // a new world gets the seeded players ("seed-new", ...)
    // The key the payment provider proves its payment notices with: read from this file, which is
    // made (mode 0600) when missing. Empty: a new key in memory, known only to this process.
    std::string paymentKeyFile;
    // The HTTP side's bounds: a request's head and body within requestDeadlineMs of its first
    // byte, a connection without a request closed after idleMs, at most connectionsPerAddress
    // connections of one client address (0 for maxConnections: from the descriptor limit).
    int requestDeadlineMs = 5000;
    int idleMs = 5000;
    size_t connectionsPerAddress = 64;
    size_t maxConnections = 0;
  };

  explicit LocalServer(const Options& options);
  LocalServer() : LocalServer(Options()) {}
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // False (see lastError()) when the tables or the world file could not be read or a port could
  // not be bound.
  [[nodiscard]] bool start();
  // Stops listening and closes the push channel; later requests are refused.
  void stop();
  bool running() const;
  const std::string& lastError() const { return error_; }

  unsigned short port() const { return port_; }
  // "http://127.0.0.1:<port>": both the account host and the game server.
  std::string baseUrl() const;
  PushServer* push() const { return push_.get(); }
  // The content host of the resource update ("/content/..."); null before start().
  ContentHost* content() const;
  // Whether start() made the world file (it did not exist).
  bool newWorld() const { return newWorld_; }
  // The payment provider's key (see Options::paymentKeyFile); empty before start().
  const std::string& paymentKey() const { return paymentKey_; }
  // The HTTP side's connection bookkeeping; null before start().
  HttpFront* front() const;
  // The world and its clock; null before start().
  World* world() const;
  Clock* clock() const;

  // Requests refused for a bad signature, token or cookie.
  int rejectedRequests() const;
  // Sends notices to a player over the push channel (by the game's player id).
  int notify(const std::string& playerId, const std::vector<int>& types);
  // The player id of the channel user, empty when that user never signed in.
  std::string playerIdOf(const std::string& userId) const;
  // What POST /channel/login does: a channel token for the user (made at its first login with that
  // password); empty when the password does not match.
  std::string channelLogin(const std::string& userId, const std::string& password = std::string());

  struct Impl;

 private:
  Options options_;
  unsigned short port_ = 0;
  std::string error_;
  std::string paymentKey_;
  bool newWorld_ = false;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<PushServer> push_;
};

}  // namespace zyn_server
