#pragma once
// The rows of the shipped static tables that decide a fight: heroes, skills, the four equipment kinds,
// fates and the altar levels, the same rows the client compiles into its .bin files. The server fills
// them from the static tables it reads at start.

#include <map>
#include <string>
#include <vector>

namespace zyn_server {

class SimTables {
 public:
  struct HeroRow {
    int id = 0, star = 0, country = 0;
    int life = 0, power = 0, attack = 0, defence = 0;
    float lifeGrowth = 0, powerGrowth = 0, attackGrowth = 0, defenceGrowth = 0;
    int ownSkill = 0;
  };
  struct SkillRow {
    int id = 0, star = 0, effectType = 0;
    float baseValue = 0, growth = 0;
  };
  // Weapons (2xxx), armour (3xxx), horses (4xxx) and ornaments (5xxx).
  struct PieceRow {
    int id = 0, star = 0;
    float baseValue = 0, growth = 0;
    int salePrice = 0;
  };
  struct FateRow {
    int id = 0, hero = 0, kind = 0, attribute = 0, percent = 0;
    std::vector<int> partners;
  };

  void addHero(const HeroRow& row) { heroes_[row.id] = row; }
  void addSkill(const SkillRow& row) { skills_[row.id] = row; }
  void addPiece(const PieceRow& row) { pieces_[row.id] = row; }
  void addFate(FateRow row) { fates_.push_back(std::move(row)); }
  // The experience of the next altar level, from level 0 up.
  void addAltarLevel(int exp) { altar_.push_back(exp); }

  const HeroRow* hero(int id) const;
  const SkillRow* skill(int id) const;
  const PieceRow* piece(int id) const;
  // The hero's fates in table order.
  std::vector<const FateRow*> fatesOf(int heroId) const;
  // The altar level reached with that much experience (levels count from 0).
  int altarLevel(int exp) const;

  const std::map<int, HeroRow>& heroes() const { return heroes_; }
  const std::map<int, SkillRow>& skills() const { return skills_; }

 private:
  std::map<int, HeroRow> heroes_;
  std::map<int, SkillRow> skills_;
  std::map<int, PieceRow> pieces_;
  std::vector<FateRow> fates_;
  std::vector<int> altar_;  // experience of each level, from level 0
};

}  // namespace zyn_server
