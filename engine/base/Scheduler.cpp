/*
 * Runs per-frame callbacks and timers for targets identified by address. Each target has one
 * shared entry holding its paused flag, its update and its timers, and a Ref target is retained
 * once for as long as that entry exists. update() walks the updates and then the timers. While it
 * runs, unscheduling only marks things dead, new updates are parked and releases are queued; the
 * end of the pass inserts, compacts and releases, in that order. Frame stamps keep new work out of
 * the pass that created it.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  unscheduleAll();
  flushReleases();
}

std::shared_ptr<Scheduler::TargetEntry> Scheduler::findEntry(const void* target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? nullptr : it->second;
}

// ref and paused count only when the entry is created. Later calls for the same target get the
// existing entry, so there is one retain however many timers it has.
std::shared_ptr<Scheduler::TargetEntry> Scheduler::entryFor(const void* target, Ref* ref, bool paused) {
  auto e = findEntry(target);
  if (e) return e;
  e = std::make_shared<TargetEntry>();
  e->target = target;
  e->ref = ref;
  e->paused = paused;
  if (ref) ref->retain();
  targets_[target] = e;
  return e;
}

void Scheduler::releaseEntryIfEmpty(const std::shared_ptr<TargetEntry>& e) {
  if (!e || e->update || !e->timers.empty()) return;
  auto it = targets_.find(e->target);
  // The address may already belong to a newer entry for the same target, which must stay.
  if (it == targets_.end() || it->second != e) return;
  targets_.erase(it);
  if (e->ref) {
    pendingReleases_.push_back(e->ref);
    e->ref = nullptr;
  }
  if (!updating_) flushReleases();
}

void Scheduler::flushReleases() {
  // A release can run a destructor that unschedules more and queues further releases, hence the
  // swap and the loop.
  while (!pendingReleases_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(pendingReleases_);
    for (Ref* r : batch) r->release();
  }
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback fn) {
  scheduleUpdateImpl(target, target, priority, paused, std::move(fn));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback fn) {
  scheduleUpdateImpl(target, nullptr, priority, paused, std::move(fn));
}

void Scheduler::scheduleUpdateImpl(const void* target, Ref* ref, int priority, bool paused, Callback fn) {
  if (!target || !fn) return;
  auto e = entryFor(target, ref, paused);
  if (e->update) {
    // With the same priority the update keeps its place and its stamp, and only the callback
    // changes. Another priority needs a new position, so the old update is marked dead and a new
    // one is made.
    if (e->update->priority == priority) {
      e->update->fn = std::move(fn);
      return;
    }
    e->update->dead = true;
    e->update = nullptr;
    needsCompact_ = true;
  }
  auto u = std::make_unique<Update>();
  u->entry = e;
  u->priority = priority;
  u->fn = std::move(fn);
  // An update runs only when its stamp is below the current frame. Scheduled at frame 4, it runs
  // in the pass that opens frame 5; scheduled after beginFrame() has opened frame 5, it waits for
  // 6.
  u->stamp = frame_;
  e->update = u.get();
  if (updating_)
    pendingUpdates_.push_back(std::move(u));
  else
    insertUpdate(std::move(u));
  if (!updating_ && needsCompact_) compact();
}

void Scheduler::insertUpdate(std::unique_ptr<Update> u) {
  // upper_bound puts the update behind those of equal priority: a 1 added to 0, 1, 1, 2 lands at
  // index 3.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), u->priority,
                              [](int p, const std::unique_ptr<Update>& x) { return p < x->priority; });
  updates_.insert(pos, std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
  auto e = findEntry(target);
  if (!e || !e->update) return;
  e->update->dead = true;
  e->update = nullptr;
  needsCompact_ = true;
  if (!updating_) compact();
  releaseEntryIfEmpty(e);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
  auto e = findEntry(target);
  return e && e->update;
}

void Scheduler::schedule(Callback fn, Ref* target, const std::string& key, double interval, unsigned repeat,
                         double delay, bool paused) {
  scheduleImpl(std::move(fn), target, target, key, interval, repeat, delay, paused);
}

void Scheduler::schedule(Callback fn, void* target, const std::string& key, double interval, unsigned repeat,
                         double delay, bool paused) {
  scheduleImpl(std::move(fn), target, nullptr, key, interval, repeat, delay, paused);
}

void Scheduler::scheduleImpl(Callback fn, const void* target, Ref* ref, const std::string& key, double interval,
                             unsigned repeat, double delay, bool paused) {
  ENGINE_CHECK(target && fn, "schedule needs a target and a callback");
  if (interval < 0) interval = 0;
  if (delay < 0) delay = 0;
  auto e = entryFor(target, ref, paused);
  Timer* t = nullptr;
  for (Timer* x : e->timers)
    if (x->key == key) t = x;
  if (!t) {
    auto owned = std::make_unique<Timer>();
    t = owned.get();
    t->entry = e;
    t->key = key;
    timers_.push_back(std::move(owned));
    e->timers.push_back(t);
  }
  // A new timer, or a restart of the existing one.
  t->fn = std::move(fn);
  t->interval = interval;
  t->delay = delay;
  t->repeat = repeat;
  t->elapsed = 0;
  t->fired = 0;
  t->useDelay = delay > 0;
  // A restart is stamped too, so a timer restarted by a callback does not count time until the
  // next frame.
  t->stamp = frame_;
}

// The timer leaves its target's list at once but stays allocated in timers_ until compact(), so a
// pass that holds a pointer to it can go on using it.
void Scheduler::killTimer(Timer* t) {
  if (t->dead) return;
  t->dead = true;
  needsCompact_ = true;
  auto e = t->entry;
  auto& v = e->timers;
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
  releaseEntryIfEmpty(e);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  auto e = findEntry(target);
  if (!e) return;
  // Iterates over a copy because killTimer() erases from e->timers.
  for (Timer* t : std::vector<Timer*>(e->timers))
    if (t->key == key) killTimer(t);
  if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  auto e = findEntry(target);
  if (!e) return;
  if (e->update) {
    e->update->dead = true;
    e->update = nullptr;
    needsCompact_ = true;
  }
  for (Timer* t : std::vector<Timer*>(e->timers)) killTimer(t);
  releaseEntryIfEmpty(e);
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  // The targets are collected first because unscheduling erases from targets_. One that has gone
  // by its turn is simply not found.
  std::vector<const void*> all;
  for (auto& kv : targets_) all.push_back(kv.first);
  for (const void* t : all) unscheduleAllForTarget(t);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto e = findEntry(target);
  if (!e) return false;
  for (Timer* t : e->timers)
    if (t->key == key) return true;
  return false;
}

size_t Scheduler::timerCount(const void* target) const {
  auto e = findEntry(target);
  return e ? e->timers.size() : 0;
}

size_t Scheduler::totalTimerCount() const {
  size_t n = 0;
  for (auto& kv : targets_) n += kv.second->timers.size();
  return n;
}

// The flag lives in the entry, so pausing a target with nothing scheduled has no effect, and the
// state is lost when its last timer or update goes.
void Scheduler::pauseTarget(const void* target) {
  if (auto e = findEntry(target)) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  if (auto e = findEntry(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto e = findEntry(target);
  return e && e->paused;
}

void Scheduler::beginFrame() {
  ++frame_;
  frameOpen_ = true;
}

void Scheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                timers_.end());
  updates_.erase(
      std::remove_if(updates_.begin(), updates_.end(), [](const std::unique_ptr<Update>& u) { return u->dead; }),
      updates_.end());
}

void Scheduler::update(double dt) {
  if (!frameOpen_) beginFrame();
  frameOpen_ = false;
  const uint64_t frame = frame_;
  // A callback may drop the last outside reference to the scheduler; this one lasts until the pass
  // has finished.
  RefGuard selfGuard(this);
  updating_ = true;

  for (size_t i = 0; i < updates_.size(); ++i) {
    Update* u = updates_[i].get();
    if (u->dead || u->entry->paused || u->stamp >= frame) continue;
    auto entry = u->entry;  // the update may be unscheduled by its own callback
    RefGuard guard(entry->ref);
    // Runs a copy, since the callback may reschedule itself and replace u->fn while it is running.
    Callback fn = u->fn;
    fn(static_cast<float>(dt));
  }

  const size_t count = timers_.size();  // timers added during the pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || t->entry->paused || t->stamp >= frame) continue;
    t->elapsed += dt;
    const double threshold = t->useDelay ? t->delay : t->interval;
    // The tolerance lets a timer fire a hair early; the tiny negative remainder then carries into
    // the next period, so no drift builds up.
    if (t->elapsed + kTimeEpsilon < threshold) continue;
    const double passed = t->elapsed;
    t->elapsed -= threshold;
    // With an interval of 1 and 2.5 accumulated, the subtraction leaves 1.5 and fmod keeps 0.5,
    // while the callback receives the full 2.5.
    if (t->interval > 0 && t->elapsed >= t->interval)
      t->elapsed = std::fmod(t->elapsed, t->interval);
    else if (t->interval <= 0)
      t->elapsed = 0;
    t->useDelay = false;
    ++t->fired;
    auto entry = t->entry;
    RefGuard guard(entry->ref);
    Callback fn = t->fn;
    // The last firing removes the timer before its callback runs, so the callback can schedule the
    // same key afresh. With repeat 2, the third firing is the first where fired exceeds repeat.
    if (t->repeat != kRepeatForever && t->fired > t->repeat) killTimer(t);
    fn(static_cast<float>(passed));
  }

  updating_ = false;
  // Updates unscheduled in the same pass are dropped here. Releases come last, when the lists are
  // settled, because a target's destructor may call back into the scheduler.
  for (auto& u : pendingUpdates_)
    if (!u->dead) insertUpdate(std::move(u));
  pendingUpdates_.clear();
  compact();
  flushReleases();
}

}  // namespace engine
