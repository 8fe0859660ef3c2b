/*
 * Tracks the one live application through a pointer that the constructor sets and the destructor
 * clears, and forwards the frame interval to the director, so this class holds no copy of it.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
Application* s_app = nullptr;
}

Application* Application::getInstance() { return s_app; }

Application::Application() {
  ENGINE_ASSERT(s_app == nullptr, "only one application may exist");
  s_app = this;
}

Application::~Application() {
  if (s_app == this) s_app = nullptr;
}

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

double Application::getAnimationInterval() const { return Director::getInstance()->getAnimationInterval(); }

}  // namespace engine
