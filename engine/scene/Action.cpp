/*
 * Turns frame time into progress: startWithTarget() rewinds the action, step() adds dt and hands a
 * progress value to update(), and isDone() tells the caller when to stop stepping.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
  cancelled_ = false;
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(double) {}

void Action::update(double) {}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(double) {
  if (done_) return;
  done_ = true;
  update(1);
}

bool ActionInterval::initWithDuration(double d) {
  setDuration(d);
  elapsed_ = 0;
  return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(double dt) {
  elapsed_ += dt;
  double t = 1;
  // With duration 2 and elapsed 0.5, t is 0.25. Within kTimeEpsilon of the end it stays exactly 1,
  // by the same test as isDone().
  if (duration_ > kTimeEpsilon && elapsed_ + kTimeEpsilon < duration_)
    t = std::max(0.0, elapsed_ / duration_);
  update(t);
}

}  // namespace engine
