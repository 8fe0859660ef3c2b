/*
 * Keeps channel users and token digests in two tables, and the recovery secret in a file beside
 * the world. login reads the salt in one transaction, hashes outside it, then checks or stores the
 * user and issues the token in a second. recover stores a new password once the secret matches and
 * ends in login, while tokenIsFor later checks a token by digest, user and age. login and recover
 * report failure as an empty string with the reason in error.
 */
#include "tools/server/ChannelAccounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/server/Router.h"
#include "tools/server/Signature.h"
#include "tools/server/Transaction.h"
#include "tools/server/World.h"

namespace zyn_server {

void ChannelAccounts::addSchema(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS channel_users(user_id TEXT PRIMARY KEY, salt TEXT NOT NULL, hash TEXT NOT NULL)");
  router.schema(
      "CREATE TABLE IF NOT EXISTS channel_tokens(token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
      "issued INTEGER NOT NULL)");
  // Every login forgets the expired tokens: found by their age, not by reading them all.
  router.schema("CREATE INDEX IF NOT EXISTS channel_tokens_by_age ON channel_tokens(issued)");
}

std::string ChannelAccounts::login(World& world, const std::string& userId, const std::string& password,
                                   std::string& error, bool* wrongPassword) {
  if (wrongPassword) *wrongPassword = false;
  if (userId.empty() || userId.size() > 64) {
    error = "a channel user id is 1 to 64 bytes";
    return std::string();
  }
  // compare cuts the count to the id's length, so a shorter id such as "tri" just differs from the
  // prefix and passes.
  if (userId.compare(0, std::strlen(kTrialPrefix), kTrialPrefix) == 0) {
    error = "channel user ids do not begin with \"" + std::string(kTrialPrefix) + "\"";
    return std::string();
  }
  // The user's salt, or a new one for a user made now.
  std::string salt;
  world.write([&](Transaction& tx) {
    Statement q = tx.sql("SELECT salt, hash FROM channel_users WHERE user_id = ?");
    q.bind(1, userId);
    if (q.step()) salt = q.text(0);
  });
  // An empty salt stands for "no such user"; the second transaction relies on this to tell a new
  // user from one that has vanished.
  const bool known = !salt.empty();
  if (!known) salt = randomHex();
  const std::string hash = passwordHash(password, salt);
  const std::string token = randomHex() + randomHex();
  // The user is read again because the row may have been made, changed or removed while the
  // password was hashed outside a transaction.
  world.write([&](Transaction& tx) {
    Statement q = tx.sql("SELECT salt, hash FROM channel_users WHERE user_id = ?");
    q.bind(1, userId);
    if (q.step()) {
      // A recover() in between also changes the salt and ends here: the hash was made with the old
      // salt, so comparing it would report a wrong password.
      if (q.text(0) != salt) {  // made meanwhile by another first login of this user
        error = "channel user " + userId + " was just made; log in again";
        return;
      }
      if (!sameSecret(hash, q.text(1))) {
        error = "wrong password for channel user " + userId;
        if (wrongPassword) *wrongPassword = true;
        // This leaves only the lambda; error carries the outcome to the end of login, and no token
        // is stored.
        return;
      }
    } else if (known) {
      error = "channel user " + userId + " is gone";
      return;
    } else {
      tx.sql("INSERT INTO channel_users(user_id, salt, hash) VALUES(?, ?, ?)")
          .bind(1, userId)
          .bind(2, salt)
          .bind(3, hash)
          .run();
    }
    tx.sql("INSERT INTO channel_tokens(token_hash, user_id, issued) VALUES(?, ?, ?)")
        .bind(1, sha256Hex(token))
        .bind(2, userId)
        .bind(3, tx.now())
        .run();
    // A token exactly kTokenSeconds (2592000 seconds) old is kept, and tokenIsFor still accepts
    // it, so the two agree on the edge.
    tx.sql("DELETE FROM channel_tokens WHERE issued < ?").bind(1, tx.now() - kTokenSeconds).run();
  });
  // error is not cleared in this method, so callers pass it in empty; text left from before would
  // hide a token that was issued.
  return error.empty() ? token : std::string();
}

namespace {

bool readSecret(const std::string& path, std::string& secret) {
  std::ifstream in(path);
  if (!in) return false;
  std::getline(in, secret);
  // getline drops the line end, so the 32 counts the secret alone; a shorter first line is treated
  // as no secret.
  return secret.size() >= 32;
}

}  // namespace

bool ChannelAccounts::ensureRecoverySecret(const std::string& worldPath, std::string& error) {
  if (worldPath.empty()) return true;  // a world in memory: no recovery
  const std::string path = recoveryFileOf(worldPath);
  std::string secret;
  if (readSecret(path, secret)) return true;
  // Made exclusively, readable by the owner only; a damaged one is replaced (it guards nothing).
  const std::string tmp = path + ".tmp";
  // The text goes to a side file, is flushed, and is then renamed over the real path, so a crash
  // midway does not leave a half-written secret there.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string text = randomHex() + randomHex() + "\n";
  const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(fd) == 0;
  // Kept before close, which may set errno itself.
  const int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    error = "cannot write the recovery secret " + path + ": " + std::strerror(ok ? errno : err);
    return false;
  }
  return true;
}

std::string ChannelAccounts::recover(World& world, const std::string& userId, const std::string& secret,
                                     const std::string& newPassword, std::string& error) {
  std::string own;
  if (world.path().empty() || !readSecret(recoveryFileOf(world.path()), own)) {
    error = "this server has no recovery secret";
    return std::string();
  }
  // Compared as digests, in constant time.
  if (secret.empty() || !sameSecret(sha256Hex(secret), sha256Hex(own))) {
    error = "wrong recovery secret";
    return std::string();
  }
  if (newPassword.size() < 16) {
    error = "a new password is 16 bytes or more";
    return std::string();
  }
  if (userId.empty() || userId.size() > 64 || userId.compare(0, std::strlen(kTrialPrefix), kTrialPrefix) == 0) {
    error = "not a channel user id";
    return std::string();
  }
  const std::string salt = randomHex();
  const std::string hash = passwordHash(newPassword, salt);
  world.write([&](Transaction& tx) {
    // An existing user gets both a new salt and a new hash; the two must change together or no
    // password would match.
    tx.sql("INSERT INTO channel_users(user_id, salt, hash) VALUES(?, ?, ?) "
           "ON CONFLICT(user_id) DO UPDATE SET salt = excluded.salt, hash = excluded.hash")
        .bind(1, userId)
        .bind(2, salt)
        .bind(3, hash)
        .run();
  });
  // The new password logs in as any other.
  return login(world, userId, newPassword, error);
}

bool ChannelAccounts::tokenIsFor(Transaction& tx, const std::string& token, const std::string& userId) {
  if (token.empty() || userId.empty()) return false;
  Statement q = tx.sql("SELECT user_id, issued FROM channel_tokens WHERE token_hash = ?");
  q.bind(1, sha256Hex(token));
  return q.step() && q.text(0) == userId && q.integer(1) >= tx.now() - kTokenSeconds;
}

}  // namespace zyn_server
