#pragma once
// Hand-over from worker threads to the main thread. Workers post; the director drains the queue at
// the start of every frame, first in, first out. A callback posted while draining runs next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  static MainThreadQueue& instance();

  // Thread-safe.
  void post(std::function<void()> fn);
  // Runs everything posted before the call; returns how many ran. Main thread only.
  size_t drain();
  size_t pending() const;
  // Drops everything queued (teardown).
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
