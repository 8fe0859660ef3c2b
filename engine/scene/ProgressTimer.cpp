/*
 * Holds a counted reference to a sprite, from init to destruction, along with how much of it to
 * show.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite) return false;
  sprite->retain();
  sprite_ = sprite;
  setAnchorPoint(Point(0.5f, 0.5f));
  // Taken once, so later changes to the sprite's size do not reach the timer.
  setContentSize(sprite->getContentSize());
  return true;
}

std::string ProgressTimer::dumpDetails() const {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "percent=%g", static_cast<double>(percentage_));
  return buf;
}

// 150 is stored as 100 and -5 as 0.
void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

}  // namespace engine
