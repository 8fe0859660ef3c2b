/*
 * Builds frame lists from frame objects or from names looked up in SpriteFrameCache, and generates
 * numbered names for the latter. Both ways of filling end in addSpriteFrame(), which takes the
 * reference that the destructor gives back.
 */
#include "engine/scene/Animation.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, double delay, unsigned loops) {
  Animation* a = create();
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->setDelayPerUnit(delay);
  a->setLoops(loops);
  return a;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, double delay, unsigned loops) {
  Animation* a = create();
  // A missing name shortens the animation: 12 names with one not cached give 11 frames, so at
  // delay 0.1 and one loop it lasts 1.1 seconds, not 1.2.
  for (const std::string& n : names) a->addSpriteFrameWithName(n);
  a->setDelayPerUnit(delay);
  a->setLoops(loops);
  return a;
}

std::vector<std::string> Animation::frameNames(const std::string& pattern, int first, int last) {
  std::vector<std::string> out;
  // Both ends are included; last below first gives an empty list.
  for (int i = first; i <= last; ++i) {
    char buf[256];
    std::snprintf(buf, sizeof(buf), pattern.c_str(), i);
    out.emplace_back(buf);
  }
  return out;
}

Animation::~Animation() {
  for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // One reference per entry, so the same frame may be listed several times.
  frame->retain();
  frames_.push_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!f) {
    log("sprite frame %s not found", name.c_str());
    return false;
  }
  addSpriteFrame(f);
  return true;
}

}  // namespace engine
