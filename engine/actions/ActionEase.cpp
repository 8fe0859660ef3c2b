#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
  if (!inner) return false;
  inner->retain();
  inner_ = inner;
  return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(double t) { inner_->update(t >= 1 ? 1 : ease(t)); }

namespace {

template <typename T>
T* makeEase(ActionInterval* inner) {
  return createWith<T>([&](T* e) { return e->initWithAction(inner); });
}

double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

}  // namespace

#define ENGINE_DEFINE_EASE(Name, expr)                                     \
  Name* Name::create(ActionInterval* inner) { return makeEase<Name>(inner); } \
  double Name::ease(double t) const { return expr; }                      \
  Name* Name::clone() const {                                             \
    auto* c = dynamic_cast<ActionInterval*>(inner_->clone());             \
    return c ? create(c) : nullptr;                                       \
  }

#define ENGINE_DEFINE_RATE_EASE(Name, expr)                                \
  Name* Name::create(ActionInterval* inner, float rate) {                 \
    Name* e = makeEase<Name>(inner);                                      \
    if (e) e->rate_ = rate;                                               \
    return e;                                                             \
  }                                                                       \
  double Name::ease(double t) const {                                     \
    const double r = rate_;                                               \
    return expr;                                                          \
  }                                                                       \
  Name* Name::clone() const {                                             \
    auto* c = dynamic_cast<ActionInterval*>(inner_->clone());             \
    return c ? create(c, rate_) : nullptr;                                \
  }

ENGINE_DEFINE_RATE_EASE(EaseIn, std::pow(t, r))
ENGINE_DEFINE_RATE_EASE(EaseOut, std::pow(t, 1 / r))
ENGINE_DEFINE_RATE_EASE(EaseInOut,
                        t < 0.5 ? 0.5 * std::pow(t * 2, r) : 1.0 - 0.5 * std::pow((1 - t) * 2, r))
ENGINE_DEFINE_EASE(EaseSineIn, 1 - std::cos(t * M_PI / 2))
ENGINE_DEFINE_EASE(EaseSineOut, std::sin(t * M_PI / 2))
ENGINE_DEFINE_EASE(EaseSineInOut, -0.5 * (std::cos(M_PI * t) - 1))
ENGINE_DEFINE_EASE(EaseExponentialIn, t == 0 ? 0 : std::pow(2, 10 * (t - 1)) - 0.001)
ENGINE_DEFINE_EASE(EaseExponentialOut, t == 1 ? 1 : 1 - std::pow(2, -10 * t))
ENGINE_DEFINE_EASE(EaseBackIn, t* t*((1.70158 + 1) * t - 1.70158))
ENGINE_DEFINE_EASE(EaseBackOut, (t - 1) * (t - 1) * ((1.70158 + 1) * (t - 1) + 1.70158) + 1)
ENGINE_DEFINE_EASE(EaseBounceOut, bounceOut(t))
ENGINE_DEFINE_EASE(EaseElasticOut,
                   t == 0 ? 0 : std::pow(2, -10 * t) * std::sin((t - 0.3 / 4) * (2 * M_PI) / 0.3) + 1)

}  // namespace engine
