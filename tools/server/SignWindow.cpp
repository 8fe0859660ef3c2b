#include "tools/server/SignWindow.h"

#include <openssl/crypto.h>

#include "tools/server/Signature.h"

namespace zyn_server {

bool SignWindow::accept(const std::string& method, const std::string& path, const std::string& playerId,
                        const std::string& token, const std::string& sign) {
  // Counters from kWidth below the highest (late arrivals) to kWidth above it.
  const int first = highest_ - kWidth + 1 < 1 ? 1 : highest_ - kWidth + 1;
  const int last = highest_ + kWidth;
  const std::string given = sign.size() == 32 ? sign : std::string(32, '\0');
  int matched = 0;
  for (int beat = first; beat <= last; ++beat) {
    const std::string expected = expectedSign(method, path, playerId, beat, token);
    const bool same = CRYPTO_memcmp(expected.data(), given.data(), 32) == 0;
    const bool unused = beat > highest_ || ((used_ >> (highest_ - beat)) & 1u) == 0;
    matched |= (same && unused && matched == 0) ? beat : 0;
  }
  // Pad the work of a short window (the first requests of a session) to the full width.
  for (int pad = last - first + 1; pad < 2 * kWidth; ++pad) {
    const std::string expected = expectedSign(method, path, playerId, 0, token);
    (void)CRYPTO_memcmp(expected.data(), given.data(), 32);
  }
  if (matched == 0) return false;
  if (matched > highest_) {
    const int shift = matched - highest_;
    used_ = shift >= 64 ? 0 : used_ << shift;
    highest_ = matched;
    used_ |= 1u;
  } else {
    used_ |= uint64_t{1} << (highest_ - matched);
  }
  return true;
}

}  // namespace zyn_server
