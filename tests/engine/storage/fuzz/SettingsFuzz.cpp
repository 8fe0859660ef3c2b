// Arbitrary bytes as the settings file: the good lines are kept, and what is kept writes back to a
// file that reads back whole to the same values.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> values;
  std::vector<size_t> bad;
  const bool whole = engine::SettingsStore::decode(text, values, &bad);
  if (whole != (bad.empty() && size > 0)) std::abort();
  for (size_t line : bad)
    if (line == 0) std::abort();
  std::map<std::string, std::string> again;
  if (!engine::SettingsStore::decode(engine::SettingsStore::encode(values), again)) std::abort();
  if (again != values) std::abort();
  return 0;
}
