// Arbitrary bytes as a property-list sprite sheet: the sheet adds whole frames or none, and removing
// it leaves the cache as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/PlistReader.h"
#include "engine/scene/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  const std::string xml(reinterpret_cast<const char*>(data), size);
  engine::PlistValue root;
  std::string error;
  const bool parsed = engine::PlistReader::parse(xml, root, error);
  if (!parsed && error.empty()) std::abort();
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  const size_t before = cache.getFrameCount();
  const size_t added = cache.addSpriteFramesWithData("res/anim/fuzz.plist", xml);
  if (added > 0 && !parsed) std::abort();
  if (added != cache.getFrameCountOfFile("res/anim/fuzz.plist")) std::abort();
  cache.removeSpriteFramesFromFile("res/anim/fuzz.plist");
  if (cache.getFrameCount() != before) std::abort();
  engine::AutoreleasePool::instance().drain();
  return 0;
}
