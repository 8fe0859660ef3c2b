#include "tools/server/World.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace zyn_server {

namespace {

const char* const kCoreSchema[] = {
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS serials(kind TEXT PRIMARY KEY, next INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL, profile BLOB, cards BLOB, ghosts BLOB, "
    "equips BLOB, skills BLOB, props BLOB, fragments BLOB, renowns BLOB, vals BLOB)",
    "CREATE UNIQUE INDEX IF NOT EXISTS players_by_name ON players(name) WHERE name <> ''",
    // Every player's own invite code (the profile's invite_code), found by code.
    "CREATE TABLE IF NOT EXISTS invite_codes(code TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE)",
};

constexpr const char* kWorldMark = "zyn-world";

void execOrThrow(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(text + " (in: " + sql.substr(0, 60) + ")");
  }
}

}  // namespace

World::~World() {
  if (!db_) return;
  Statement::forget(db_);
  sqlite3_close_v2(db_);
}

bool World::open(const std::string& path, std::string& error) {
  if (db_) return true;
  const std::string name = path.empty() ? ":memory:" : path;
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open the world file " + name + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  path_ = path;
  if (!path.empty()) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
      device_ = static_cast<unsigned long long>(info.st_dev);
      inode_ = static_cast<unsigned long long>(info.st_ino);
    }
  }
  sqlite3_busy_timeout(db_, 5000);
  try {
    // A file another program wrote is refused rather than changed.
    {
      Statement probe(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                           "('meta', 'serials', 'players')");
      probe.step();
      const int64_t others = probe.integer(0);
      Statement mark(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'meta'");
      mark.step();
      if (mark.integer(0) == 0 && others > 0) throw std::runtime_error("the file holds tables of something else");
    }
    execOrThrow(db_, "PRAGMA journal_mode = WAL");
    // A commit reaches the log before the reply is sent: a killed server keeps it. (NORMAL does not
    // wait for the disk itself; a power cut may lose the last commits, a kill loses none.)
    execOrThrow(db_, "PRAGMA synchronous = NORMAL");
    execOrThrow(db_, "PRAGMA foreign_keys = ON");
    write([&](Transaction& tx) {
      for (const char* sql : kCoreSchema) tx.exec(sql);
      Statement mark = tx.sql("SELECT value FROM meta WHERE key = 'format'");
      if (mark.step()) {
        if (mark.text(0) != kWorldMark) throw std::runtime_error("the file is not a zyn world");
      } else {
        tx.sql("INSERT INTO meta(key, value) VALUES('format', ?)").bind(1, kWorldMark).run();
      }
      for (const std::string& sql : schemas_) tx.exec(sql);
      for (auto& step : openings_) step(tx);
    });
  } catch (const std::exception& e) {
    error = "world file " + name + ": " + e.what();
    Statement::forget(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

void World::checkFile() {
  if (path_.empty()) return;
  if (!lost_) {
    struct stat info {};
    const bool there = ::stat(path_.c_str(), &info) == 0;
    if (there && static_cast<unsigned long long>(info.st_dev) == device_ &&
        static_cast<unsigned long long>(info.st_ino) == inode_)
      return;
    if (!there && errno != ENOENT) return;  // not known to be gone (a passing fault): go on
    lost_ = true;
    std::fprintf(stderr,
                 "zyn-server: the world file %s was %s while the server ran; no more requests are answered "
                 "(restart the server on its world file)\n",
                 path_.c_str(), there ? "replaced by another file" : "removed");
  }
  throw std::runtime_error("the world file " + path_ + " is gone");
}

void World::write(const std::function<void(Transaction&)>& work) {
  if (!db_) throw std::runtime_error("the world is not open");
  std::lock_guard<std::mutex> lock(mutex_);
  if (lost_) checkFile();  // throws: the file was found gone before
  Statement(db_, "BEGIN IMMEDIATE").run();
  try {
    Transaction tx(*this, db_);
    work(tx);
    Statement(db_, "COMMIT").run();
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Committed to the file that was opened, unless it was removed or replaced meanwhile: then the
  // change is not answered as done (and nothing after it is).
  checkFile();
}

}  // namespace zyn_server
