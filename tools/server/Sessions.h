#pragma once
// The open game sessions, in memory: a session names its player, carries the token the player signs
// with and the cookie the replies set, and keeps the signing window. A player has at most one
// session; logging in again ends the earlier one. A restarted server knows no session: its clients
// log in again.

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "tools/server/SignWindow.h"

namespace zyn_server {

class Sessions {
 public:
  struct Session {
    std::string playerId;
    std::string token;   // signs the player's requests
    std::string cookie;  // the "_session_id" cookie value
    std::string pushTicket;  // names the session in the push channel's address
    std::mutex mutex;    // guards window
    SignWindow window;
  };

  // A new session for the player, replacing any earlier one.
  std::shared_ptr<Session> open(const std::string& playerId);
  // The session of a token; null when the token is unknown or its session has ended.
  std::shared_ptr<Session> byToken(const std::string& token) const;
  std::shared_ptr<Session> byPlayer(const std::string& playerId) const;
  // The player of the session whose push ticket this is; empty when none.
  std::string playerOfPushTicket(const std::string& ticket) const;
  void close(const std::string& playerId);
  void clear();

 private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<Session>> byToken_;
  std::unordered_map<std::string, std::shared_ptr<Session>> byPlayer_;
  std::unordered_map<std::string, std::shared_ptr<Session>> byTicket_;
};

}  // namespace zyn_server
