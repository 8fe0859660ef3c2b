/*
 * Runs the SQL of its callers over one shared SQLite connection. initDB() opens it, and the
 * create, delete, insert, update and select calls all go through run(), which prepares, binds,
 * steps and finalizes a single statement. The static result and errMsg are shared too: result is
 * overwritten by each run(), while errMsg keeps the text of the last failure even after a later
 * success.
 */
#include "Common/DBUtil.h"

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {
// Each names the database file, the SQLite result code and its message.
const char* const kOpenFailed = "can not open the database %s: error %d, %s";
const char* const kCreateFailed = "can not create or drop a table in the database %s: error %d, %s";
const char* const kWriteFailed = "can not write to the database %s: error %d, %s";
const char* const kQueryFailed = "can not query the database %s: error %d, %s";
// Blanks and semicolons after the first statement do not count: "select 1; " passes, "select 1;
// select 2" does not. A trailing SQL comment counts as more.
bool hasMoreStatements(const char* tail) {
  for (const char* p = tail; p && *p; ++p)
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ';') return true;
  return false;
}
}  // namespace

sqlite3* DBUtil::pDB = nullptr;
int DBUtil::result = SQLITE_OK;
std::string DBUtil::errMsg;
std::string DBUtil::existQuery;
std::string DBUtil::dbPath;

std::string DBUtil::getDbPath() { return engine::FileUtils::instance().getWritablePath() + "data.db"; }

void DBUtil::initDB(const std::string& path) {
  // A second initDB() replaces the connection, so the old handle has to be closed before pDB is
  // overwritten.
  closeDB();
  dbPath = path;
  result = sqlite3_open(path.c_str(), &pDB);
  if (result != SQLITE_OK) {
    // SQLite leaves the handle null only when it could not allocate one, and then there is nothing
    // to ask for a message.
    errMsg = pDB ? sqlite3_errmsg(pDB) : "out of memory";
    engine::log(kOpenFailed, dbPath.c_str(), result, errMsg.c_str());
    // The handle of a failed open is only good for closing.
    sqlite3_close(pDB);
    pDB = nullptr;
  }
}

void DBUtil::closeDB() {
  if (!pDB) return;
  sqlite3_close(pDB);
  pDB = nullptr;
}

// Returns true once the statement has run to its end. A null rows means the caller wants no result
// rows; on failure failText is the log format, filled with path, code and message.
bool DBUtil::run(const std::string& statement, const std::vector<std::string>& params, std::vector<Row>* rows,
                 const char* failText) {
  std::string msg;
  sqlite3_stmt* stmt = nullptr;
  if (!pDB) {
    result = SQLITE_MISUSE;
    msg = "database not open";
  } else {
    const char* tail = nullptr;
    result = sqlite3_prepare_v2(pDB, statement.c_str(), static_cast<int>(statement.size()), &stmt, &tail);
    if (result != SQLITE_OK) {
      msg = sqlite3_errmsg(pDB);
    } else if (!stmt) {
      // SQLite prepares blank or comment-only text successfully but yields no statement.
      result = SQLITE_MISUSE;
      msg = "empty statement";
    } else if (hasMoreStatements(tail)) {
      // One statement per call: trailing statements are refused before anything runs.
      result = SQLITE_MISUSE;
      msg = "more than one statement";
    } else if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
      // Checked here because SQLite would treat a placeholder left unbound as NULL without
      // reporting it.
      result = SQLITE_RANGE;
      msg = "parameter count does not match the statement";
    }
  }
  // Placeholders are numbered from 1, so params[0] goes to index 1. Each value is bound as text,
  // with its byte length. A failure above skips both this loop and the next.
  for (size_t i = 0; result == SQLITE_OK && i < params.size(); ++i)
    result = sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                               SQLITE_TRANSIENT);
  // result stays SQLITE_OK while rows arrive and after SQLITE_DONE; another step code is stored in
  // it and makes the call fail.
  while (result == SQLITE_OK) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      result = rc;
      break;
    }
    if (!rows) continue;
    Row row;
    int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
      const unsigned char* text = sqlite3_column_text(stmt, c);
      // The text is fetched before its byte count, so the count belongs to the converted text. A
      // NULL column becomes an empty string, the same as empty text.
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
    }
    rows->push_back(std::move(row));
  }
  // The message must be read before sqlite3_finalize(); one already set by the checks above is
  // kept.
  if (result != SQLITE_OK && msg.empty()) msg = sqlite3_errmsg(pDB);
  sqlite3_finalize(stmt);
  if (result == SQLITE_OK) return true;
  errMsg = msg;
  engine::log(failText, dbPath.empty() ? "(none opened)" : dbPath.c_str(), result, errMsg.c_str());
  // Rows read before the failure are dropped, so a caller never gets a partial result.
  if (rows) rows->clear();
  return false;
}

bool DBUtil::tableIsExist(const std::string& name) {
  if (!pDB) return false;
  existQuery = "select count(type) from sqlite_master where type='table' and name = ?";
  std::vector<Row> rows;
  if (!run(existQuery, {name}, &rows, kQueryFailed) || rows.empty() || rows[0].empty()) return false;
  // The count arrives as text, so a missing table reads "0".
  return rows[0][0] != "0";
}

void DBUtil::createTable(const std::string& statement, const std::string& name) {
  // The name is not compared with the statement, so the caller must pass the table that the
  // statement creates.
  if (tableIsExist(name)) return;
  run(statement, {}, nullptr, kCreateFailed);
}

void DBUtil::deleteTable(const std::string& statement, const std::string& name) {
  if (!tableIsExist(name)) return;
  run(statement, {}, nullptr, kCreateFailed);
}

bool DBUtil::insertData(const std::string& statement, const std::vector<std::string>& params) {
  return run(statement, params, nullptr, kWriteFailed);
}

bool DBUtil::deleteData(const std::string& statement, const std::vector<std::string>& params) {
  return run(statement, params, nullptr, kWriteFailed);
}

bool DBUtil::updateData(const std::string& statement, const std::vector<std::string>& params) {
  return run(statement, params, nullptr, kWriteFailed);
}

std::vector<DBUtil::Row> DBUtil::selectRows(const std::string& statement, const std::vector<std::string>& params) {
  std::vector<Row> rows;
  // An empty list means either no match or a failure; run() logs the latter.
  run(statement, params, &rows, kQueryFailed);
  return rows;
}
