// A request head as it arrives on the HTTP port: read, or refused with a status; never more body
// than allowed, and a read head says what it read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/server/RequestHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string head(reinterpret_cast<const char*>(data), size);
  zyn_server::RequestHead h;
  int status = 0;
  std::string error;
  if (h.parse(head, 1 << 16, status, error)) {
    if (status != 200 || h.method.empty() || h.target.empty() || h.target[0] != '/' || h.contentLength > (1 << 16))
      std::abort();
  } else if (status < 400 || error.empty()) {
    std::abort();
  }
  return 0;
}
