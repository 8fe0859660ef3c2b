// Feeds arbitrary bytes to the client as a reply body: envelope decoding, rewards, the typed reply
// of any identifier and the record changes must survive every input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/PlayerRecord.h"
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
