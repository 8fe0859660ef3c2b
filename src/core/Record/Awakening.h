#pragma once
// Awakening: an owned hero of star 2 to 6 climbs from stage 0 to 10, one stage at a time, paying
// souls of its own kind; each stage reached adds unspent potential.

namespace awakening {

constexpr int kMaxStage = 10;

// Souls that take a hero of that star from that stage (0-9) to the next; 0 outside the table.
constexpr int soulsToAwaken(int star, int stage) {
  constexpr int kTable[5][10] = {
      {6, 15, 30, 45, 60, 75, 90, 105, 120, 135},    {15, 35, 45, 60, 75, 90, 105, 120, 135, 150},
      {30, 45, 60, 75, 90, 105, 120, 135, 150, 165}, {45, 60, 75, 90, 105, 120, 135, 150, 165, 180},
      {75, 90, 105, 120, 135, 150, 165, 180, 195, 210},
  };
  return star >= 2 && star <= 6 && stage >= 0 && stage < kMaxStage ? kTable[star - 2][stage] : 0;
}

// Potential added on reaching a stage (1-10); 0 for any other.
constexpr int potentialBonus(int stage) {
  constexpr int kBonus[kMaxStage + 1] = {0, 25, 50, 100, 200, 400, 800, 1600, 3200, 6400, 112775};
  return stage >= 1 && stage <= kMaxStage ? kBonus[stage] : 0;
}

}  // namespace awakening
