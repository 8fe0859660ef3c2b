#pragma once
// One write transaction on the world file, open while a request is handled. Players are read into
// Player values and written back by save(); a family's own tables are reached with sql(), always
// with bound parameters. Nothing is visible to other requests before the transaction commits, and
// a request that is refused or fails leaves nothing behind.

#include <cstdint>
#include <map>
#include <string>

#include "tools/server/Player.h"
#include "tools/server/Statement.h"

struct sqlite3;

namespace zyn_server {

class World;
class StaticTables;

class Transaction {
 public:
  Transaction(World& world, sqlite3* db) : world_(world), db_(db) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // A statement on the world file ("?" placeholders, bound with Statement::bind).
  Statement sql(const std::string& text) { return Statement(db_, text); }
  void exec(const std::string& text);

  // Reads a player by game id / channel user id; false when there is none.
  [[nodiscard]] bool load(const std::string& playerId, Player& out);
  [[nodiscard]] bool loadByUser(const std::string& userId, Player& out);
  // The player id that has this name; empty when none has it.
  std::string idOfName(const std::string& name);
  // Writes the player back (only what changed since it was read).
  void save(const Player& p);
  // A new player of the channel user, with nothing but the starting profile (newbie_step 0).
  Player create(const std::string& userId);

  // A new identifier of a kind: the prefix and the next number of its counter ("c" -> "c17").
  std::string newId(const std::string& prefix);

  // A player's named values as stored: "key=value\n" lines (a key may hold "=", the value is after
  // the last one); a line without "=" or without a key is skipped.
  static std::string encodeValues(const std::map<std::string, int64_t>& values);
  static void decodeValues(const std::string& text, std::map<std::string, int64_t>& out);

  World& world() { return world_; }
  const StaticTables& tables() const;
  int64_t now() const;

 private:
  [[nodiscard]] bool loadWhere(const char* column, const std::string& key, Player& out);

  World& world_;
  sqlite3* db_;
  // The stored bytes of each player as read, so that save() writes only a change.
  std::map<std::string, std::string> readAs_;
};

}  // namespace zyn_server
