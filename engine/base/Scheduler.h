#pragma once
// The scheduler: per-frame updates and timers, for nodes and for any other target.
//
// Time rules (also in engine/README.md):
//  - time is kept in double seconds; a timer accumulates the dt of every frame it takes part in;
//  - anything scheduled during a frame (or between frames) starts counting from the next scheduler pass
//    that begins after it was scheduled; it never runs in the pass in which it was scheduled;
//  - a timer fires when its accumulated time reaches its threshold within kTimeEpsilon (the delay for
//    the first firing when a delay is given, the interval otherwise); the overshoot is carried to the
//    next period; it fires at most once per frame: a frame longer than the interval drops the whole
//    periods it covers (no catch-up) and keeps the fraction;
//  - the callback receives the time accumulated since the previous firing (per-frame updates get dt);
//  - `repeat` counts firings after the first: repeat 0 fires once, kRepeatForever never stops;
//  - an interval of 0 fires every frame;
//  - a paused target's timers and updates do not accumulate time;
//  - per-frame updates run first (lower priority value first, ties in registration order), then
//    timers in registration order;
//  - unscheduling inside a callback (the callback's own timer or any other) is safe; scheduling the same
//    key on the same target again restarts that timer instead of adding a second one;
//  - a target that is a Ref is retained while it has any timer or update.

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;
  static constexpr double kTimeEpsilon = 1e-6;

  Scheduler();
  ~Scheduler() override;

  // Per-frame update. One per target; scheduling again replaces the callback and priority.
  void scheduleUpdate(Ref* target, int priority, bool paused, Callback fn);
  void scheduleUpdate(void* target, int priority, bool paused, Callback fn);
  void unscheduleUpdate(const void* target);
  bool isUpdateScheduled(const void* target) const;

  // Interval timer identified by (target, key). `paused` applies when the target has nothing scheduled
  // yet; otherwise the target keeps its current paused state.
  void schedule(Callback fn, Ref* target, const std::string& key, double interval, unsigned repeat = kRepeatForever,
                double delay = 0, bool paused = false);
  void schedule(Callback fn, void* target, const std::string& key, double interval, unsigned repeat = kRepeatForever,
                double delay = 0, bool paused = false);
  // Fires once after `delay`.
  void scheduleOnce(Callback fn, Ref* target, const std::string& key, double delay, bool paused = false) {
    schedule(std::move(fn), target, key, 0, 0, delay, paused);
  }
  void scheduleOnce(Callback fn, void* target, const std::string& key, double delay, bool paused = false) {
    schedule(std::move(fn), target, key, 0, 0, delay, paused);
  }
  void unschedule(const std::string& key, const void* target);
  // Timers and the per-frame update of the target.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;
  size_t timerCount(const void* target) const;
  size_t totalTimerCount() const;

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Opens a frame: what is scheduled from now on waits for the next frame. update() opens one itself
  // when the caller did not.
  void beginFrame();
  void update(double dt);
  uint64_t currentFrame() const { return frame_; }

  // Key for a member-function callback (the bytes of the member pointer).
  template <typename M>
  static std::string keyFor(M member) {
    std::string key(sizeof(member) + 1, '\0');
    key[0] = '#';
    std::memcpy(&key[1], &member, sizeof(member));
    return key;
  }

 private:
  struct Timer;
  struct Update;
  struct TargetEntry {
    const void* target = nullptr;
    Ref* ref = nullptr;
    bool paused = false;
    Update* update = nullptr;
    std::vector<Timer*> timers;
  };
  struct Timer {
    std::shared_ptr<TargetEntry> entry;
    std::string key;
    Callback fn;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned fired = 0;
    bool useDelay = false;
    bool dead = false;
    uint64_t stamp = 0;
  };
  struct Update {
    std::shared_ptr<TargetEntry> entry;
    int priority = 0;
    Callback fn;
    bool dead = false;
    uint64_t stamp = 0;
  };

  std::shared_ptr<TargetEntry> entryFor(const void* target, Ref* ref, bool paused);
  std::shared_ptr<TargetEntry> findEntry(const void* target) const;
  void scheduleImpl(Callback fn, const void* target, Ref* ref, const std::string& key, double interval,
                    unsigned repeat, double delay, bool paused);
  void scheduleUpdateImpl(const void* target, Ref* ref, int priority, bool paused, Callback fn);
  void killTimer(Timer* t);
  void releaseEntryIfEmpty(const std::shared_ptr<TargetEntry>& e);
  void insertUpdate(std::unique_ptr<Update> u);
  void compact();
  void flushReleases();

  std::unordered_map<const void*, std::shared_ptr<TargetEntry>> targets_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Update>> updates_;
  std::vector<std::unique_ptr<Update>> pendingUpdates_;
  std::vector<Ref*> pendingReleases_;
  uint64_t frame_ = 0;
  bool frameOpen_ = false;
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
