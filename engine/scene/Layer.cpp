/*
 * Ties touch registration to being on stage. Settings are stored at any time, but dispatcher_ is
 * non-null only while registered, and the setters use it to decide whether a change must be passed
 * on now or can wait for onEnter.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
}

Layer::~Layer() {
  // The dispatcher retains a registered layer, so this only runs once unregistered.
  if (dispatcher_) dispatcher_->release();
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  if (touchMode_ == TouchMode::OneByOne)
    d->addTargetedDelegate(this, touchPriority_, swallows_);
  else
    d->addStandardDelegate(this, touchPriority_);
  // Registering again with the same dispatcher must not take a second reference, since
  // unregistering releases just one.
  if (dispatcher_ != d) {
    d->retain();
    if (dispatcher_) dispatcher_->release();
    dispatcher_ = d;
  }
}

void Layer::unregisterWithTouchDispatcher() {
  // Makes a repeated call harmless, for instance on exit after touch was already switched off.
  if (!dispatcher_) return;
  TouchDispatcher* d = dispatcher_;
  // Cleared before the removal, so the layer already reports itself unregistered while the
  // dispatcher drops it.
  dispatcher_ = nullptr;
  // Layer has two delegate bases, so the cast names which one is passed.
  d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
  d->release();
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  // Off stage only the flag changes; onEnter reads it later.
  if (!running_) return;
  if (enabled)
    registerWithTouchDispatcher();
  else
    unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (dispatcher_) dispatcher_->setPriority(priority, static_cast<TargetedTouchDelegate*>(this));
}

void Layer::setTouchMode(TouchMode mode) {
  if (touchMode_ == mode) return;
  touchMode_ = mode;
  if (dispatcher_) {
    // The mode decides which kind of delegate is added, so the old registration is removed before
    // the new one is made.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallows_ == swallows) return;
  swallows_ = swallows;
  if (dispatcher_ && touchMode_ == TouchMode::OneByOne) registerWithTouchDispatcher();
}

void Layer::onEnter() {
  if (touchEnabled_) registerWithTouchDispatcher();
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) unregisterWithTouchDispatcher();
  Node::onExit();
}

}  // namespace engine
