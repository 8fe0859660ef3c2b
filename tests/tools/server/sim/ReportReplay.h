#pragma once
// Replays a battle the way the client's battle scene reads it and names the first thing a player
// would see go wrong: a side at the wrong parity, a hit on someone already fallen, a life before a
// hit that is not the life left, a round played that the grade does not allow, a duel whose winner
// contradicts the grade. Empty when the report is sound.

#include <map>
#include <set>
#include <string>

#include "protobuf/game.pb.h"
#include "tools/server/sim/SimTables.h"

namespace sim_test {

inline std::string replayProblem(const game::Battle& battle, const zyn_server::SimTables& tables) {
  // The bytes must decode with every required field present, as the client's reply decoder demands.
  game::Battle decoded;
  const std::string bytes = battle.SerializePartialAsString();
  if (!decoded.ParsePartialFromString(bytes) || !decoded.IsInitialized()) return "does not decode";

  const game::BattleReport& r = decoded.report();
  const int rank = decoded.rank();
  const int grade = rank < 0 ? -rank : rank;
  if (grade < 1 || grade > 3) return "grade " + std::to_string(rank);
  const int roundsFought = grade == 3 ? 1 : 2;
  if (r.rounds_size() != roundsFought) return "rounds " + std::to_string(r.rounds_size()) + " for grade " + std::to_string(rank);

  std::map<int, int> life;
  std::map<int, std::set<int>> carried;
  for (int side = 0; side < 2; ++side) {
    const game::BattleTeam& team = side == 0 ? r.attack() : r.defense();
    if (team.soldiers_size() > 8) return "more than eight soldiers";
    for (int k = 0; k < team.soldiers_size(); ++k) {
      const game::BattleSoldier& s = team.soldiers(k);
      if (s.position() != 2 * k + side) return "soldier " + std::to_string(k) + " at " + std::to_string(s.position());
      if (s.blood() < 0) return "negative life";
      life[s.position()] = s.blood();
      carried[s.position()].insert(s.skills().begin(), s.skills().end());
    }
  }
  auto standing = [&](int side) {
    for (const auto& [pos, hp] : life)
      if (pos % 2 == side && hp > 0) return true;
    return false;
  };

  for (int n = 0; n < roundsFought; ++n) {
    std::set<int> acted;
    for (const game::BattleEvent& e : r.rounds(n).events()) {
      const std::string at = "round " + std::to_string(n + 1) + " actor " + std::to_string(e.position());
      auto actor = life.find(e.position());
      if (actor == life.end() || actor->second <= 0) return at + " is not standing";
      if (!acted.insert(e.position()).second) return at + " acts twice";
      int kind = 0;
      if (e.skill_type() != 0) {
        const auto* skill = tables.skill(e.skill_type());
        if (!skill || !carried[e.position()].count(e.skill_type())) return at + " uses a skill it does not carry";
        kind = skill->effectType;
        if (kind != 7000 && kind != 7001) return at + " uses a passive skill";
      }
      if (e.fights_size() == 0) return at + " hits nobody";
      if (kind != 7001 && e.fights_size() != 1) return at + " hits more than one";
      for (const game::BattleFight& f : e.fights()) {
        auto target = life.find(f.position());
        if (target == life.end() || f.position() % 2 == e.position() % 2) return at + " hits its own side";
        if (target->second <= 0) return at + " hits a fallen fighter";
        if (!f.has_blood() || f.blood() != target->second) return at + " hit without the life left";
        if (f.damage() <= 0) return at + " deals no damage";
        target->second = std::max(0, f.blood() - f.damage());
      }
    }
    const bool own = standing(0), enemy = standing(1);
    const bool decidedHere = grade == 3 - n;
    if (decidedHere) {
      if (own == enemy) return "grade " + std::to_string(rank) + " but both or neither side stands";
      if ((rank > 0) != own) return "grade " + std::to_string(rank) + " for the wrong side";
      return {};
    }
    if (!own || !enemy) return "a side fell in round " + std::to_string(n + 1) + " but grade is " + std::to_string(rank);
  }
  // The duel: twice the force plus the life left of each side's standing fighters.
  long long strength[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    const game::BattleTeam& team = side == 0 ? r.attack() : r.defense();
    for (const game::BattleSoldier& s : team.soldiers())
      if (life[s.position()] > 0) strength[side] += 2LL * s.force() + life[s.position()];
  }
  if ((rank > 0) != (strength[0] > strength[1])) return "duel winner contradicts grade " + std::to_string(rank);
  return {};
}

}  // namespace sim_test
