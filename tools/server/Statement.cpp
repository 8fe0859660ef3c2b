/*
 * Wraps SQLite statements and reuses compiled ones through a pool shared by the whole process. The
 * constructor takes a matching statement out of the pool or compiles one, the caller binds, steps
 * and reads columns, and the destructor resets the statement and puts it back. A statement is thus
 * either in the pool or owned by one object. SQLite errors in preparing, binding and stepping
 * become exceptions carrying the connection's message.
 */
#include "tools/server/Statement.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace zyn_server {

namespace {

// Statements done with, by connection and text, ready to be used again.
struct Kept {
  static constexpr size_t kMost = 512;  // per connection; beyond it statements are finalized
  std::mutex mutex;
  // A multimap, since several statements of the same text can be in use at once and all come back.
  std::unordered_map<sqlite3*, std::unordered_multimap<std::string, sqlite3_stmt*>> free;
};
Kept& kept() {
  static Kept k;
  return k;
}

void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK) throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
}  // namespace

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
  {
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    auto byDb = k.free.find(db);
    if (byDb != k.free.end()) {
      auto it = byDb->second.find(sql);
      if (it != byDb->second.end()) {
        stmt_ = it->second;
        // Taken out, not just looked up, so that no second Statement can step or bind it
        // meanwhile.
        byDb->second.erase(it);
        return;
      }
    }
  }
  // Compiled after the pool's lock is released, so other threads need not wait for it.
  check(db_,
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr),
        "prepare");
}

Statement::~Statement() {
  // Null after a move: the new owner returns the statement.
  if (!stmt_) return;
  // The result is not checked: sqlite3_reset repeats the error of the last step, which step() has
  // already thrown.
  sqlite3_reset(stmt_);
  // A reset keeps the bound values; without this the next user would inherit any parameter it does
  // not bind.
  sqlite3_clear_bindings(stmt_);
  {
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    auto& mine = k.free[db_];
    if (mine.size() < Kept::kMost) {
      mine.emplace(std::move(sql_), stmt_);
      return;
    }
  }
  sqlite3_finalize(stmt_);
}

// Call it once the connection's Statements are destroyed: one destroyed later would put its
// statement back in the pool under the closed connection's pointer.
void Statement::forget(sqlite3* db) {
  Kept& k = kept();
  std::lock_guard<std::mutex> lock(k.mutex);
  auto byDb = k.free.find(db);
  if (byDb == k.free.end()) return;
  for (auto& entry : byDb->second) sqlite3_finalize(entry.second);
  k.free.erase(byDb);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)) {
  other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, int64_t value) {
  check(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

Statement& Statement::bind(int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed, as the const char*
  // overload does.
  check(db_, sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

Statement& Statement::bindBlob(int index, const std::string& bytes) {
  check(db_, sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
        "bind");
  return *this;
}

Statement& Statement::bindNull(int index) {
  check(db_, sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(db_));
}

void Statement::run() {
  while (step()) {
  }
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
  const unsigned char* t = sqlite3_column_text(stmt_, column);
  // Asked for after the text, since fetching it may convert the value and change its length. A
  // NULL column reads as an empty string; isNull() tells the two apart.
  const int n = sqlite3_column_bytes(stmt_, column);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
}

std::string Statement::blob(int column) const {
  const void* b = sqlite3_column_blob(stmt_, column);
  const int n = sqlite3_column_bytes(stmt_, column);
  return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(n)) : std::string();
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace zyn_server
