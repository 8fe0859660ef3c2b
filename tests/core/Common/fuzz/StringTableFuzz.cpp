// Arbitrary bytes as the string table: every count and length is checked against what remains, the
// entries kept are whole, and look-ups answer either a kept text or the key itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Common/StringManager.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  StringManager table;
  const size_t kept = table.Load(reinterpret_cast<const char*>(data), size);
  // Each entry takes at least 8 bytes besides the count.
  if (kept != static_cast<size_t>(table.count()) || (size >= 4 && kept > (size - 4) / 8)) std::abort();
  const char* key = "A873";
  const char* text = table.GetString(key);
  if (!text || (text != key && !table.HasString(key))) std::abort();
  if (size == 0 && !table.damaged()) std::abort();
  return 0;
}
