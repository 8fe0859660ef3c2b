// Arbitrary bytes as a reply's raw header text: the session cookie found is a piece of one header
// line, never empty, never holding a ";" or a line end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Net/Client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string header(reinterpret_cast<const char*>(data), size);
  std::string id;
  if (!Client::sessionCookieOf(header, id)) return 0;
  if (id.empty() || id.find_first_of(";\r\n") != std::string::npos || header.find(id) == std::string::npos)
    std::abort();
  return 0;
}
