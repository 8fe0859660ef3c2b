/*
 * Sets up a node that holds a retained texture, the part of it to show, the cap insets and a
 * target size. The file route and the sprite frame route fill the same fields and fail without a
 * texture or frame. Whichever size setter is called, the preferred size and the node's content
 * size stay equal.
 */
#include "engine/scene/NineSliceSprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& file) { return create(file, Rect(), Rect()); }

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& textureRect) {
  return create(file, textureRect, Rect());
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& textureRect, const Rect& capInsets) {
  return createWith<NineSliceSprite>([&](NineSliceSprite* s) { return s->initWithFile(file, textureRect, capInsets); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWith<NineSliceSprite>([&](NineSliceSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

NineSliceSprite::~NineSliceSprite() {
  if (texture_) texture_->release();
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& textureRect, const Rect& capInsets) {
  Texture* t = TextureCache::instance().addImage(file);
  if (!t) return false;
  // The destructor gives back this single reference, so init must run only once per object.
  t->retain();
  texture_ = t;
  file_ = file;
  // A rectangle without a positive width and height selects the whole texture, which is how the
  // shorter create overloads ask for it.
  rect_ = textureRect.size.width > 0 && textureRect.size.height > 0 ? textureRect : Rect(Point(), t->getContentSize());
  capInsets_ = capInsets;
  setAnchorPoint(Point(0.5f, 0.5f));
  setPreferredSize(rect_.size);
  return true;
}

bool NineSliceSprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(frameName);
  if (!f) {
    log("sprite frame %s not found", frameName.c_str());
    return false;
  }
  f->getTexture()->retain();
  texture_ = f->getTexture();
  file_ = frameName;
  rect_ = f->getRect();
  setAnchorPoint(Point(0.5f, 0.5f));
  // The node takes the frame's original size, not that of rect_, so layout keeps the full picture
  // size where the two differ.
  setPreferredSize(f->getOriginalSize());
  return true;
}

void NineSliceSprite::setPreferredSize(const Size& s) {
  preferred_ = s;
  // The base version is called directly because the override below would only store preferred_ a
  // second time.
  Node::setContentSize(s);
}

void NineSliceSprite::setContentSize(const Size& s) {
  preferred_ = s;
  Node::setContentSize(s);
}

}  // namespace engine
