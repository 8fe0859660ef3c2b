#pragma once
// Renown: the achievement lines a player holds, worked out from what the player has done in the
// world. Each line has levels; a level is reached when the line's measure reaches that level's
// need, and gives its bonus:
//
//   23001 campaign   chapters cleared (the need is the last stage of the next chapter)  +10 a level
//   23002 stars      stages won with three stars: 1, 10, 30, 60, 100                   +5% a level
//   23003 spoils     silver won in campaign fights: 10000, 50000, 200000, 1000000        +10 a level
//   23004 heroes     heroes owned: 1, 5, 10, 20, 40                                    +10 a level
//   23005 victories  campaign fights won: 1, 50, 200, 500, 1000                         +10 a level
//   23006 rise       player level: 10, 20, 30, 40, 50, 60                               +10 a level
//
// A line is held from its first level on; the other kinds (23007 and up) are not earned by
// anything the world keeps. The total renown adds every line's bonus, a percentage line as its
// share of the campaign line's.

#include <vector>

#include "protobuf/common.pb.h"

namespace zyn_server {

struct Player;
class StaticTables;
class Transaction;

class Renown {
 public:
  static constexpr int kCampaign = 23001;
  // The counters the families keep for the lines (player values).
  static constexpr const char* kStageWins = "renown.stage_wins";
  static constexpr const char* kStageSilver = "renown.stage_silver";

  // Brings the player's lines and renown total up to what the player has done. Returns one renown
  // gift (gift_type = the line, num and level after the change) for every line that rose, as a
  // reply presents them.
  static std::vector<game::Gift> refresh(Transaction& tx, Player& p);

  static bool percentage(int type);
  static int total(const Player& p);
};

}  // namespace zyn_server
