#pragma once
// The daily login reward: the first login of a day makes awards pending (one for a first day, up
// to three for a run of consecutive days) and brings the login gold. The daily reward screen draws
// them one by one with /users/get_award.

#include <cstdint>

#include "protobuf/common.pb.h"

namespace zyn_server {

class Transaction;
struct Player;

class LoginAward {
 public:
  static constexpr int kLoginGold = 100;

  // At a login: on a new day sets the pending awards and returns the login gold (0 otherwise);
  // the gold is already added to the player.
  static int onLogin(Player& p, int64_t today);
  static int pending(const Player& p);
  // Draws one pending award and gives it; false when none is pending.
  [[nodiscard]] static bool draw(Transaction& tx, Player& p, game::Gift& out);
};

}  // namespace zyn_server
