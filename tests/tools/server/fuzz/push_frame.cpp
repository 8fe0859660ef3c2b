// A frame a client sends on the push channel: a registration names a player, or the frame is
// dropped.
#include <cstdint>
#include <string>

#include "tools/server/PushServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string player;
  (void)zyn_server::PushServer::registrationOf(std::string(reinterpret_cast<const char*>(data), size), player);
  return 0;
}
