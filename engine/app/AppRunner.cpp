/*
 * Forwards the host's lifecycle events to the application and its frames to the director, using
 * flags to drop repeated or unmatched calls. The constructor sets the frame size, so it is known
 * before launch.
 */
#include "engine/app/AppRunner.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"

namespace engine {

AppRunner::AppRunner(std::unique_ptr<Application> app, const Size& frameSize) : app_(std::move(app)) {
  Director::getInstance()->getOpenGLView()->setFrameSize(frameSize.width, frameSize.height);
}

AppRunner::~AppRunner() { shutdown(); }

bool AppRunner::launch() {
  if (!app_ || launched_) return launchResult_;
  launched_ = true;
  launchResult_ = app_->applicationDidFinishLaunching();
  return launchResult_;
}

void AppRunner::enterBackground() {
  if (!app_ || background_) return;
  background_ = true;
  app_->applicationDidEnterBackground();
}

void AppRunner::enterForeground() {
  if (!app_ || !background_) return;
  background_ = false;
  app_->applicationWillEnterForeground();
}

void AppRunner::frame(double dt) {
  Director* d = Director::getInstance();
  d->step(dt < 0 ? d->getAnimationInterval() : dt);
}

// Asks hasInstance() first, so that a mere query does not create a director.
bool AppRunner::quitRequested() const { return Director::hasInstance() && Director::getInstance()->hasEnded(); }

// The application goes first, while the director still exists for its destructor. The emptied app_
// makes a second call return early.
void AppRunner::shutdown() {
  if (!app_) return;
  app_.reset();
  Director::destroyInstance();
  MainThreadQueue::instance().clear();
}

}  // namespace engine
