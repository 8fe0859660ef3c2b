#pragma once
// The fight's random source: a fixed generator (SplitMix64) whose sequence depends on the seed only,
// the same on every platform and library, so that one seed always replays one fight.

#include <cstdint>

namespace zyn_server {

class BattleRandom {
 public:
  explicit BattleRandom(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A value in [0, bound); 0 when bound is 0.
  uint32_t below(uint32_t bound) { return bound == 0 ? 0 : static_cast<uint32_t>(next() % bound); }

 private:
  uint64_t state_;
};

}  // namespace zyn_server
