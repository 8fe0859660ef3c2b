#pragma once
// The server's clock: the real time, moved by an offset that tests (and --clock) set. Every rule
// that depends on time (daily resets, regeneration, cool-downs) reads it here, so a test steps a day
// by setting the clock instead of sleeping.

#include <atomic>
#include <cstdint>

namespace zyn_server {

class Clock {
 public:
  // Seconds since 1970 (UTC) as the world sees them.
  int64_t now() const;
  // Makes now() return the given time from here on (it keeps running).
  void set(int64_t epochSeconds);
  void advance(int64_t seconds) { offset_ += seconds; }
  // The day number of a time (days since 1970, UTC): daily limits reset when it changes.
  static int64_t dayOf(int64_t epochSeconds) { return epochSeconds / 86400; }
  int64_t today() const { return dayOf(now()); }

 private:
  std::atomic<int64_t> offset_{0};
};

}  // namespace zyn_server
