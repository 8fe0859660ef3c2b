#include "core/Common/DBUtil.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {
// Each names the database file, the SQLite result code and its message.
const char* const kOpenFailed = "can not open the database %s: error %d, %s";
const char* const kCreateFailed = "can not create or drop a table in the database %s: error %d, %s";
const char* const kWriteFailed = "can not write to the database %s: error %d, %s";
const char* const kQueryFailed = "can not query the database %s: error %d, %s";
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

namespace {

// Whether an open database reads as whole: the check runs and answers "ok".
bool isWhole(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  bool whole = sqlite3_step(stmt) == SQLITE_ROW;
  if (whole) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    whole = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
  }
  sqlite3_finalize(stmt);
  return whole;
}

// The orders a damaged database still gives up. The rows are read in number order up to the first
// that does not read, then from the last one back down to it, so a damaged stretch in the middle
// loses only the rows it holds. `held` is the number of rows it says it holds, -1 when even that
// cannot be read; `gapAfter`/`gapBefore` bound the numbers of a stretch that did not read (both 0
// when every row read).
struct Salvage {
  std::vector<std::pair<std::string, std::string>> orders;
  long long held = -1;
  long long gapAfter = 0;
  long long gapBefore = 0;
  bool gap = false;
};

// Reads rows of `sql` (id, ex_id, ex_order; `bound` bound to ?1) into `out`; the id of the last row
// read goes to `last`. True when the scan ran to its end.
bool scanOrders(sqlite3* db, const char* sql, long long bound, std::vector<std::pair<std::string, std::string>>& out,
                long long& last) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  sqlite3_bind_int64(stmt, 1, bound);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    last = sqlite3_column_int64(stmt, 0);
    const unsigned char* id = sqlite3_column_text(stmt, 1);
    const unsigned char* order = sqlite3_column_text(stmt, 2);
    if (!order) continue;  // no order number: nothing to verify
    out.emplace_back(id ? reinterpret_cast<const char*>(id) : "",
                     std::string(reinterpret_cast<const char*>(order), static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

Salvage salvageOrders(sqlite3* db) {
  Salvage s;
  if (!db) return s;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t_ex_order", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    s.held = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  long long last = 0;
  if (scanOrders(db, "SELECT id, ex_id, ex_order FROM t_ex_order WHERE id > ?1 ORDER BY id", 0, s.orders, last))
    return s;
  // The forward scan broke off after row `last`: read back from the end down to it.
  std::vector<std::pair<std::string, std::string>> tail;
  long long first = 0;
  (void)scanOrders(db, "SELECT id, ex_id, ex_order FROM t_ex_order WHERE id > ?1 ORDER BY id DESC", last, tail, first);
  s.gap = true;
  s.gapAfter = last;
  s.gapBefore = tail.empty() ? 0 : first;
  s.orders.insert(s.orders.end(), tail.rbegin(), tail.rend());
  return s;
}

// A free name beside the file for keeping it aside: <file>.damaged, then .damaged.2, ...
std::string asideName(const std::string& path) {
  std::string aside = path + ".damaged";
  struct stat st;
  for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n) aside = path + ".damaged." + std::to_string(n);
  return aside;
}

}  // namespace

bool DBUtil::openWhole(const std::string& path) {
  struct stat st;
  const bool present = ::lstat(path.c_str(), &st) == 0;
  if (present && !S_ISREG(st.st_mode)) return false;  // a folder (or a link that leads nowhere) in its place
  // A file that is there but does not open is damaged; no file is a failed create.
  if (!openFile(path)) return !present;
  return isWhole(pDB);
}

bool DBUtil::openFile(const std::string& path) {
  result = sqlite3_open(path.c_str(), &pDB);
  if (result == SQLITE_OK) return true;
  errMsg = pDB ? sqlite3_errmsg(pDB) : "out of memory";
  engine::log(kOpenFailed, dbPath.c_str(), result, errMsg.c_str());
  // The handle of a failed open is only good for closing.
  sqlite3_close(pDB);
  pDB = nullptr;
  return false;
}

