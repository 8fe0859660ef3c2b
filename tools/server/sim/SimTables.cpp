#include "tools/server/sim/SimTables.h"

namespace zyn_server {

const SimTables::HeroRow* SimTables::hero(int id) const {
  auto it = heroes_.find(id);
  return it == heroes_.end() ? nullptr : &it->second;
}

const SimTables::SkillRow* SimTables::skill(int id) const {
  auto it = skills_.find(id);
  return it == skills_.end() ? nullptr : &it->second;
}

const SimTables::PieceRow* SimTables::piece(int id) const {
  auto it = pieces_.find(id);
  return it == pieces_.end() ? nullptr : &it->second;
}

std::vector<const SimTables::FateRow*> SimTables::fatesOf(int heroId) const {
  std::vector<const FateRow*> out;
  for (const FateRow& f : fates_) {
    if (f.hero == heroId) out.push_back(&f);
  }
  return out;
}

int SimTables::altarLevel(int exp) const {
  // Each level's experience is spent in turn; the level is the count of levels paid for in full,
  // held at the last level of the table.
  if (exp < 0) return -1;
  int level = 0;
  long left = exp;
  for (size_t n = 0; n < altar_.size(); ++n) {
    left -= altar_[n];
    if (left < 0) return level;
    if (n + 1 < altar_.size()) ++level;
  }
  return level;
}

}  // namespace zyn_server
