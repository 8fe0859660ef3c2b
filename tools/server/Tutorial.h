#pragma once
// The tutorial's progress as the server keeps it (the profile's newbie_step), so that a player who
// logs in again resumes the tutorial where it was left. Past role creation (step 2) the client
// raises its own step by one at each checkpoint of the tutorial; each checkpoint ends with a request
// of its own, and the server raises the stored step when that request succeeds:
//
//   2 a campaign fight        5 a campaign fight          9 a skill-fragment fight   12 a skill made
//   3 a market recruit        6 equipment put on          10 other opponents listed  13 a skill fed
//   4 a hero put in the line  7 a bag item used           11 a skill-fragment fight
//                             8 equipment upgraded
//
// The tutorial ends in the arena: its ladder asked for at step 14 or 15 marks the tutorial done (16).

#include <string>
#include <vector>

#include "protobuf/common.pb.h"

namespace zyn_server {

struct Player;
class Transaction;

class Tutorial {
 public:
  static constexpr int kDone = 16;

  // Called after a signed request succeeded ("GET", "POST", "PUT" or "DELETE", and the route's
  // path with its "*" segments, e.g. "/equips/*").
  static void afterRequest(Player& p, const std::string& method, const std::string& routePath);

  // The altar's part of the tutorial waits for player level 5, which the tutorial's few fights do
  // not reach. Until then, while the tutorial runs, each daily task or milestone claimed also gives
  // the experience that takes the player to the start of the next level (one level a claim, as the
  // game raises a level once per experience gift): the gift added to the claim's gifts, or nothing.
  static constexpr int kAltarLevel = 5;
  static void addClaimExperience(Transaction& tx, Player& p, std::vector<game::Gift>& gifts);
};

}  // namespace zyn_server