void DBUtil::initDB(const std::string& path) {
  closeDB();
  dbPath = path;
  if (openWhole(path)) return;
  // Damaged: what can still be read is carried into a new database, the file itself kept aside.
  const Salvage salvage = salvageOrders(pDB);
  const auto& orders = salvage.orders;
  const long long held = salvage.held;
  closeDB();
  const std::string aside = asideName(path);
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    const int err = errno;
    errMsg = std::strerror(err);
    result = SQLITE_CANTOPEN;
    engine::log("the order database %s is damaged and cannot be kept aside (%s); it is left as it is and not used",
                path.c_str(), errMsg.c_str());
    return;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string extra = path + suffix;
    if (::access(extra.c_str(), F_OK) == 0) (void)::rename(extra.c_str(), (aside + suffix).c_str());
  }
  if (!openFile(path)) return;
  run(order_table::kCreate, {}, nullptr, kCreateFailed);
  std::string kept;
  size_t carried = 0;
  for (const auto& o : orders) {
    if (!run(order_table::kInsert, {o.first, o.second}, nullptr, kWriteFailed)) continue;
    ++carried;
    kept += (kept.empty() ? "" : ", ") + order_table::masked(o.second);
  }
  std::string lost;
  if (salvage.gap && salvage.gapBefore > 0 && salvage.gapAfter == 0)
    lost = "the orders numbered before " + std::to_string(salvage.gapBefore) + " could not be read";
  else if (salvage.gap && salvage.gapBefore > 0)
    lost = "the orders numbered after " + std::to_string(salvage.gapAfter) + " and before " +
           std::to_string(salvage.gapBefore) + " could not be read";
  else if (salvage.gap && salvage.gapAfter > 0)
    lost = "the orders numbered after " + std::to_string(salvage.gapAfter) + " could not be read";
  else if (held < 0)
    lost = "how many orders it held cannot be read, and any beyond these are lost";
  else if (held > static_cast<long long>(orders.size()))
    lost = std::to_string(held - static_cast<long long>(orders.size())) + " of its " + std::to_string(held) +
           " orders could not be read";
  else
    lost = "every order it held was read";
  engine::log("the order database %s is damaged; kept it as %s and made it anew with %zu orders (%s); %s",
              path.c_str(), aside.c_str(), carried, kept.empty() ? "none" : kept.c_str(), lost.c_str());
}

void DBUtil::closeDB() {
  if (!pDB) return;
  sqlite3_close(pDB);
  pDB = nullptr;
}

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
      result = SQLITE_MISUSE;
      msg = "empty statement";
    } else if (hasMoreStatements(tail)) {
      // One statement per call: trailing statements are refused before anything runs.
      result = SQLITE_MISUSE;
      msg = "more than one statement";
    } else if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
      result = SQLITE_RANGE;
      msg = "parameter count does not match the statement";
    }
  }
  for (size_t i = 0; result == SQLITE_OK && i < params.size(); ++i)
    result = sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                               SQLITE_TRANSIENT);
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
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
    }
    rows->push_back(std::move(row));
  }
  if (result != SQLITE_OK && msg.empty()) msg = sqlite3_errmsg(pDB);
  sqlite3_finalize(stmt);
  if (result == SQLITE_OK) return true;
  errMsg = msg;
  engine::log(failText, dbPath.empty() ? "(none opened)" : dbPath.c_str(), result, errMsg.c_str());
  if (rows) rows->clear();
  return false;
}

bool DBUtil::tableIsExist(const std::string& name) {
  if (!pDB) return false;
  existQuery = "select count(type) from sqlite_master where type='table' and name = ?";
  std::vector<Row> rows;
  if (!run(existQuery, {name}, &rows, kQueryFailed) || rows.empty() || rows[0].empty()) return false;
  return rows[0][0] != "0";
}

void DBUtil::createTable(const std::string& statement, const std::string& name) {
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
  run(statement, params, &rows, kQueryFailed);
  return rows;
}
