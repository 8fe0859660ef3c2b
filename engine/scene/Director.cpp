/*
 * Owns the frame loop, the scene stack and the services scenes use. Stack calls edit stack_ at
 * once and raise changePending_; applySceneChange later brings running_ into line with the top of
 * the stack. A running scene on the stack therefore carries two director references, one for the
 * stack slot and one for running_, and each is released separately. Ending goes through the same
 * pending change, while destroyInstance tears everything down immediately.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/scene/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Director* s_instance = nullptr;
}

Director* Director::getInstance() {
  if (!s_instance) s_instance = new Director();
  return s_instance;
}

bool Director::hasInstance() { return s_instance != nullptr; }

void Director::destroyInstance() {
  if (!s_instance) return;
  Director* d = s_instance;
  // s_instance stays set during teardown, so exit and cleanup code calling getInstance() still
  // reaches this director instead of creating a second one.
  d->teardown();
  s_instance = nullptr;
  d->release();
}

Director::Director() {
  scheduler_ = new Scheduler();
  actionManager_ = new ActionManager();
  touchDispatcher_ = new TouchDispatcher();
  view_ = new GLView();
}

Director::~Director() {
  view_->release();
  touchDispatcher_->release();
  actionManager_->release();
  scheduler_->release();
}

void Director::teardown() {
  RefGuard self(this);
  if (running_) {
    Scene* old = running_;
    old->onExit();
    old->cleanup();
    running_ = nullptr;
    old->release();
  }
  std::vector<Scene*> stack;
  // The member stack is emptied before the loop, so cleanup code sees no scenes and cannot disturb
  // the iteration.
  stack.swap(stack_);
  for (Scene* s : stack) {
    s->cleanup();
    s->release();
  }
  touchDispatcher_->removeAllDelegates();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  AutoreleasePool::instance().drain();
  // Objects released by the drain may have scheduled or run something on their way out.
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  ended_ = true;
}

void Director::setOpenGLView(GLView* view) {
  if (!view || view == view_) return;
  // Retain comes before release so that the swap never leaves view_ pointing at a released view;
  // null is refused above, which keeps view_ non-null for the size getters.
  view->retain();
  view_->release();
  view_ = view;
}

Size Director::getWinSize() const { return view_->getWinSize(); }
Size Director::getVisibleSize() const { return view_->getVisibleSize(); }
Point Director::getVisibleOrigin() const { return view_->getVisibleOrigin(); }

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) interval_ = seconds;
}

void Director::startAnimation() {
  if (!ended_) animating_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::step(double dt) {
  if (!animating_ || ended_) return;
  // Code run during the frame may call destroyInstance(); this reference keeps the members usable
  // until step returns.
  RefGuard self(this);
  ++frames_;
  totalTime_ += dt;
  lastDt_ = dt;
  scheduler_->beginFrame();
  actionManager_->beginFrame();
  MainThreadQueue::instance().drain();
  scheduler_->update(dt);
  actionManager_->update(dt);
  applySceneChange();
  if (running_) {
    RefGuard guard(running_);
    running_->visit();
  }
  AutoreleasePool::instance().drain();
}

void Director::removeFromStack(Scene* s) {
  // The running scene keeps the director's running reference until the switch, where it is cleaned up.
  if (s != running_) s->cleanup();
  s->release();
}

void Director::runWithScene(Scene* scene) {
  ENGINE_CHECK(scene,
               "This command can only be used to start the Director. There is already a scene present.");
  if (!stack_.empty()) {
    ENGINE_ASSERT(false, "a scene is already running; runWithScene acts as replaceScene");
    replaceScene(scene);
    return;
  }
  pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
  ENGINE_CHECK(scene, "the scene should not be null");
  if (stack_.empty()) {
    pushScene(scene);
    return;
  }
  if (stack_.back() == scene) return;
  scene->retain();
  Scene* old = stack_.back();
  // The slot is overwritten before the old scene is let go, so its cleanup already sees the new
  // stack.
  stack_.back() = scene;
  changePending_ = true;
  removeFromStack(old);
}

void Director::pushScene(Scene* scene) {
  ENGINE_CHECK(scene, "the scene should not be null");
  // One scene may hold only one slot, because applySceneChange looks scenes up by pointer to
  // decide on cleanup.
  ENGINE_CHECK(std::find(stack_.begin(), stack_.end(), scene) == stack_.end(),
               "the scene is already on the stack");
  scene->retain();
  stack_.push_back(scene);
  changePending_ = true;
}

void Director::popScene() {
  ENGINE_CHECK(!stack_.empty(), "running scene should not be null");
  Scene* top = stack_.back();
  stack_.pop_back();
  changePending_ = true;
  removeFromStack(top);
  if (stack_.empty()) end();
}

void Director::popToSceneStackLevel(int level) {
  if (level <= 0) {
    end();
    return;
  }
  // With four scenes and level 2, two are popped; a stack already at or below the level is left
  // alone.
  while (stack_.size() > static_cast<size_t>(level)) {
    Scene* top = stack_.back();
    stack_.pop_back();
    changePending_ = true;
    removeFromStack(top);
  }
}

void Director::end() {
  endRequested_ = true;
  changePending_ = true;
}

void Director::applySceneChange() {
  if (!changePending_) return;
  // Cleared first, so a change requested from onExit or onEnter below stays pending for the next
  // frame.
  changePending_ = false;
  Scene* target = (endRequested_ || stack_.empty()) ? nullptr : stack_.back();
  // A push followed by a pop within one frame leaves the same top, so the running scene neither
  // exits nor re-enters.
  if (target != running_) {
    Scene* old = running_;
    if (old) {
      RefGuard guard(old);
      old->onExit();
      // After a push the old scene is still on the stack, so it exits without cleanup and can be
      // entered again.
      if (std::find(stack_.begin(), stack_.end(), old) == stack_.end()) old->cleanup();
    }
    running_ = target;
    if (target) target->retain();
    if (old) old->release();
    if (target) {
      RefGuard guard(target);
      target->onEnter();
      target->onEnterTransitionDidFinish();
    }
  }
  if (endRequested_ && !ended_) {
    std::vector<Scene*> stack;
    stack.swap(stack_);
    // running_ is normally null by now, so a scene that has just exited but was still on the stack
    // gets its cleanup here.
    for (Scene* s : stack) removeFromStack(s);
    animating_ = false;
    ended_ = true;
    // Called after ended_ is set, so the callback sees a finished director.
    if (endCallback_) endCallback_();
  }
}

}  // namespace engine
