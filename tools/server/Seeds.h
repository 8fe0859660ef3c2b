#pragma once
// What players start with: the starter kit of a new player.

namespace zyn_server {

class Transaction;
struct Player;

class Seeds {
 public:
  // Heroes, souls, equipment, skills, consumables and fragments from the static tables.
  static void starterKit(Transaction& tx, Player& p);
};

}  // namespace zyn_server
