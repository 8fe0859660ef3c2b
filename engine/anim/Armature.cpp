/*
 * Plays an armature's movements by advancing a fractional playhead and sending events for the
 * whole frames it crosses. Play requests only reset the state and log a record; the events go out
 * later, from update(). Callbacks may restart or stop playback or take the node off stage, so a
 * generation counter is compared after each one and the running update gives up if it changed. The
 * play history is shared by all armatures and grows until cleared.
 */
#include "engine/anim/Armature.h"

#include <cmath>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<ArmaturePlayRecord>& history() {
  static std::vector<ArmaturePlayRecord> h;
  return h;
}
// A frame is reached when the playhead is within this many frames of it.
constexpr double kFrameEpsilon = 1e-6;
}  // namespace

const std::vector<ArmaturePlayRecord>& ArmatureAnimation::getPlayHistory() { return history(); }
void ArmatureAnimation::clearPlayHistory() { history().clear(); }

int ArmatureAnimation::getMovementCount() const {
  return static_cast<int>(owner_->getArmatureData().movements.size());
}

std::string ArmatureAnimation::getCurrentMovementID() const {
  if (movement_ < 0) return std::string();
  return owner_->getArmatureData().movements[static_cast<size_t>(movement_)].name;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
  if (movement_ < 0) return 0;
  const MovementData& m = owner_->getArmatureData().movements[static_cast<size_t>(movement_)];
  if (lastFrame_ < 0) return 0;
  if (complete_) return m.frameCount - 1;
  return static_cast<int>(lastFrame_ % m.frameCount);
}

void ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
  int index = owner_->getArmatureData().movementIndex(movement);
  if (index < 0) {
    log("armature %s: no movement \"%s\"", owner_->getArmatureName().c_str(), movement.c_str());
    return;
  }
  playWithIndex(index, durationTo, loop);
}

// Restarts from frame 0 even if the same movement is already playing, and lifts a pause. A bad
// index leaves the current playback untouched.
void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
  const ArmatureData& data = owner_->getArmatureData();
  if (index < 0 || index >= static_cast<int>(data.movements.size())) {
    log("armature %s: no movement %d", data.name.c_str(), index);
    return;
  }
  const MovementData& m = data.movements[static_cast<size_t>(index)];
  // Tells an update() that is in the middle of a callback that its movement is no longer current.
  ++generation_;
  movement_ = index;
  looping_ = loop < 0 ? m.loop : loop > 0;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  pendingStart_ = true;
  playhead_ = 0;
  lastFrame_ = -1;
  history().push_back({data.name, m.name, index, looping_});
}

// Keeps the movement and last frame, so the getters still report where playback halted.
void ArmatureAnimation::stop() {
  ++generation_;
  playing_ = false;
  pendingStart_ = false;
}

void ArmatureAnimation::setMovementEventCallFunc(Ref* target, SEL_MovementEvent selector) {
  if (!target || !selector) {
    setMovementEventCallFunc(MovementCallback());
    return;
  }
  setMovementEventCallFunc(
      [target, selector](Armature* a, MovementEventType t, const std::string& id) { (target->*selector)(a, t, id); },
      target);
}

void ArmatureAnimation::setMovementEventCallFunc(MovementCallback fn, Ref* target) {
  movementFn_ = std::move(fn);
  movementTarget_ = movementFn_ ? target : nullptr;
}

void ArmatureAnimation::setFrameEventCallFunc(Ref* target, SEL_FrameEvent selector) {
  if (!target || !selector) {
    setFrameEventCallFunc(FrameCallback());
    return;
  }
  setFrameEventCallFunc([target, selector](Armature* a, const std::string& name, int f) { (target->*selector)(a, name, f); },
                        target);
}

void ArmatureAnimation::setFrameEventCallFunc(FrameCallback fn, Ref* target) {
  frameFn_ = std::move(fn);
  frameTarget_ = frameFn_ ? target : nullptr;
}

// True if the callback neither played, stopped nor took the owner off stage. pause() does not
// raise the counter, so a pause made in a callback takes effect from the next update.
bool ArmatureAnimation::unchanged(uint64_t generation) const {
  return generation == generation_ && owner_->isRunning();
}

bool ArmatureAnimation::emitMovement(MovementEventType type) {
  uint64_t generation = generation_;
  // Calls a copy, because the callback may replace or clear movementFn_ while it runs.
  MovementCallback fn = movementFn_;
  if (fn) {
    RefGuard target(movementTarget_);
    fn(owner_, type, getCurrentMovementID());
  }
  return unchanged(generation);
}

bool ArmatureAnimation::emitFrame(const std::string& name, int frame) {
  uint64_t generation = generation_;
  FrameCallback fn = frameFn_;
  if (fn) {
    RefGuard target(frameTarget_);
    fn(owner_, name, frame);
  }
  return unchanged(generation);
}

void ArmatureAnimation::update(float dt) {
  if (!playing_ || paused_ || movement_ < 0) return;
  // The owner holds the movement data used below, so it must outlive any callback that drops it.
  RefGuard keep(owner_);
  const ArmatureData& data = owner_->getArmatureData();
  const MovementData& m = data.movements[static_cast<size_t>(movement_)];
  if (pendingStart_) {
    // Cleared before the event, so that a play() inside the callback can set it again for its own
    // Start.
    pendingStart_ = false;
    if (!emitMovement(MovementEventType::Start)) return;
  }
  playhead_ += static_cast<double>(dt) * data.frameRate * m.speed * speedScale_;
  const long long n = m.frameCount;
  long long current = static_cast<long long>(std::floor(playhead_ + kFrameEpsilon));
  // A very long frame does not replay every cycle it covers: keep at most one cycle and the rest.
  if (current - lastFrame_ > 2 * n) lastFrame_ = current - 2 * n;
  // Visits each frame crossed, so events are not lost when one update spans several frames. After
  // the cap, n = 10, lastFrame_ = 3 and current = 57 resume at 38, with loop ends at 40 and 50.
  for (long long k = lastFrame_ + 1; k <= current; ++k) {
    // Stored before any event, so callbacks that ask for the frame index see this frame.
    lastFrame_ = k;
    // Frame 0 of the first cycle is a multiple of n too, but ends nothing.
    if (k > 0 && k % n == 0) {
      if (!looping_) {
        // Steps back to the movement's last frame. The final state is set before the event, so a
        // callback can start a new movement without it being overwritten.
        lastFrame_ = k - 1;
        playing_ = false;
        complete_ = true;
        emitMovement(MovementEventType::Complete);
        return;
      }
      // Goes out before the events of the new cycle's frame 0.
      if (!emitMovement(MovementEventType::LoopComplete)) return;
    }
    const int frame = static_cast<int>(k % n);
    for (const auto& e : m.events) {
      if (e.frame == frame && !emitFrame(e.name, frame)) return;
    }
  }
}

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

Armature::Armature() : animation_(this) {}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
  const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
  if (!data) {
    log("armature %s: not loaded", name.c_str());
    return false;
  }
  data_ = *data;
  setAnchorPoint(Point(data_.anchorX, data_.anchorY));
  setContentSize(Size(data_.width, data_.height));
  // Without this the node would get no update() calls and the playhead would stand still.
  scheduleUpdate();
  return true;
}

void Armature::update(float dt) { animation_.update(dt); }

}  // namespace engine
