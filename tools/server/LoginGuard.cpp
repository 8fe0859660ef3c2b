/*
 * Counts events in fixed windows, one per key, and refuses once a window's count is at its cap.
 * The public methods take the mutex and hand one of the four maps to at(), which finds or restarts
 * the window, and add(), which counts in it. A channel login takes two calls: mayTryLogin() only
 * looks, and the caller reports a wrong password with failedLogin().
 */
#include "tools/server/LoginGuard.h"

#include <cstdio>

namespace zyn_server {

namespace {
// Windows of keys not seen for this long are forgotten once the map grows large.
constexpr size_t kPruneAbove = 50000;
}  // namespace

// The caller must hold mutex_; locking it again here would deadlock.
LoginGuard::Window& LoginGuard::at(std::unordered_map<std::string, Window>& map, const std::string& key, int64_t now,
                                   int64_t length) {
  if (map.size() > kPruneAbove) {
    // Dropping an expired window loses nothing, as it would restart at 0 anyway. One length fits
    // the whole map because each map is used with a single window length.
    for (auto it = map.begin(); it != map.end();) it = now - it->second.start >= length ? map.erase(it) : std::next(it);
  }
  Window& w = map[key];
  // A clock set back also restarts the window, which would otherwise last until the old time came
  // round again.
  if (now - w.start >= length || now < w.start) w = Window{now, 0};
  return w;
}

void LoginGuard::add(std::unordered_map<std::string, Window>& map, const char* what, const std::string& key,
                     int limit, int64_t now, int64_t length) {
  Window& w = at(map, key, now, length);
  // Equality logs once per window, even if the count goes on past the limit. With 5 trials in 600
  // s, begun at 1000 and the fifth at 1200, it reports 400 s more.
  if (++w.count == limit)
    std::fprintf(stderr, "zyn-server: %s %s reached its cap (%d in %lld s); refused for %lld s more\n", what,
                 key.c_str(), limit, static_cast<long long>(length), static_cast<long long>(w.start + length - now));
}

bool LoginGuard::trial(const std::string& address, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Both caps are checked before either is counted, so a refused trial uses up nothing.
  if (at(trialsByAddress_, address, now, kTrialWindow).count >= kTrialsPerAddress) return false;
  if (at(trialsInAll_, "every address", now, kTrialWindow).count >= kTrialsInAll) return false;
  add(trialsByAddress_, "trial logins from", address, kTrialsPerAddress, now, kTrialWindow);
  add(trialsInAll_, "trial logins from", "every address", kTrialsInAll, now, kTrialWindow);
  return true;
}

bool LoginGuard::mayTryLogin(const std::string& address, const std::string& userId, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  return at(failuresByAddress_, address, now, kFailureWindow).count < kFailuresPerAddress &&
         at(failuresByUser_, userId, now, kFailureWindow).count < kFailuresPerUser;
}

void LoginGuard::failedLogin(const std::string& address, const std::string& userId, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  add(failuresByAddress_, "failed channel logins from", address, kFailuresPerAddress, now, kFailureWindow);
  add(failuresByUser_, "failed channel logins of user", userId, kFailuresPerUser, now, kFailureWindow);
}

}  // namespace zyn_server
