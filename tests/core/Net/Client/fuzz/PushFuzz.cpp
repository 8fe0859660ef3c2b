// Arbitrary bytes as a push-channel frame: a frame that is not a notice list is dropped, a list's
// notices become their keys, and nothing else happens whatever the bytes hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Net/Client.h"
#include "engine/base/Log.h"
#include "engine/net/WebSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::setLogToStderr(false);
    return true;
  }();
  (void)ready;
  engine::WebSocket::Data frame;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  frame.bytes = bytes.data();
  frame.len = bytes.size();
  frame.isBinary = true;
  Client::getInstance()->onMessage(nullptr, frame);
  return 0;
}
