#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(double) {
  if (target_) target_->setVisible(true);
}
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(double) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(double) {
  if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createWith<RemoveSelf>([&](RemoveSelf* a) {
    a->cleanup_ = cleanup;
    return true;
  });
}
void RemoveSelf::update(double) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Point& p) {
  return createWith<Place>([&](Place* a) {
    a->point_ = p;
    return true;
  });
}
void Place::update(double) {
  if (target_) target_->setPosition(point_);
}

CallFunc* CallFunc::create(std::function<void()> fn, Ref* owner) {
  return createWith<CallFunc>([&](CallFunc* a) {
    a->fn_ = std::move(fn);
    a->owner_ = owner;
    if (owner) owner->retain();
    return true;
  });
}
CallFunc::~CallFunc() {
  if (owner_) owner_->release();
}
void CallFunc::update(double) {
  if (!fn_) return;
  RefGuard guard(owner_);
  auto fn = fn_;
  fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn, Ref* owner) {
  return createWith<CallFuncN>([&](CallFuncN* a) {
    a->fn_ = std::move(fn);
    a->owner_ = owner;
    if (owner) owner->retain();
    return true;
  });
}
CallFuncN::~CallFuncN() {
  if (owner_) owner_->release();
}
void CallFuncN::update(double) {
  if (!fn_) return;
  RefGuard guard(owner_);
  auto fn = fn_;
  fn(target_);
}

}  // namespace engine
