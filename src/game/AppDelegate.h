#pragma once
// The application object: start-up, background, foreground and the teardown of every singleton of
// the program. It owns nothing itself; everything it starts is a singleton or belongs to the engine.

#include "engine/app/Application.h"
#include "engine/scene/GLView.h"

class GameApplication : public engine::Application {
 public:
  // The design size of every layout.
  static constexpr float kDesignWidth = 640;
  static constexpr float kDesignHeight = 960;

  GameApplication();
  // Tears every singleton down in its fixed order.
  ~GameApplication() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Fixed width when the window's height over its width, computed in single precision, is at least
  // the double 1.4; exact fit otherwise (so exactly 7:5 gets exact fit).
  static engine::ResolutionPolicy designPolicyFor(float width, float height);

  // True from the start of the teardown: destructors that run late (screens left on the engine's
  // stack, script objects) must not create singletons again.
  static bool isShuttingDown() { return s_shuttingDown; }

 private:
  static bool s_shuttingDown;
};
