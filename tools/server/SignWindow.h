#pragma once
// The signing counters of one session. The client signs every request with the next counter
// ("BEAT"); requests may arrive a little out of order, so a window of the counters just above the
// highest one used is accepted, each once. The next counter is tried first; a wrong signature is
// tried against the whole window.

#include <cstdint>
#include <string>

namespace zyn_server {

class SignWindow {
 public:
  static constexpr int kWidth = 32;

  // Accepts the signature when it matches one unused counter of the window and marks it used.
  [[nodiscard]] bool accept(const std::string& method, const std::string& path, const std::string& playerId,
                            const std::string& token, const std::string& sign);
  int highest() const { return highest_; }

 private:
  int highest_ = 0;   // the highest counter accepted so far (0: none)
  uint64_t used_ = 0;  // bit i: counter highest_ - i was used
};

}  // namespace zyn_server
