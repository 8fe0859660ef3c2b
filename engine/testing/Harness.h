#pragma once
// Test harness for the engine: a fresh director with a chosen frame size, frame stepping with a fixed
// dt, touches at points, node look-ups and a text dump of the running scene, and log capture.
// Only one harness may live at a time (the director is a singleton); its destructor tears everything
// down (scenes, timers, actions, touch delegates, caches, queued main-thread work).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/GLView.h"
#include "engine/testing/LogCapture.h"

namespace engine {

class Director;
class Node;
class Scene;
class TargetedTouchDelegate;

namespace testing {

class Harness {
 public:
  static constexpr double kFrame = 1.0 / 60;

  struct Options {
    Size frameSize{640, 960};
    // When set, the design resolution 640 x 960 with this policy (else the window is the frame size).
    bool designResolution = true;
    Size designSize{640, 960};
    ResolutionPolicy policy = ResolutionPolicy::FixedWidth;
    bool quietLog = true;
  };

  Harness();
  explicit Harness(const Options& options);
  Harness(float frameWidth, float frameHeight);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Director* director() const;
  Scene* runningScene() const;
  // Runs the scene as the first scene and steps one frame so it is entered.
  void start(Scene* scene);

  // Frames of dt seconds.
  void runFrames(int frames, double dt = kFrame);
  // Enough whole frames of dt to cover the seconds (within the engine's time tolerance).
  int runFor(double seconds, double dt = kFrame);
  // Steps until the predicate holds (checked before every frame); false when it still fails after
  // maxFrames frames.
  bool runUntil(const std::function<bool()>& predicate, int maxFrames, double dt = kFrame);
  uint64_t framesRun() const { return frames_; }

  // Touches at design points. Each returns the delegate that claimed the touch (null when none).
  TargetedTouchDelegate* touchDown(const Point& p, int id = 0);
  void touchMove(const Point& p, int id = 0);
  void touchUp(const Point& p, int id = 0);
  void touchCancel(int id = 0);
  TargetedTouchDelegate* tap(const Point& p);
  // Touch down at `from`, moves in `steps` equal steps to `to`, touch up there.
  TargetedTouchDelegate* drag(const Point& from, const Point& to, int steps = 4);
  // Taps the centre of a node's world rectangle.
  TargetedTouchDelegate* tapNode(Node* node);

  // Depth-first look-ups in the running scene (or under `root`); the root itself is included.
  Node* findByName(const std::string& name, Node* root = nullptr) const;
  Node* findByTag(int tag, Node* root = nullptr) const;
  std::vector<Node*> findAllByName(const std::string& name, Node* root = nullptr) const;
  // Indented text of the running scene (or `root`): one node per line,
  // "<Kind> name=".." tag=.. z=.. pos=(x,y) size=(w,h) [hidden] [details]".
  std::string dump(Node* root = nullptr) const;
  static std::string dumpNode(Node* root);

  LogCapture& log() { return *log_; }

 private:
  void setUp(const Options& options);
  std::unique_ptr<LogCapture> log_;
  uint64_t frames_ = 0;
};

}  // namespace testing
}  // namespace engine
