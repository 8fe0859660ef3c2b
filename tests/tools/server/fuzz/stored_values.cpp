// A player's stored values text, however damaged: it reads, and what it reads is written and read
// back the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "tools/server/Transaction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, int64_t> values, again;
  zyn_server::Transaction::decodeValues(std::string(reinterpret_cast<const char*>(data), size), values);
  zyn_server::Transaction::decodeValues(zyn_server::Transaction::encodeValues(values), again);
  if (again != values) std::abort();
  return 0;
}
