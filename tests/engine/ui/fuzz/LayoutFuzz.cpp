// Arbitrary bytes as a layout file: the reader yields a tree or null, never a half-built tree, and a
// tree it yields writes back to a layout that reads again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (engine::Panel* root = engine::LayoutReader::widgetFromBytes(bytes, "fuzz.json.ljs")) {
    const std::string text = engine::LayoutReader::toText(root);
    if (!engine::LayoutReader::widgetFromBytes(text, "fuzz-again.json.ljs")) std::abort();
  }
  engine::AutoreleasePool::instance().drain();
  return 0;
}
