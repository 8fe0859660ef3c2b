#pragma once
// A skeletal animation node built from a registered armature description.
//
// Playback rules (also in engine/README.md):
//  - play(name) / playWithIndex(i) start a movement from frame 0; the loop argument: < 0 the
//    movement's own loop flag, 0 once, > 0 looping; the blend time (durationTo) changes nothing;
//  - the playhead advances by dt x frame rate x movement speed x speed scale frames per frame of the
//    running scene (paused off stage, like every node timer);
//  - the Start event is sent on the first update after play; a frame event is sent when the playhead
//    reaches its frame (frame 0 included, again on every loop); a movement of N frames ends when N
//    frames have passed: looping ones send LoopComplete and go on, others send Complete and stop on
//    their last frame;
//  - callbacks may play, stop, or remove and drop the armature: the armature stays alive until the
//    callback returns and no further event of that update is sent after such a change;
//  - create() of a name that no registered file describes logs one line and returns null.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature;

enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

using SEL_MovementEvent = void (Ref::*)(Armature* armature, MovementEventType type, const std::string& movementID);
using SEL_FrameEvent = void (Ref::*)(Armature* armature, const std::string& eventName, int frameIndex);
#define movementEvent_selector(_SELECTOR) static_cast<engine::SEL_MovementEvent>(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) static_cast<engine::SEL_FrameEvent>(&_SELECTOR)

// One play request, as the harness lists them.
struct ArmaturePlayRecord {
  std::string armature;
  std::string movement;
  int index = 0;
  bool loop = false;
};

class ArmatureAnimation {
 public:
  using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
  using FrameCallback = std::function<void(Armature*, const std::string&, int)>;

  explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}

  void play(const std::string& movement, int durationTo = -1, int loop = -1);
  void playWithIndex(int index, int durationTo = -1, int loop = -1);
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return complete_; }
  bool isLooping() const { return looping_; }
  int getMovementCount() const;
  // Empty before the first play.
  std::string getCurrentMovementID() const;
  int getCurrentMovementIndex() const { return movement_; }
  int getCurrentFrameIndex() const;
  void setSpeedScale(float scale) { speedScale_ = scale; }
  float getSpeedScale() const { return speedScale_; }

  void setMovementEventCallFunc(Ref* target, SEL_MovementEvent selector);
  void setMovementEventCallFunc(MovementCallback fn, Ref* target = nullptr);
  void setFrameEventCallFunc(Ref* target, SEL_FrameEvent selector);
  void setFrameEventCallFunc(FrameCallback fn, Ref* target = nullptr);

  void update(float dt);

  // Every play request since the last clear, in order (for tests and the harness).
  static const std::vector<ArmaturePlayRecord>& getPlayHistory();
  static void clearPlayHistory();

 private:
  bool emitMovement(MovementEventType type);
  bool emitFrame(const std::string& name, int frame);
  bool unchanged(uint64_t generation) const;

  Armature* owner_;
  int movement_ = -1;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool looping_ = false;
  bool pendingStart_ = false;
  double playhead_ = 0;  // frames since play
  long long lastFrame_ = -1;
  float speedScale_ = 1;
  uint64_t generation_ = 0;
  MovementCallback movementFn_;
  Ref* movementTarget_ = nullptr;
  FrameCallback frameFn_;
  Ref* frameTarget_ = nullptr;
};

class Armature : public Node {
 public:
  static Armature* create(const std::string& name);
  Armature();
  ~Armature() override;
  using Node::init;
  bool init(const std::string& name);
  std::string getDescription() const override { return "Armature"; }

  ArmatureAnimation* getAnimation() { return &animation_; }
  const ArmatureAnimation* getAnimation() const { return &animation_; }
  const std::string& getArmatureName() const { return data_.name; }
  const ArmatureData& getArmatureData() const { return data_; }

  void update(float dt) override;

 private:
  ArmatureData data_;  // a copy: purging the data manager leaves live armatures intact
  ArmatureAnimation animation_;
};

}  // namespace engine
