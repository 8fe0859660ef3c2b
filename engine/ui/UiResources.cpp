/*
 * Finds a picture's size by name, trying cached sprite frames before the texture cache; out is
 * left untouched on failure.
 */
#include "engine/ui/UiResources.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace ui_resources {

bool pictureSize(const std::string& name, Size& out) {
  if (name.empty()) return false;
  if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name)) {
    out = frame->getOriginalSize();
    // Only when both sides are 0 does the frame's rectangle stand in for the original size.
    if (out.width == 0 && out.height == 0) out = frame->getRect().size;
    return true;
  }
  Texture* texture = TextureCache::instance().addImage(name);
  if (!texture) return false;
  out = texture->getContentSize();
  return true;
}

}  // namespace ui_resources
}  // namespace engine
