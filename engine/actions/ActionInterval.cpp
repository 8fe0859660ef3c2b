#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
namespace {

std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& in) {
  std::vector<FiniteTimeAction*> out;
  for (FiniteTimeAction* a : in)
    if (a) {
      a->retain();
      out.push_back(a);
    }
  return out;
}

void releaseAll(std::vector<FiniteTimeAction*>& v) {
  for (FiniteTimeAction* a : v) a->release();
  v.clear();
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& in) {
  std::vector<FiniteTimeAction*> out;
  for (FiniteTimeAction* a : in)
    if (FiniteTimeAction* c = a->clone()) out.push_back(c);
  return out;
}

uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
  double v = a + (static_cast<double>(b) - a) * t;
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

constexpr double kEps = Action::kTimeEpsilon;

}  // namespace

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createWith<Sequence>([&](Sequence* s) { return s->initWithActions(actions); });
}

Sequence::~Sequence() { releaseAll(actions_); }

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  releaseAll(actions_);
  actions_ = retainAll(actions);
  starts_.clear();
  double total = 0;
  for (FiniteTimeAction* a : actions_) {
    starts_.push_back(total);
    total += a->getDuration();
  }
  initWithDuration(total);
  return true;
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(double t) {
  const double time = t * duration_;
  Node* target = target_;
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    if (!currentStarted_) {
      a->startWithTarget(target);
      currentStarted_ = true;
    }
    const double d = a->getDuration();
    const double local = time - starts_[current_];
    if (t >= 1 || local + kEps >= d) {
      RefGuard guard(a);
      a->update(1);
      a->stop();
      ++current_;
      currentStarted_ = false;
      if (cancelled_) return;  // a step stopped this sequence (or removed its node with cleanup)
      continue;
    }
    a->update(d > kEps ? std::max(0.0, local / d) : 1);
    return;
  }
}

Sequence* Sequence::clone() const {
  auto copies = cloneAll(actions_);
  return create(copies);
}

FiniteTimeAction* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> rev;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    if (!r) return nullptr;
    rev.push_back(r);
  }
  return create(rev);
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createWith<Spawn>([&](Spawn* s) { return s->initWithActions(actions); });
}

Spawn::~Spawn() { releaseAll(actions_); }

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  releaseAll(actions_);
  actions_ = retainAll(actions);
  double longest = 0;
  for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
  initWithDuration(longest);
  return true;
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

void Spawn::update(double t) {
  const double time = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    const double d = a->getDuration();
    if (t >= 1 || time + kEps >= d) {
      RefGuard guard(a);
      finished_[i] = true;
      a->update(1);
      a->stop();
      if (cancelled_) return;
    } else {
      a->update(d > kEps ? time / d : 1);
    }
  }
}

Spawn* Spawn::clone() const {
  auto copies = cloneAll(actions_);
  return create(copies);
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) return nullptr;
  return createWith<Repeat>([&](Repeat* r) {
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    r->initWithDuration(action->getDuration() * times);
    return true;
  });
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  innerRunning_ = false;
  if (times_ > 0) {
    inner_->startWithTarget(target);
    innerRunning_ = true;
  }
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

void Repeat::update(double t) {
  const double d = inner_->getDuration();
  const double time = t * duration_;
  Node* target = target_;
  RefGuard guard(inner_);
  while (count_ < times_) {
    const double end = (count_ + 1) * d;
    if (t >= 1 || time + kEps >= end) {
      inner_->update(1);
      inner_->stop();
      innerRunning_ = false;
      ++count_;
      if (cancelled_) return;
      if (count_ < times_) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
      }
      continue;
    }
    inner_->update(d > kEps ? std::max(0.0, (time - count_ * d) / d) : 1);
    return;
  }
}

