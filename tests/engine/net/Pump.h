#pragma once
// Runs the main-thread delivery step until a condition holds, bounded by a deadline. Nothing sleeps:
// the loop only drains the queue and yields to the workers.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace net_test {

inline bool pumpUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  for (;;) {
    engine::MainThreadQueue::instance().drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
}

}  // namespace net_test
