// Feeds arbitrary bytes to the client as a reply body: envelope decoding, rewards, the typed reply
// of any identifier and the record changes must survive every input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Record/PlayerRecord.h"
#include "Net/Client.h"
#include "Net/DataContainer.h"
#include "Net/MessageCenter.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::setLogToStderr(false);
    char folder[] = "/tmp/zyn-fuzz-XXXXXX";
    if (char* made = mkdtemp(folder)) engine::FileUtils::instance().setWritablePath(std::string(made) + "/");
    return true;
  }();
  (void)ready;
  (void)Client::getInstance()->parseMessageBytes(std::string(reinterpret_cast<const char*>(data), size));
  // Each input starts from an empty record, as a fresh login would.
  PlayerRecord::destroyInstance();
  DataContainer::purge();
  return 0;
}
