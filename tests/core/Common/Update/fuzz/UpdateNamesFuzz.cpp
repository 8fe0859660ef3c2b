// Arbitrary bytes as a package entry name and as a version file. A name the updater accepts never
// leaves the folder it is unpacked into; a body accepted as a version is short printable text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Common/ResourceManager.h"

namespace {

// Walks the components of a name as the file system would; false when one climbs above the start.
bool staysInside(const std::string& name) {
  int depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (ResourceManager::isSafeEntryName(bytes)) {
    if (bytes.empty() || bytes[0] == '/' || bytes.find('\0') != std::string::npos || !staysInside(bytes)) std::abort();
  }
  if (ResourceManager::isVersionText(bytes)) {
    size_t end = bytes.size();
    if (end && bytes[end - 1] == '\n') --end;
    if (end && bytes[end - 1] == '\r') --end;
    if (end == 0 || end > ResourceManager::kMaxVersionBytes) std::abort();
    for (size_t i = 0; i < end; ++i)
      if (static_cast<unsigned char>(bytes[i]) <= 0x20 || static_cast<unsigned char>(bytes[i]) >= 0x7f) std::abort();
  }
  return 0;
}