Repeat* Repeat::clone() const {
  FiniteTimeAction* c = inner_->clone();
  return c ? create(c, times_) : nullptr;
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  return createWith<RepeatForever>([&](RepeatForever* r) {
    action->retain();
    r->inner_ = action;
    return true;
  });
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  runs_ = 0;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(double dt) {
  Node* target = target_;
  RefGuard guard(inner_);
  inner_->step(dt);
  // A frame longer than several runs restarts at most this many times; the rest is dropped.
  for (int restarts = 0; inner_->isDone() && !cancelled_ && restarts < 1000; ++restarts) {
    const double over = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
    inner_->stop();
    ++runs_;
    if (cancelled_) return;
    inner_->startWithTarget(target);
    if (inner_->getDuration() <= kEps) return;  // an empty run repeats once per frame
    inner_->step(over);  // also shows the start of the new run when nothing is left over
  }
}

RepeatForever* RepeatForever::clone() const {
  auto* c = dynamic_cast<ActionInterval*>(inner_->clone());
  return c ? create(c) : nullptr;
}

// --- DelayTime

DelayTime* DelayTime::create(double d) {
  return createWith<DelayTime>([&](DelayTime* a) { return a->initWithDuration(d); });
}

// --- Move

MoveBy* MoveBy::create(double d, const Point& delta) {
  return createWith<MoveBy>([&](MoveBy* a) {
    a->delta_ = delta;
    return a->initWithDuration(d);
  });
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(double t) {
  if (target_)
    target_->setPosition(Point(static_cast<float>(start_.x + delta_.x * t), static_cast<float>(start_.y + delta_.y * t)));
}

MoveTo* MoveTo::create(double d, const Point& end) {
  return createWith<MoveTo>([&](MoveTo* a) {
    a->end_ = end;
    return a->initWithDuration(d);
  });
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = end_ - start_;
}

// --- Scale

ScaleTo* ScaleTo::create(double d, float sx, float sy) {
  return createWith<ScaleTo>([&](ScaleTo* a) {
    a->endX_ = sx;
    a->endY_ = sy;
    return a->initWithDuration(d);
  });
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(double t) {
  if (!target_) return;
  if (t >= 1) {
    target_->setScaleX(startX_ + deltaX_);
    target_->setScaleY(startY_ + deltaY_);
    return;
  }
  target_->setScaleX(static_cast<float>(startX_ + deltaX_ * t));
  target_->setScaleY(static_cast<float>(startY_ + deltaY_ * t));
}

ScaleBy* ScaleBy::create(double d, float sx, float sy) {
  return createWith<ScaleBy>([&](ScaleBy* a) {
    a->endX_ = sx;
    a->endY_ = sy;
    return a->initWithDuration(d);
  });
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

// --- Rotate

RotateTo* RotateTo::create(double d, float angle) {
  return createWith<RotateTo>([&](RotateTo* a) {
    a->end_ = angle;
    return a->initWithDuration(d);
  });
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateTo::update(double t) {
  if (target_) target_->setRotation(t >= 1 ? end_ : static_cast<float>(start_ + (end_ - start_) * t));
}

RotateBy* RotateBy::create(double d, float angle) {
  return createWith<RotateBy>([&](RotateBy* a) {
    a->angle_ = angle;
    return a->initWithDuration(d);
  });
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(double t) {
  if (target_) target_->setRotation(static_cast<float>(start_ + angle_ * t));
}

// --- Fade

FadeTo* FadeTo::create(double d, uint8_t opacity) {
  return createWith<FadeTo>([&](FadeTo* a) {
    a->to_ = opacity;
    return a->initWithDuration(d);
  });
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(double t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(double d) {
  return createWith<FadeIn>([&](FadeIn* a) {
    a->to_ = 255;
    return a->initWithDuration(d);
  });
}

void FadeIn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = 0;
  to_ = 255;
}

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(double d) {
  return createWith<FadeOut>([&](FadeOut* a) {
    a->to_ = 0;
    return a->initWithDuration(d);
  });
}

void FadeOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = 255;
  to_ = 0;
}

// --- Tint

TintTo* TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
  return createWith<TintTo>([&](TintTo* a) {
    a->to_ = Color3B(r, g, b);
    return a->initWithDuration(d);
  });
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(double t) {
  if (target_) target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

TintBy* TintBy::create(double d, int16_t dr, int16_t dg, int16_t db) {
  return createWith<TintBy>([&](TintBy* a) {
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return a->initWithDuration(d);
  });
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintBy::update(double t) {
  if (!target_) return;
  auto channel = [t](uint8_t from, int16_t delta) {
    return static_cast<uint8_t>(std::lround(std::clamp(from + delta * t, 0.0, 255.0)));
  };
  target_->setColor(Color3B(channel(from_.r, dr_), channel(from_.g, dg_), channel(from_.b, db_)));
}

// --- Blink

Blink* Blink::create(double d, unsigned times) {
  return createWith<Blink>([&](Blink* a) {
    a->times_ = times == 0 ? 1 : times;
    return a->initWithDuration(d);
  });
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::stop() {
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(double t) {
  if (!target_ || t >= 1) return;
  const double slice = 1.0 / times_;
  const double m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2);
}

// --- Animate

Animate* Animate::create(Animation* animation) {
  if (!animation) {
    log("Animate needs an animation");
    return nullptr;
  }
  return createWith<Animate>([&](Animate* a) {
    animation->retain();
    a->animation_ = animation;
    return a->initWithDuration(animation->getDuration());
  });
}

Animate::~Animate() {
  if (animation_) animation_->release();
  if (originalFrame_) originalFrame_->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = -1;
  if (originalFrame_) originalFrame_->release();
  originalFrame_ = nullptr;
  if (auto* s = dynamic_cast<Sprite*>(target)) {
    originalFrame_ = s->getDisplayFrame();
    if (originalFrame_) originalFrame_->retain();
  }
}

void Animate::stop() {
  if (animation_->getRestoreOriginalFrame() && originalFrame_)
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setDisplayFrame(static_cast<SpriteFrame*>(originalFrame_));
  ActionInterval::stop();
}

void Animate::update(double t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  const size_t n = frames.size();
  const unsigned loops = std::max(1u, animation_->getLoops());
  // Frame i of a run shows from i * delay; at the end the last frame stays.
  size_t index;
  if (t >= 1) {
    index = n - 1;
  } else {
    double pos = t * static_cast<double>(n) * loops + kEps;
    index = static_cast<size_t>(std::floor(pos)) % n;
  }
  if (static_cast<int>(index) != current_) {
    current_ = static_cast<int>(index);
    sprite->setDisplayFrame(frames[index]);
  }
}

}  // namespace engine
