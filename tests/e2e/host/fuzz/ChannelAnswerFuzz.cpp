// Arbitrary bytes as the local channel's answer to a login: a token taken from it is short
// hexadecimal text that stood in the answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HostLoop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::string token = host::channelTokenOf(body);
  if (token.empty()) return 0;
  if (token.size() > 256 || token.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos ||
      body.find(token) == std::string::npos)
    std::abort();
  return 0;
}
