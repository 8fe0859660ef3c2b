/*
 * Turns player levels, item levels and experience into the limits and prices the server enforces.
 * The results depend only on the arguments, except that the upgrade cost also reads the piece's
 * star from its table. The two skill functions share one set of curves and read it in opposite
 * directions, experience to level and level to experience.
 */
#include "tools/server/GameRules.h"

#include <algorithm>

#include "tools/server/StaticTables.h"

namespace zyn_server {

int GameRules::heroSlots(int L) {
  if (L <= 1) return 2;
  if (L <= 3) return 3;
  if (L <= 10) return 4;
  if (L <= 15) return 5;
  if (L <= 20) return 6;
  if (L <= 25) return 7;
  return 8;
}

// A 3xxx piece of star 3 at level 10 gives c = 10000 + 800 = 10800, so (3 - 1) * 0.25 * 10800 *
// 0.8 = 4320. A star 1 piece costs 0.
int GameRules::equipUpdateCost(const StaticTables& tables, int id, int L) {
  const char* table = nullptr;
  float share = 1.0f;
  switch (id / 1000) {
    case 2: table = "weapon"; break;
    case 3: table = "armor"; share = 0.8f; break;
    case 4: table = "horse"; break;
    case 5: table = "ornament"; share = 0.8f; break;
    default: return 0;
  }
  const TextTable::Row* row = tables.row(table, id);
  if (!row) return 0;
  const float c = L <= 70 ? static_cast<float>(100 * L * L + 80 * L)
                          : static_cast<float>(L) * (5.0f * static_cast<float>(L) * static_cast<float>(L) - 15000.0f);
  const float star = static_cast<float>(row->integer("star"));
  return static_cast<int>((star - 1.0f) * 0.25f * c * share);
}

const std::vector<int>& GameRules::skillThresholds(int star) {
  static const std::vector<int> low{0, 4, 12, 28, 60, 124, 252};
  static const std::vector<int> four{0, 6, 18, 42, 90, 186, 378, 1146};
  static const std::vector<int> five{0, 8, 24, 56, 120, 248, 504, 1528, 22008};
  static const std::vector<int> six{0, 12, 36, 84, 180, 372, 756, 2292, 33012, 94452};
  static const std::vector<int> none;
  switch (star) {
    case 2:
    case 3: return low;
    case 4: return four;
    case 5: return five;
    case 6: return six;
    default: return none;
  }
}

// Star 3 with 30 experience passes 0, 4, 12 and 28, so it is level 4. A star without a curve stays
// at level 1.
int GameRules::skillLevelByExp(float exp, int star) {
  const auto& t = skillThresholds(star);
  int level = 1;
  for (size_t i = 0; i < t.size(); ++i)
    if (static_cast<float>(t[i]) <= exp) level = static_cast<int>(i) + 1;
  return level;
}

int GameRules::skillExpAtLevel(int level, int star) {
  const auto& t = skillThresholds(star);
  if (t.empty() || level < 1) return 0;
  return t[static_cast<size_t>(std::min(level, static_cast<int>(t.size()))) - 1];
}

}  // namespace zyn_server
