#include "tools/server/sim/SimTables.h"

#include <fstream>
#include <sstream>

namespace zyn_server {

namespace {

using Row = std::vector<std::string>;

// The rows of a table file with their line numbers: "#" comments and blank lines skipped.
bool readRows(const std::string& path, std::vector<std::pair<int, Row>>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    Row row;
    for (std::string f; fields >> f;) row.push_back(f);
    if (!row.empty()) out.emplace_back(number, std::move(row));
  }
  return true;
}

bool toInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

bool toFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

bool toList(const std::string& text, std::vector<int>& out) {
  out.clear();
  if (text == "-") return true;
  std::istringstream parts(text);
  for (std::string p; std::getline(parts, p, ',');) {
    int v;
    if (!toInt(p, v)) return false;
    out.push_back(v);
  }
  return true;
}

}  // namespace

bool SimTables::load(const std::string& resSrcDir) {
  heroes_.clear();
  skills_.clear();
  pieces_.clear();
  fates_.clear();
  altar_.clear();
  error_.clear();
  const std::string dir = resSrcDir + "/tables/";
  auto fail = [&](const std::string& file, int line) {
    error_ = file + (line > 0 ? ":" + std::to_string(line) + ": malformed row" : ": cannot be read");
    return false;
  };

  std::vector<std::pair<int, Row>> rows;
  if (!readRows(dir + "hero.txt", rows)) return fail("hero.txt", 0);
  for (const auto& [line, r] : rows) {
    HeroRow h;
    if (r.size() < 12 || !toInt(r[0], h.id) || !toInt(r[1], h.star) || !toInt(r[2], h.country) ||
        !toInt(r[3], h.life) || !toInt(r[4], h.power) || !toInt(r[5], h.attack) || !toInt(r[6], h.defence) ||
        !toFloat(r[7], h.lifeGrowth) || !toFloat(r[8], h.powerGrowth) || !toFloat(r[9], h.attackGrowth) ||
        !toFloat(r[10], h.defenceGrowth) || !toInt(r[11], h.ownSkill))
      return fail("hero.txt", line);
    heroes_[h.id] = h;
  }

  rows.clear();
  if (!readRows(dir + "skill.txt", rows)) return fail("skill.txt", 0);
  for (const auto& [line, r] : rows) {
    SkillRow s;
    if (r.size() < 5 || !toInt(r[0], s.id) || !toInt(r[1], s.star) || !toInt(r[2], s.effectType) ||
        !toFloat(r[3], s.baseValue) || !toFloat(r[4], s.growth))
      return fail("skill.txt", line);
    skills_[s.id] = s;
  }

  for (const char* file : {"weapon.txt", "armor.txt", "horse.txt", "ornament.txt"}) {
    rows.clear();
    if (!readRows(dir + file, rows)) return fail(file, 0);
    for (const auto& [line, r] : rows) {
      PieceRow p;
      if (r.size() < 6 || !toInt(r[0], p.id) || !toInt(r[1], p.star) || !toFloat(r[2], p.baseValue) ||
          !toFloat(r[4], p.growth) || !toInt(r[5], p.salePrice))
        return fail(file, line);
      pieces_[p.id] = p;
    }
  }

  rows.clear();
  if (!readRows(dir + "fate.txt", rows)) return fail("fate.txt", 0);
  for (const auto& [line, r] : rows) {
    FateRow f;
    int nameNumber;
    if (r.size() < 7 || !toInt(r[0], f.id) || !toInt(r[1], f.hero) || !toInt(r[2], nameNumber) ||
        !toInt(r[3], f.kind) || !toInt(r[4], f.attribute) || !toInt(r[5], f.percent) || !toList(r[6], f.partners))
      return fail("fate.txt", line);
    fates_.push_back(std::move(f));
  }

  rows.clear();
  if (!readRows(dir + "altar.txt", rows)) return fail("altar.txt", 0);
  for (const auto& [line, r] : rows) {
    int level, value;
    if (r.size() < 2 || !toInt(r[0], level) || !toInt(r[1], value) || level != static_cast<int>(altar_.size()))
      return fail("altar.txt", line);
    altar_.push_back(value);
  }
  return true;
}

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
