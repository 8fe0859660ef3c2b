/*
 * Runs queued jobs on threads started by the constructor. enqueue blocks while the queue is full,
 * workers take jobs from the front, and shutdown wakes both sides, lets the workers empty the
 * queue and joins them.
 */
#include "tools/server/BoundedPool.h"

namespace zyn_server {

BoundedPool::BoundedPool(size_t threads, size_t queueLimit) : limit_(queueLimit) {
  // Started in the body, once the mutex and conditions that work() uses at once are built.
  for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

BoundedPool::~BoundedPool() { shutdown(); }

void BoundedPool::enqueue(std::function<void()> fn) {
  std::unique_lock<std::mutex> lock(mutex_);
  room_.wait(lock, [this] { return stopping_ || jobs_.size() < limit_; });
  // After shutdown the connection is still served (it closes its socket), on the caller's thread.
  if (stopping_) {
    // Released first, since fn may run long and the workers need the mutex to drain the queue.
    lock.unlock();
    fn();
    return;
  }
  jobs_.push_back(std::move(fn));
  ready_.notify_one();
}

void BoundedPool::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The destructor's call after an explicit shutdown ends here.
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  ready_.notify_all();
  room_.notify_all();
  for (std::thread& t : threads_) {
    if (t.joinable()) t.join();
  }
  threads_.clear();
}

void BoundedPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    room_.notify_one();
    job();
  }
}

}  // namespace zyn_server
