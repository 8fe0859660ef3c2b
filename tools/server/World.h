#pragma once
// The server's state: accounts of the account host, chat lines and notices, and the players of the
// game server, each seeded at first login from the sample tables under res-src/tables.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "protobuf/game.pb.h"

namespace zyn_server {

// Identifiers read from the sample tables, in file order.
struct SeedTables {
  std::vector<int> heroes, skills, weapons, armors, horses, ornaments, consumables, fragments;
  std::vector<std::pair<int, int>> shopItems;  // consumable id, shop price
  // Reads "<dir>/tables/*.txt"; false when the hero table is missing.
  bool load(const std::string& resSrcDir);
};

struct Player {
  std::string userId;  // the channel's user identifier
  std::string id;      // the game's player identifier
  std::string name;
  std::string token;
  std::string sessionId;
  int level = 1, exp = 0, silver = 1000, gold = 100, strength = 30, combat = 12, vip = 0;
  game::m_cards_index cards;
  game::m_card_ghosts_index ghosts;
  game::m_equips_index equips;
  game::m_skills_index skills;
  game::m_props_index props;
  game::m_fragments_index fragments;
  game::m_renowns_index renowns;
  // Signing counters already used in this session; a counter is accepted once.
  std::set<int> usedBeats;
  int beatFloor = 0;  // every counter up to this one is used
};

class World {
 public:
  explicit World(SeedTables tables) : tables_(std::move(tables)) {}

  // The player of a channel user, created and seeded on first sight; a fresh token and session.
  Player& signIn(const std::string& userId);
  Player* byToken(const std::string& token);
  Player* byId(const std::string& id);
  // The player id of a channel user; empty when that user never signed in.
  std::string idOfUser(const std::string& userId) const;

  // Accounts: false when the e-mail is taken / unknown / the digest does not match.
  bool registerAccount(const std::string& email, const std::string& digest);
  bool verifyAccount(const std::string& email, const std::string& digest) const;
  bool changePassword(const std::string& email, const std::string& oldDigest, const std::string& newDigest);

  void addChat(const std::string& name, const std::string& text);
  // Chat lines with an id above lastId.
  std::vector<game::Chat> chatsAfter(int lastId) const;

  game::m_stores_index stores() const;
  game::m_packages_index packages() const;
  const SeedTables& tables() const { return tables_; }

 private:
  void seed(Player& p);

  SeedTables tables_;
  std::map<std::string, Player> players_;  // by channel user id
  std::map<std::string, std::string> accounts_;
  std::vector<game::Chat> chats_;
  int nextPlayer_ = 1;
};

}  // namespace zyn_server
