#pragma once
// Runs the game until a condition holds, bounded by wall-clock time (worker threads, sockets and
// local servers answer in real time). Nothing sleeps: each turn runs one frame (or, without a
// director, the main-thread deliveries) and yields to the workers. False when the bound passed.
//
//   ASSERT_TRUE(tests::pumpUntil(harness, [&] { return screen->isReady(); }));
//
// Tests that need no real time step the harness clock instead (Harness::runUntil, runFor).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/testing/Harness.h"

namespace tests {

namespace detail {
template <class Step>
bool turnUntil(Step step, const std::function<bool()>& done, double maxSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::yield();
  }
}
}  // namespace detail

// One frame of the harness per turn.
inline bool pumpUntil(engine::testing::Harness& harness, const std::function<bool()>& done,
                      double maxSeconds = 20.0) {
  return detail::turnUntil([&harness] { harness.runFrames(1); }, done, maxSeconds);
}

// Without a director: the main-thread deliveries per turn.
inline bool pumpUntil(const std::function<bool()>& done, double maxSeconds = 20.0) {
  return detail::turnUntil([] { engine::MainThreadQueue::instance().drain(); }, done, maxSeconds);
}

}  // namespace tests
