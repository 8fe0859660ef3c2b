#include "tools/server/GameRules.h"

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

}  // namespace zyn_server
