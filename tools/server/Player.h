#pragma once
// One player of the game server as the world stores it: the profile that the session and sync
// replies carry, the owned things as the list replies send them, and named values that request
// families keep for themselves (daily counters, claimed rewards, clocks). Families read and change a
// Player inside a World transaction; the transaction writes it back when the request succeeds.

#include <cstdint>
#include <map>
#include <string>

#include "protobuf/game.pb.h"

namespace zyn_server {

struct Player {
  std::string id;      // the game's player identifier ("p<n>")
  std::string userId;  // the channel's user identifier
  // id, name, newbie_step, level, exp, silver, gold, strength, combat, vip, renown, ... The token
  // field is never stored: the session fills it in its replies.
  game::m_users_sync profile;
  game::m_cards_index cards;
  game::m_card_ghosts_index ghosts;
  game::m_equips_index equips;
  game::m_skills_index skills;
  game::m_props_index props;
  game::m_fragments_index fragments;
  game::m_renowns_index renowns;
  // Named integers of the request families, by "<family>.<what>" (e.g. "daily.claimed.30001").
  std::map<std::string, int64_t> values;

  int64_t value(const std::string& key, int64_t fallback = 0) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  void setValue(const std::string& key, int64_t v) { values[key] = v; }
  void eraseValue(const std::string& key) { values.erase(key); }
};

}  // namespace zyn_server
