#pragma once
// One prepared SQLite statement with bound parameters. Values always go in through bind(), never
// into the SQL text. Parameters are numbered from 1, result columns from 0. Prepared statements are
// kept per connection and text once used (reset and unbound), so a request's statements are not
// compiled again for every request; forget() finalizes a connection's before it is closed.

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zyn_server {

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
  Statement& bind(int index, const std::string& text);
  Statement& bind(int index, const char* text) { return bind(index, std::string(text)); }
  Statement& bindBlob(int index, const std::string& bytes);
  Statement& bindNull(int index);

  // Advances to the next row: true while a row is there, false when done. Throws on an error.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  int64_t integer(int column) const;
  std::string text(int column) const;
  std::string blob(int column) const;
  bool isNull(int column) const;

  // Finalizes the statements kept for the connection (before it closes).
  static void forget(sqlite3* db);

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::string sql_;
};

}  // namespace zyn_server
