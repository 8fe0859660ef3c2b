#pragma once
// The local channel's accounts: the channel login issues a token to a channel user, and the game
// server's session accepts a token only for the user it was issued to. A channel user is made at
// its first login with the password given then; later logins need that password. Passwords and
// tokens are kept only as digests.

#include <string>

namespace zyn_server {

class Transaction;
class Router;
class World;

class ChannelAccounts {
 public:
  static constexpr long kTokenSeconds = 30L * 86400;  // a token is good for thirty days
  // The user ids of trial players (POST /trails); no channel user has one.
  static constexpr const char* kTrialPrefix = "trial:";

  // The channel's tables.
  static void addSchema(Router& router);
  // A new token for the user; empty (with the reason) when the password does not match. The
  // password is hashed outside the world's transactions, so other requests do not wait for it.
  // wrongPassword (when given) tells a wrong password from the other refusals.
  static std::string login(World& world, const std::string& userId, const std::string& password,
                           std::string& error, bool* wrongPassword = nullptr);
  // The recovery secret of a world kept in a file: "<world file>.recovery", made once (mode 0600)
  // beside the world file, so that only whoever can read the world's folder holds it. False (with
  // the reason) when it cannot be made or read; a world in memory has none.
  static bool ensureRecoverySecret(const std::string& worldPath, std::string& error);
  static std::string recoveryFileOf(const std::string& worldPath) { return worldPath + ".recovery"; }
  // Sets a new password for a channel user (made when absent) and issues a token, when `secret` is
  // the world's recovery secret; empty (with the reason) otherwise.
  static std::string recover(World& world, const std::string& userId, const std::string& secret,
                             const std::string& newPassword, std::string& error);
  // True when the token was issued to this user and has not expired.
  static bool tokenIsFor(Transaction& tx, const std::string& token, const std::string& userId);
};

}  // namespace zyn_server
