#pragma once
// The server's fights. Two line-ups fight at most two rounds; in each round every fighter still
// standing acts once, the sides taking turns place by place (the side with the higher renown first,
// the challenger on equal renown). A fighter attacks normally or uses its strongest attack skill
// (single target or the whole enemy side); force makes a hit land harder now and then. A side whose
// fighters all fall loses in that round; when both stand after the second round, the mounted duel
// decides: each side's strength is twice the force plus the life left of its fighters standing.
//
// The result is a game::Battle: rank 3/-3 when decided in the first round, 2/-2 in the second,
// 1/-1 by the duel, positive when the challenger wins; the report holds the two sides as the fight
// began (challenger at even positions, 2k for place k, the other side at odd ones) and the rounds as
// fought, each hit with the target's life before it. One seed and one pair of sides give one fight.

#include <cstdint>

#include "protobuf/game.pb.h"
#include "tools/server/sim/BattleSide.h"

namespace zyn_server {

class SimTables;

class BattleSimulator {
 public:
  explicit BattleSimulator(const SimTables& tables) : tables_(tables) {}

  game::Battle fight(const BattleSide& attack, const BattleSide& defense, uint64_t seed) const;

  // One round of attacks on an enemy that does not strike back and cannot fall (the shared boss of
  // the crusade): every fighter of the side acts `passes` times on targets at positions 1, 3, 5, ...,
  // one per attacking fighter, the first being the one that single hits go to. Hits carry no life.
  struct Assault {
    game::BattleRound round;
    int64_t damage = 0;  // the sum of every hit
  };
  Assault assault(const BattleSide& attack, int targetDefence, int passes, uint64_t seed) const;

  // At most this many fighters of a side take part.
  static constexpr size_t kMaxFighters = 8;

 private:
  const SimTables& tables_;
};

}  // namespace zyn_server
