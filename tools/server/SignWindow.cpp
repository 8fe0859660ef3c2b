#include "tools/server/SignWindow.h"

#include <openssl/crypto.h>

#include "tools/server/Signature.h"

namespace zyn_server {

bool SignWindow::accept(const std::string& method, const std::string& path, const std::string& playerId,
                        const std::string& token, const std::string& sign) {
  // Counters from kWidth below the highest (late arrivals) to kWidth above it: the next one first
  // (the usual case), then those further ahead, then the late ones, nearest first. Each digest is
  // compared in full (CRYPTO_memcmp), so the time tells nothing of how near a wrong signature came;
  // which counter matched is the client's own.
  if (sign.size() != 32) return false;
  const int first = highest_ - kWidth + 1 < 1 ? 1 : highest_ - kWidth + 1;
  const int last = highest_ + kWidth;
  auto matches = [&](int beat) {
    const bool unused = beat > highest_ || ((used_ >> (highest_ - beat)) & 1u) == 0;
    return unused && CRYPTO_memcmp(expectedSign(method, path, playerId, beat, token).data(), sign.data(), 32) == 0;
  };
  int matched = 0;
  for (int beat = highest_ + 1; beat <= last && matched == 0; ++beat) matched = matches(beat) ? beat : 0;
  for (int beat = highest_; beat >= first && matched == 0; --beat) matched = matches(beat) ? beat : 0;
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
