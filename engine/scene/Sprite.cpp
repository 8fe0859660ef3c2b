/*
 * Shows a texture or a sheet frame, tracking the rectangle, the content size and where the picture
 * came from. The factories run an init method, which looks up names in a cache and then goes
 * through the setters that hold the references. The sprite owns one reference to its texture and
 * one to its frame, both given back in the destructor. source_ decides which name is reported.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite::Sprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

Sprite::~Sprite() {
  if (texture_) texture_->release();
  if (frame_) frame_->release();
}

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& file) {
  Texture* t = TextureCache::instance().addImage(file);
  if (!t) return false;
  setTexture(t);
  setTextureRect(Rect(Point(), t->getContentSize()));
  source_ = Source::File;
  return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  if (!initWithFile(file)) return false;
  // Replaces the full-picture rectangle set by the call above, and the content size with it.
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(frameName);
  if (!f) {
    log("sprite frame %s not found", frameName.c_str());
    return false;
  }
  return initWithSpriteFrame(f);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    log("sprite frame is null");
    return false;
  }
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithTexture(Texture* texture) {
  // Tested here too, since the next line reads the texture's size before the other overload can
  // check it.
  if (!texture) return false;
  return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
  if (!texture) return false;
  setTexture(texture);
  setTextureRect(rect);
  source_ = Source::Texture;
  return true;
}

// Swaps the texture alone: rectangle, content size and source_ stay as they were, so the callers
// here set those themselves.
void Sprite::setTexture(Texture* texture) {
  if (texture == texture_) return;
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

bool Sprite::setTexture(const std::string& file) {
  Texture* t = TextureCache::instance().addImage(file);
  if (!t) return false;
  setTexture(t);
  // The load must have succeeded by now, as the old texture and frame are given up for good.
  if (frame_) {
    frame_->release();
    frame_ = nullptr;
  }
  setTextureRect(Rect(Point(), t->getContentSize()));
  source_ = Source::File;
  return true;
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Retain before release: when the same frame is set again, releasing first could destroy it
  // while it is still needed.
  frame->retain();
  if (frame_) frame_->release();
  frame_ = frame;
  setTexture(frame->getTexture());
  // Written directly because setTextureRect() would also set the content size to the trimmed one.
  // A 50x40 rectangle with an original size of 64x64 must give 64x64.
  rect_ = frame->getRect();
  setContentSize(frame->getOriginalSize());
  source_ = Source::Frame;
}

bool Sprite::setDisplayFrameWithName(const std::string& frameName) {
  SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(frameName);
  if (!f) {
    log("sprite frame %s not found", frameName.c_str());
    return false;
  }
  setDisplayFrame(f);
  return true;
}

std::string Sprite::dumpDetails() const {
  // frame_ can outlast a switch to a plain texture, so source_ is tested as well. A frame named
  // run1 gives frame="run1".
  if (source_ == Source::Frame && frame_) return "frame=\"" + frame_->getName() + "\"";
  if (texture_) return "picture=\"" + texture_->getKey() + "\"";
  return "";
}

std::string Sprite::getDisplayName() const {
  if (source_ == Source::Frame && frame_) return frame_->getName();
  if (texture_) return texture_->getKey();
  return "";
}

}  // namespace engine
