#pragma once
// The director: the window, the frame loop and the scene stack.
//
// One frame (step):
//  1. main-thread deliveries posted by workers since the last frame (MainThreadQueue), first in first out;
//  2. the scheduler: per-frame updates and timers, then the actions;
//  3. the pending scene change;
//  4. the draw pass: the running scene is visited (Node::visit; nothing is rasterised);
//  5. the automatic-release pool is drained.
// While the loop is stopped (stopAnimation, background, after end) step does nothing at all.
//
// Scene stack: run/replace/push/pop change the stack at once and take effect on the running scene at
// step 3 of the next frame; several requests in one frame give the stack they leave (the top of the
// stack is what runs next). At the switch the old scene exits first (onExit; cleanup too when it is no
// longer on the stack, i.e. after replace or pop, not after push), then the new scene becomes the
// running scene and enters (onEnter, then onEnterTransitionDidFinish). A scene that leaves the stack
// without ever running is cleaned up and released at once. Popping the last scene ends the director.

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/GLView.h"

namespace engine {

class ActionManager;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director : public Ref {
 public:
  static Director* getInstance();
  // Ends everything at once (scenes exit and are cleaned up, timers, actions and touch delegates are
  // dropped, the pool is drained) and deletes the director; the next getInstance() makes a new one.
  static void destroyInstance();
  static bool hasInstance();

  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }
  Size getWinSize() const;
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return interval_; }
  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return animating_; }

  // One frame of dt seconds; mainLoop() is one frame of the animation interval.
  void step(double dt);
  void mainLoop() { step(interval_); }

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void popToRootScene() { popToSceneStackLevel(1); }
  // Pops until `level` scenes remain (level 0 ends the director).
  void popToSceneStackLevel(int level);
  // Requests the end: at the next scene-change step the running scene exits, the stack is emptied and
  // the loop stops; the end callback then runs (the application closes).
  void end();
  bool isEndRequested() const { return endRequested_; }
  bool hasEnded() const { return ended_; }
  void setEndCallback(std::function<void()> fn) { endCallback_ = std::move(fn); }

  Scene* getRunningScene() const { return running_; }
  // The scene that will run after the next scene-change step (null when nothing is pending).
  Scene* getNextScene() const { return next_; }
  // Depth of the scene stack.
  size_t getSceneCount() const { return stack_.size(); }
  const std::vector<Scene*>& getSceneStack() const { return stack_; }

  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }

  uint64_t getTotalFrames() const { return frames_; }
  double getTotalTime() const { return totalTime_; }
  double getDeltaTime() const { return lastDt_; }

 private:
  Director();
  ~Director() override;
  void removeFromStack(Scene* s);
  void applySceneChange();
  void teardown();

  GLView* view_ = nullptr;
  Scheduler* scheduler_ = nullptr;
  ActionManager* actionManager_ = nullptr;
  TouchDispatcher* touchDispatcher_ = nullptr;
  std::vector<Scene*> stack_;
  Scene* running_ = nullptr;
  Scene* next_ = nullptr;
  double interval_ = 1.0 / 60;
  bool animating_ = true;
  bool endRequested_ = false;
  bool ended_ = false;
  bool changePending_ = false;
  std::function<void()> endCallback_;
  uint64_t frames_ = 0;
  double totalTime_ = 0;
  double lastDt_ = 0;
};

}  // namespace engine
