/*
 * Drives a progress timer's percentage linearly over the action's duration; ProgressTo reuses that
 * interpolation and only fills in the starting value when it starts.
 */
#include "engine/actions/ActionProgress.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(double d, float fromPercent, float toPercent) {
  return createWith<ProgressFromTo>([&](ProgressFromTo* a) {
    a->from_ = fromPercent;
    a->to_ = toPercent;
    return a->initWithDuration(d);
  });
}

void ProgressFromTo::update(double t) {
  if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(static_cast<float>(from_ + (to_ - from_) * t));
}

ProgressTo* ProgressTo::create(double d, float toPercent) {
  return createWith<ProgressTo>([&](ProgressTo* a) {
    a->to_ = toPercent;
    return a->initWithDuration(d);
  });
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // Read at each start, so a rerun begins at the timer's current percentage: 20 towards 80 gives
  // 50 at t = 0.5.
  if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

}  // namespace engine
