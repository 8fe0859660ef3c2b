#pragma once
// The local SQLite database "data.db" in the writable folder: one global connection that every user
// opens, uses and closes within one call. Failures are logged and otherwise ignored: after a failed
// open every statement fails (and is logged) and reads give no rows.
//
// Values from outside the program (product identifiers, order numbers) are always bound parameters;
// no statement text is ever built from them. Main thread only.

#include <string>
#include <vector>

struct sqlite3;

// The table of store orders awaiting verification, and the statements the program runs on it.
namespace order_table {
constexpr const char* kName = "t_ex_order";
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS t_ex_order (id integer primary key AutoIncrement, ex_id varchar(32), "
    "ex_order varchar(64))";
constexpr const char* kInsert = "INSERT INTO t_ex_order (ex_id, ex_order) VALUES (?, ?)";
constexpr const char* kSelectAll = "SELECT * FROM t_ex_order";
constexpr const char* kDeleteOrder = "DELETE FROM t_ex_order WHERE ex_order = ?";

// An order number is the receipt that credits gold: logs show only its first and last characters.
inline std::string masked(const std::string& order) {
  if (order.size() <= 2) return std::string(order.size(), '*');
  return order.front() + std::string(order.size() - 2, '*') + order.back();
}
}  // namespace order_table

class DBUtil {
 public:
  using Row = std::vector<std::string>;

  // The writable folder + "data.db".
  static std::string getDbPath();
  // Opens (creating when absent) the database into the global handle. A damaged file (one that
  // does not read as a whole database, or a folder in its place) is kept aside as <file>.damaged
  // and made anew with the orders that could still be read, in one log line that names both
  // files and what was lost.
  static void initDB(const std::string& path);
  static void closeDB();
  static sqlite3* getDbInstance() { return pDB; }

  // False when no database is open; otherwise whether a table of that name exists.
  static bool tableIsExist(const std::string& name);
  // Executes the statement only when the table does not exist yet.
  static void createTable(const std::string& statement, const std::string& name);
  // Executes the statement only when the table exists.
  static void deleteTable(const std::string& statement, const std::string& name);

  // One statement each; `params` are bound to its "?" placeholders in order.
  static bool insertData(const std::string& statement, const std::vector<std::string>& params = {});
  static bool deleteData(const std::string& statement, const std::vector<std::string>& params = {});
  static bool updateData(const std::string& statement, const std::vector<std::string>& params = {});
  // Every row of a query, columns as texts (NULL reads as ""); no rows on failure.
  static std::vector<Row> selectRows(const std::string& statement, const std::vector<std::string>& params = {});

  static int lastResult() { return result; }
  static const std::string& lastError() { return errMsg; }

 private:
  // Opens the file into the handle; false when it is there and damaged (the handle, if any, stays
  // open for salvaging).
  static bool openWhole(const std::string& path);
  // Opens the file into the handle; a failed open is logged and leaves no handle.
  [[nodiscard]] static bool openFile(const std::string& path);
  // Prepares, binds and runs one statement; rows go to `rows` when given. Logs `failText` on failure.
  static bool run(const std::string& statement, const std::vector<std::string>& params, std::vector<Row>* rows,
                  const char* failText);

  static sqlite3* pDB;
  static int result;
  static std::string errMsg;
  static std::string existQuery;
  static std::string dbPath;  // the file of the last open, named by every failure line
};
