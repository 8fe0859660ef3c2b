/*
 * Ties a named rectangle to a texture that the frame keeps alive with its own reference.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/scene/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const std::string& name) {
  return createWith<SpriteFrame>([&](SpriteFrame* f) { return f->initWithTexture(texture, rect, name); });
}

SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

bool SpriteFrame::initWithTexture(Texture* texture, const Rect& rect, const std::string& name) {
  if (!texture) return false;
  // Retained before the old one is released, in case both are the same texture.
  texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  rect_ = rect;
  name_ = name;
  // Assumes an untrimmed frame; call setOriginalSize() after this, or its value is overwritten.
  originalSize_ = rect.size;
  return true;
}

}  // namespace engine
