#pragma once
// The world of the local game server: one SQLite file (or memory, for a throw-away world) holding
// every player and whatever the request families store, the static tables read from res-src, and
// the settable clock. Every change happens in a transaction (write()); a request answered as done
// has been committed, so a restart, or a kill at any moment, keeps it.
//
// The file is opened in write-ahead-log mode: readers never wait for a writer and a commit is one
// append to the log.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/Clock.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"

struct sqlite3;

namespace zyn_server {

class World {
 public:
  explicit World(StaticTables tables) : tables_(std::move(tables)) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A request family's own tables ("CREATE TABLE IF NOT EXISTS ..."), created at open().
  void addSchema(const std::string& sql) { schemas_.push_back(sql); }
  // Something to do once the world is open, inside its first transaction (seeding).
  void addOpening(std::function<void(Transaction&)> step) { openings_.push_back(std::move(step)); }

  // Opens or creates the world file; an empty path keeps the world in memory. False with a
  // message when the file cannot be opened or is not a world.
  [[nodiscard]] bool open(const std::string& path, std::string& error);
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // Runs the work in one transaction, committed when it returns and rolled back when it throws
  // (the exception goes on to the caller). Transactions run one after another.
  //
  // The world file must stay the file that was opened: when it has been removed or replaced
  // (another device or inode at its path), the transaction throws, and so does every later one,
  // so that no change is answered as done that no file keeps.
  void write(const std::function<void(Transaction&)>& work);
  // True once the world file was found removed or replaced.
  bool lost() const { return lost_; }

  const StaticTables& tables() const { return tables_; }
  // Whether a new world gets the seeded players (Seeds); set before open().
  void setSeeded(bool seeded) { seeded_ = seeded; }
  bool seeded() const { return seeded_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

 private:
  StaticTables tables_;
  Clock clock_;
  std::vector<std::string> schemas_;
  std::vector<std::function<void(Transaction&)>> openings_;
  std::string path_;
  sqlite3* db_ = nullptr;
  bool seeded_ = true;
  // The world file's identity when it was opened.
  unsigned long long device_ = 0, inode_ = 0;
  std::atomic<bool> lost_{false};
  // Throws (and logs once) when the world file is no longer the one that was opened.
  void checkFile();
  std::mutex mutex_;
};

}  // namespace zyn_server
