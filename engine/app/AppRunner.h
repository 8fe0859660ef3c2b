#pragma once
// Drives an application the way a device would: launch once, frames, background and foreground,
// shutdown. The host calls frame() 60 times a second; tests call it with a fixed dt.

#include <memory>

#include "engine/app/Application.h"
#include "engine/base/Geometry.h"

namespace engine {

class AppRunner {
 public:
  // Takes the application; the frame size is the device's window in points.
  AppRunner(std::unique_ptr<Application> app, const Size& frameSize);
  ~AppRunner();  // shuts down when still running

  // Calls applicationDidFinishLaunching once; later calls do nothing. Returns its result.
  bool launch();
  void enterBackground();
  void enterForeground();
  bool isInBackground() const { return background_; }
  // One frame of dt seconds (default: the director's frame interval).
  void frame(double dt = -1);
  // True once the director ended (the game asked to quit).
  bool quitRequested() const;
  // Deletes the application (its teardown), then ends the director. Safe to call twice.
  void shutdown();
  Application* application() const { return app_.get(); }

 private:
  std::unique_ptr<Application> app_;
  bool launched_ = false;
  bool launchResult_ = false;
  bool background_ = false;
};

}  // namespace engine
