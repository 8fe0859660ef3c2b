#pragma once
// Caps on anonymous and guessing traffic, counted on the server's clock: trial logins per client
// address and in all, and failed channel logins per client address and per channel user. A capped
// address or user is refused (error 9993, too many attempts) until its window has passed; each
// cap that is reached is logged with its state once.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zyn_server {

class LoginGuard {
 public:
  static constexpr int kTrialsPerAddress = 5;     // new trial players from one address ...
  static constexpr int kTrialsInAll = 300;        // ... and from every address together ...
  static constexpr int64_t kTrialWindow = 600;    // ... in ten minutes
  static constexpr int kFailuresPerAddress = 20;  // wrong channel passwords from one address ...
  static constexpr int kFailuresPerUser = 10;     // ... and for one channel user ...
  static constexpr int64_t kFailureWindow = 600;  // ... in ten minutes

  // Counts a trial login from the address; false when the address or the server is at its cap.
  [[nodiscard]] bool trial(const std::string& address, int64_t now);
  // False when the address or the user has failed too often lately (checked before the password).
  [[nodiscard]] bool mayTryLogin(const std::string& address, const std::string& userId, int64_t now);
  // Counts a failed channel login.
  void failedLogin(const std::string& address, const std::string& userId, int64_t now);

 private:
  struct Window {
    int64_t start = 0;
    int count = 0;
  };
  // The count of the key's window as of now (a window past its end starts again at 0).
  Window& at(std::unordered_map<std::string, Window>& map, const std::string& key, int64_t now, int64_t length);
  void add(std::unordered_map<std::string, Window>& map, const char* what, const std::string& key, int limit,
           int64_t now, int64_t length);

  std::mutex mutex_;
  std::unordered_map<std::string, Window> trialsByAddress_, trialsInAll_, failuresByAddress_, failuresByUser_;
};

}  // namespace zyn_server
