// Arbitrary bytes as a zyn script, line by line: every line parses or is refused with a reason, and
// a parsed command's bound is a real, non-negative number of seconds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/Commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    host::Command command;
    std::string error;
    if (host::parseCommand(line, command, error)) {
      if (!std::isfinite(command.seconds) || command.seconds < 0) std::abort();
    } else if (error.empty()) {
      std::abort();  // a refusal always says why
    }
    start = end + 1;
  }
  return 0;
}
