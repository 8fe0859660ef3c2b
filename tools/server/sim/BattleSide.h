#pragma once
// One side of a fight as the simulator takes it: a name, a renown and up to eight fighters in the
// order of their places, each with its final attributes and the skills it carries.

#include <string>
#include <vector>

namespace zyn_server {

struct Fighter {
  struct CarriedSkill {
    int id = 0;
    int level = 1;
  };
  int cardType = 0;  // hero 1-999, non-player fighter 8000-8999
  int life = 0;
  int attack = 0;
  int defence = 0;
  int force = 0;
  std::vector<CarriedSkill> skills;
};

struct BattleSide {
  std::string name;
  int renown = 0;
  std::vector<Fighter> fighters;  // at most eight take part; the rest are left out
};

}  // namespace zyn_server
