// Arbitrary bytes as the picture manifest: every size read is a real, bounded size.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/PictureManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::setLogToStderr(false);
    engine::PictureManifest::instance().setAutoLoad(false);
    return true;
  }();
  (void)ready;
  engine::PictureManifest& manifest = engine::PictureManifest::instance();
  manifest.clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t read = manifest.loadFromText(text, "fuzz");
  if (manifest.size() > read) std::abort();
  // Every name of a line is looked up: its size, when known, is finite and not negative.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const std::string name = line.substr(0, line.find_first_of(" \t"));
    engine::Size s;
    if (!name.empty() && manifest.lookup(name, s) &&
        (!std::isfinite(s.width) || !std::isfinite(s.height) || s.width < 0 || s.height < 0))
      std::abort();
    start = end + 1;
  }
  return 0;
}
