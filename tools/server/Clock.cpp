/*
 * Adds a stored offset to the system time, both in whole seconds.
 */
#include "tools/server/Clock.h"

#include <chrono>

namespace zyn_server {

namespace {
int64_t realNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Clock::now() const { return realNow() + offset_.load(); }

// At real time 1000, set(5000) stores 4000; ten seconds later now() gives 5010.
void Clock::set(int64_t epochSeconds) { offset_ = epochSeconds - realNow(); }

}  // namespace zyn_server
