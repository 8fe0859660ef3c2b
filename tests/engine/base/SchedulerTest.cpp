/*
 * Runs the scheduler with hand-fed time steps and checks in which frame each callback fires.
 * Targets are mostly plain local variables whose addresses serve as keys; counted objects are used
 * where the tests look at ownership. The cases cover exact timing, changes made from inside
 * callbacks, the order within a frame, pausing, and how long a target is kept alive. Nothing runs
 * by itself: time passes when update() is called.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Scheduler;
constexpr double kFrame = 1.0 / 60;

struct Target : engine::Ref {
  static int alive;
  Target() { ++alive; }
  ~Target() override { --alive; }
};
int Target::alive = 0;

// Frames (1-based, counted from the first frame after scheduling) at which a timer fires.
std::vector<int> fireFrames(double interval, unsigned repeat, double delay, int frames, double dt = kFrame) {
  Scheduler s;
  int probe = 0;
  int frame = 0;
  std::vector<int> fired;
  // The callback captures the frame counter by reference, so it records the number of the frame
  // being updated at that moment.
  s.schedule([&](float) { fired.push_back(frame); }, &probe, "t", interval, repeat, delay);
  for (frame = 1; frame <= frames; ++frame) s.update(dt);
  return fired;
}

TEST(Scheduler, TimerFiguresAtSixtyFramesASecond) {
  struct Case {
    const char* what;
    double interval;
    unsigned repeat;
    double delay;
    int frames;
    std::vector<int> expected;
  };
  // The repeat value counts the firings after the first, so 0 fires once and 2 fires three times.
  // A delay takes the place of the first interval: 0.5 s gives frame 30, and one more second gives
  // frame 90.
  const std::vector<Case> cases = {
      {"0.01 s once fires in the next frame", 0, 0, 0.01, 5, {1}},
      {"3 s interval fires on frame 180, not 179", 3.0, Scheduler::kRepeatForever, 0, 400, {180, 360}},
      {"5 s once", 0, 0, 5.0, 400, {300}},
      {"15 s once", 0, 0, 15.0, 1000, {900}},
      {"interval 0 fires every frame", 0, Scheduler::kRepeatForever, 0, 3, {1, 2, 3}},
      {"repeat 2 fires three times", 1.0, 2, 0, 400, {60, 120, 180}},
      {"delay then interval", 1.0, Scheduler::kRepeatForever, 0.5, 100, {30, 90}},
  };
  for (const Case& c : cases) EXPECT_EQ(fireFrames(c.interval, c.repeat, c.delay, c.frames), c.expected) << c.what;
}

TEST(Scheduler, OneSecondTicksForHalfAnHourDoNotDrift) {
  // 108000 frames at 1/60 s must give exactly 1800 ticks, the last one in the last frame. Rounding
  // errors that added up would move that tick or lose it.
  std::vector<int> fired = fireFrames(1.0, Scheduler::kRepeatForever, 0, 1800 * 60);
  ASSERT_EQ(fired.size(), 1800u);
  EXPECT_EQ(fired.front(), 60);
  EXPECT_EQ(fired.back(), 1800 * 60);
}

TEST(Scheduler, CarriesOvershootButFiresAtMostOncePerFrame) {
  // dt 0.7 against a 1 s interval: 1.4 -> fire (0.4 left), 1.1 -> fire (0.1), 0.8, 1.5 -> fire ...
  EXPECT_EQ(fireFrames(1.0, Scheduler::kRepeatForever, 0, 6, 0.7), (std::vector<int>{2, 3, 5, 6}));
  // A 10 s frame fires a 1 s timer once and drops the periods it covered.
  Scheduler s;
  int probe = 0;
  std::vector<float> passed;
  s.schedule([&](float dt) { passed.push_back(dt); }, &probe, "t", 1.0);
  // Fires once with the full 10.25 s; of the overshoot only the 0.25 s beyond whole periods is
  // carried on.
  s.update(10.25);
  s.update(0.5);
  s.update(0.25);
  ASSERT_EQ(passed.size(), 2u);
  EXPECT_FLOAT_EQ(passed[0], 10.25f);
  EXPECT_FLOAT_EQ(passed[1], 1.0f);  // 0.25 kept + 0.5 + 0.25
}

TEST(Scheduler, SomethingScheduledDuringAFrameStartsNextFrame) {
  Scheduler s;
  int probe = 0, other = 0;
  std::vector<std::string> calls;
  s.schedule(
      [&](float) {
        calls.push_back("outer");
        s.schedule([&](float) { calls.push_back("inner"); }, &other, "inner", 0);
        s.scheduleUpdate(static_cast<void*>(&other), 0, false, [&](float) { calls.push_back("update"); });
      },
      &probe, "outer", 0, 0, 0);
  s.update(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  s.update(kFrame);
  // Both additions wait for the second frame, where the per-frame update runs ahead of the timer
  // although it was registered after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "update", "inner"}));
}

TEST(Scheduler, UnscheduleFromInsideCallbacksAndRestartOnReschedule) {
  Scheduler s;
  int a = 0, b = 0;
  int aCalls = 0, bCalls = 0;
  s.schedule(
      [&](float) {
        ++aCalls;
        s.unschedule("a", &a);  // itself
        // The timer of b is due in this same frame but has not run yet, so it must be skipped and
        // bCalls stays 0.
        s.unscheduleAllForTarget(&b);  // a later timer of this frame
      },
      &a, "a", 0);
  s.schedule([&](float) { ++bCalls; }, &b, "b", 0);
  s.update(kFrame);
  s.update(kFrame);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
  EXPECT_EQ(s.totalTimerCount(), 0u);

  // Scheduling the same key again restarts the timer instead of adding one.
  int fired = 0;
  s.schedule([&](float) { ++fired; }, &a, "tick", 1.0);
  for (int i = 0; i < 30; ++i) s.update(kFrame);
  // Half a second had already passed. Without a restart the timer would fire 30 frames from here;
  // instead it needs the full 60, so 59 frames give nothing and the next one fires.
  s.schedule([&](float) { ++fired; }, &a, "tick", 1.0);
  EXPECT_EQ(s.timerCount(&a), 1u);
  for (int i = 0; i < 59; ++i) s.update(kFrame);
  EXPECT_EQ(fired, 0);
  s.update(kFrame);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, UpdatesRunByPriorityThenRegistrationBeforeTimers) {
  Scheduler s;
  int t1 = 0, t2 = 0, t3 = 0, t4 = 0;
  std::vector<std::string> order;
  // Registered before the updates, yet expected last, because timers run after them.
  s.schedule([&](float) { order.push_back("timer"); }, &t4, "t", 0);
  s.scheduleUpdate(static_cast<void*>(&t1), 5, false, [&](float) { order.push_back("p5"); });
  s.scheduleUpdate(static_cast<void*>(&t2), -1, false, [&](float) { order.push_back("p-1"); });
  s.scheduleUpdate(static_cast<void*>(&t3), 5, false, [&](float) { order.push_back("p5 later"); });
  s.update(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p5", "p5 later", "timer"}));
}

TEST(Scheduler, PausedTargetsDoNotAccumulateTime) {
  Scheduler s;
  int probe = 0;
  int fired = 0;
  // The last argument starts the timer paused, so the 120 frames that follow, two seconds, count
  // for nothing.
  s.schedule([&](float) { ++fired; }, &probe, "t", 1.0, Scheduler::kRepeatForever, 0, true);
  for (int i = 0; i < 120; ++i) s.update(kFrame);
  EXPECT_EQ(fired, 0);
  s.resumeTarget(&probe);
  for (int i = 0; i < 59; ++i) s.update(kFrame);
  s.pauseTarget(&probe);
  // 59 frames have been counted so far. The pause keeps them without adding to them, so a single
  // frame after the resume completes the second.
  for (int i = 0; i < 60; ++i) s.update(kFrame);
  EXPECT_EQ(fired, 0);
  s.resumeTarget(&probe);
  s.update(kFrame);
  EXPECT_EQ(fired, 1);
}

TEST(Scheduler, RetainsRefTargetsWhileScheduled) {
  Scheduler s;
  Target* t = new Target();
  s.scheduleOnce([](float) {}, t, "once", 0.01);
  t->release();  // the scheduler's reference keeps it
  EXPECT_EQ(Target::alive, 1);
  // One frame of about 0.0167 s is longer than the 0.01 s delay, so the timer fires here and the
  // target loses its last reference.
  s.update(kFrame);  // fires once and lets go
  EXPECT_EQ(Target::alive, 0);

  // A target whose callback drops the last outside reference survives until the callback returns.
  Target* u = new Target();
  bool sawAlive = false;
  s.schedule(
      [&](float) {
        // This gives up the scheduler's hold on the target from inside its own callback. The next
        // line checks that deletion waits until the callback has returned.
        s.unscheduleAllForTarget(u);
        sawAlive = Target::alive == 1;
      },
      u, "t", 0);
  u->release();
  s.update(kFrame);
  EXPECT_TRUE(sawAlive);
  EXPECT_EQ(Target::alive, 0);
}

}  // namespace
