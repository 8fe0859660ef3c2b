#include "core/Common/DBUtil.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "tests/support/LogSecretsCheck.h"
#include "tests/support/TempFolders.h"

namespace {

class DBUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { DBUtil::closeDB(); }
  void TearDown() override { DBUtil::closeDB(); }
  void openWithTable() {
    DBUtil::initDB(DBUtil::getDbPath());
    DBUtil::createTable(order_table::kCreate, order_table::kName);
  }
  tests::TempFolders folders;
};

TEST_F(DBUtilTest, DatabaseLivesInTheWritableFolder) {
  EXPECT_EQ(DBUtil::getDbPath(), folders.writable() + "data.db");
  openWithTable();
  DBUtil::closeDB();
  EXPECT_TRUE(std::filesystem::exists(folders.writable() + "data.db"));
}

TEST_F(DBUtilTest, TableExistenceWithoutAnOpenDatabaseIsFalseAndTouchesNothing) {
  EXPECT_FALSE(DBUtil::tableIsExist(order_table::kName));
  DBUtil::createTable(order_table::kCreate, order_table::kName);
  EXPECT_FALSE(std::filesystem::exists(folders.writable() + "data.db"));
}

TEST_F(DBUtilTest, CreatingAnExistingTableExecutesNothing) {
  openWithTable();
  EXPECT_TRUE(DBUtil::tableIsExist(order_table::kName));
  // A statement that would fail if it ran: the table exists, so it does not run and logs nothing.
  tests::LogSecretsCheck logs;
  DBUtil::createTable("CREATE TABLE t_ex_order (x)", order_table::kName);
  EXPECT_TRUE(logs.lines().empty());
  // And a name that does not exist runs its statement.
  DBUtil::createTable("CREATE TABLE other (x)", "other");
  EXPECT_TRUE(DBUtil::tableIsExist("other"));
  DBUtil::deleteTable("DROP TABLE other", "other");
  EXPECT_FALSE(DBUtil::tableIsExist("other"));
}

TEST_F(DBUtilTest, OrdersWithQuotesAndSemicolonsAreStoredReadAndDeletedAsGiven) {
  openWithTable();
  const std::vector<std::pair<std::string, std::string>> orders = {
      {"d30", "ORD-1"},
      {"gold's pack", "O'Brien\"2\""},
      {"x'); DROP TABLE t_ex_order; --", "1; DELETE FROM t_ex_order"},
      {"\xe5\x85\x83\xe5\xae\x9d", "ord' OR '1'='1"},
  };
  for (const auto& [id, order] : orders) EXPECT_TRUE(DBUtil::insertData(order_table::kInsert, {id, order}));
  DBUtil::closeDB();

  DBUtil::initDB(DBUtil::getDbPath());
  auto rows = DBUtil::selectRows(order_table::kSelectAll);
  ASSERT_EQ(rows.size(), orders.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 3u);
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(rows[i][1], orders[i].first);
    EXPECT_EQ(rows[i][2], orders[i].second);
  }

  EXPECT_TRUE(DBUtil::deleteData(order_table::kDeleteOrder, {"ord' OR '1'='1"}));
  EXPECT_TRUE(DBUtil::deleteData(order_table::kDeleteOrder, {"1; DELETE FROM t_ex_order"}));
  rows = DBUtil::selectRows(order_table::kSelectAll);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][2], "ORD-1");
  EXPECT_EQ(rows[1][2], "O'Brien\"2\"");

  EXPECT_TRUE(DBUtil::updateData("UPDATE t_ex_order SET ex_id = ? WHERE ex_order = ?", {"d60", "ORD-1"}));
  EXPECT_EQ(DBUtil::selectRows("SELECT ex_id FROM t_ex_order WHERE ex_order = ?", {"ORD-1"}),
            std::vector<DBUtil::Row>{{"d60"}});
}

TEST_F(DBUtilTest, FailuresAreLoggedAndGiveNoRows) {
  tests::LogSecretsCheck logs;
  // No database open.
  EXPECT_FALSE(DBUtil::insertData(order_table::kInsert, {"a", "b"}));
  EXPECT_TRUE(DBUtil::selectRows(order_table::kSelectAll).empty());
  EXPECT_TRUE(logs.contains("can not write to the database "));

  openWithTable();
  struct Case {
    const char* statement;
    std::vector<std::string> params;
  };
  const Case bad[] = {
      {"INSERT INTO missing (a) VALUES (?)", {"x"}},
      {order_table::kInsert, {"only one"}},
      {"INSERT INTO t_ex_order (ex_id, ex_order) VALUES ('a', 'b'); DELETE FROM t_ex_order", {}},
      {"", {}},
  };
  for (const Case& c : bad) {
    EXPECT_FALSE(DBUtil::insertData(c.statement, c.params)) << c.statement;
    EXPECT_NE(DBUtil::lastResult(), 0) << c.statement;
    EXPECT_FALSE(DBUtil::lastError().empty()) << c.statement;
  }
  EXPECT_TRUE(DBUtil::selectRows(order_table::kSelectAll).empty());
}

TEST_F(DBUtilTest, AnUnopenableFileIsLoggedAndLaterStatementsFail) {
  tests::LogSecretsCheck logs;
  DBUtil::initDB(folders.writable() + "no/such/folder/data.db");
  EXPECT_TRUE(logs.contains("can not open the database " + folders.writable() + "no/such/folder/data.db: error "));
  EXPECT_EQ(DBUtil::getDbInstance(), nullptr);
  EXPECT_FALSE(DBUtil::tableIsExist(order_table::kName));
  EXPECT_FALSE(DBUtil::insertData(order_table::kInsert, {"a", "b"}));
}

// A damaged database is kept aside and made anew, in one line naming both files and what was
// lost, and new orders can be stored at once; the orders a damaged file still gives up are carried.
TEST_F(DBUtilTest, ADamagedFileIsKeptAsideAndMadeAnew) {
  const std::string path = folders.writable() + "data.db";
  const std::string garbage(4096, '\x5a');
  folders.writeWritable("data.db", garbage);
  tests::LogSecretsCheck logs;
  openWithTable();
  EXPECT_TRUE(logs.contains("the order database " + path + " is damaged; kept it as " + path +
                            ".damaged and made it anew with 0 orders (none); how many orders it held cannot be read"));
  EXPECT_EQ(logs.count("is damaged"), 1);
  EXPECT_TRUE(DBUtil::insertData(order_table::kInsert, {"a", "ORD-9"}));
  EXPECT_EQ(DBUtil::selectRows(order_table::kSelectAll).size(), 1u);
  DBUtil::closeDB();
  EXPECT_EQ(tests::TempFolders::readFile(path + ".damaged"), garbage);

  // A whole file is not touched; a second damage takes the next free name.
  openWithTable();
  DBUtil::closeDB();
  EXPECT_EQ(logs.count("is damaged"), 1);
  folders.writeWritable("data.db", "not a database at all, but long enough to be read as one........");
  openWithTable();
  EXPECT_TRUE(logs.contains("kept it as " + path + ".damaged.2"));

}

// A folder in the file's place is kept aside the same way.
TEST_F(DBUtilTest, AFolderInTheFilesPlaceIsKeptAside) {
  const std::string path = folders.writable() + "data.db";
  std::filesystem::create_directories(path);
  folders.writeWritable("data.db/inside", "kept");
  tests::LogSecretsCheck logs;
  openWithTable();
  EXPECT_TRUE(logs.contains("the order database " + path + " is damaged; kept it as " + path + ".damaged"));
  EXPECT_TRUE(DBUtil::insertData(order_table::kInsert, {"a", "b"}));
  EXPECT_EQ(tests::TempFolders::readFile(path + ".damaged/inside"), "kept");
}


// The root page of a table of a closed database file, and the file's page size.
long long rootPage(const std::string& path, const char* table) {
  sqlite3* db = nullptr;
  long long page = 0;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW) page = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return page;
}

size_t pageSize(const std::string& bytes) {
  return (static_cast<size_t>(static_cast<unsigned char>(bytes[16])) << 8) | static_cast<unsigned char>(bytes[17]);
}

// Overwrites page `page` (numbered from 1) of the file's bytes with garbage.
std::string withPageDamaged(std::string bytes, long long page) {
  const size_t size = pageSize(bytes);
  const size_t at = static_cast<size_t>(page - 1) * size;
  if (page > 1 && at + size <= bytes.size()) bytes.replace(at, size, std::string(size, '\xa5'));
  return bytes;
}

// A damaged database that still holds readable orders keeps them: the file is kept aside as it
// was, the new one holds every order that could be read, and one line names the file and what was
// lost. The damage is one the whole-file check catches while the orders still read: the counter page
// beside the orders, and a page of the orders themselves (the first, or one in the middle).
TEST_F(DBUtilTest, ADamagedFileWithReadableOrdersIsMadeAnewWithThem) {
  const std::string path = folders.writable() + "data.db";
  struct Case {
    const char* what;
    int orders;
    int leaf;  // the leaf of the orders that is damaged: 0 the first, 1 one in the middle; -1 none,
               // the counter page beside them
  };
  for (const Case& c : {Case{"counter page", 5, -1}, Case{"a middle page of orders", 120, 1},
                        Case{"the first page of orders", 120, 0}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(path + ".damaged");
    std::vector<std::string> stored;
    openWithTable();
    for (int i = 1; i <= c.orders; ++i) {
      stored.push_back("ORD-" + std::to_string(100000 + i) + std::string(120, 'x'));
      ASSERT_TRUE(DBUtil::insertData(order_table::kInsert, {"d30", stored.back()}));
    }
    DBUtil::closeDB();
    const std::string whole = tests::TempFolders::readFile(path);
    long long page = rootPage(path, c.leaf >= 0 ? "t_ex_order" : "sqlite_sequence");
    ASSERT_GT(page, 1);
    if (c.leaf >= 0) {
      // The root is an interior page over the leaves; take the leaf its first or middle cell points to.
      const size_t at = static_cast<size_t>(page - 1) * pageSize(whole);
      ASSERT_EQ(whole[at], '\x05') << "the orders span one page only";
      const auto byte = [&](size_t i) { return static_cast<unsigned char>(whole[at + i]); };
      const size_t cells = (size_t{byte(3)} << 8) | byte(4);
      ASSERT_GE(cells, 2u);
      const size_t n = c.leaf == 0 ? 0 : cells / 2;
      const size_t cell = (size_t{byte(12 + 2 * n)} << 8) | byte(13 + 2 * n);
      const auto cellByte = [&](size_t i) { return static_cast<long long>(byte(cell + i)); };
      page = (cellByte(0) << 24) | (cellByte(1) << 16) | (cellByte(2) << 8) | cellByte(3);
    }
    const std::string damaged = withPageDamaged(whole, page);
    ASSERT_NE(damaged, whole);
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged; }

    tests::LogSecretsCheck logs;
    openWithTable();
    std::vector<std::string> carried;
    for (const DBUtil::Row& row : DBUtil::selectRows(order_table::kSelectAll)) carried.push_back(row.at(2));
    EXPECT_TRUE(DBUtil::insertData(order_table::kInsert, {"d30", "ORD-NEW"}));
    DBUtil::closeDB();
    EXPECT_EQ(tests::TempFolders::readFile(path + ".damaged"), damaged);
    EXPECT_EQ(logs.count("is damaged"), 1);
    const std::string line = "the order database " + path + " is damaged; kept it as " + path +
                             ".damaged and made it anew with " + std::to_string(carried.size()) + " orders (";
    EXPECT_TRUE(logs.contains(line)) << line;
    EXPECT_FALSE(logs.contains(stored.front())) << "order numbers are masked in the log";
    if (c.leaf < 0) {
      EXPECT_EQ(carried, stored);
      EXPECT_TRUE(logs.contains("); every order it held was read"));
    } else {
      // Every order before and after the damaged page is carried, in order; only that page's are lost.
      ASSERT_LT(carried.size(), stored.size());
      EXPECT_GT(carried.size(), stored.size() / 2);
      size_t first = 0;
      while (first < carried.size() && carried[first] == stored[first]) ++first;
      EXPECT_EQ(first > 0, c.leaf > 0);
      ASSERT_LT(first, carried.size());
      const size_t lost = stored.size() - carried.size();
      for (size_t i = first; i < carried.size(); ++i) EXPECT_EQ(carried[i], stored[i + lost]) << i;
      const std::string gap = first > 0 ? "; the orders numbered after " + std::to_string(first) + " and before "
                                        : "; the orders numbered before ";
      EXPECT_TRUE(logs.contains(gap + std::to_string(first + lost + 1) + " could not be read")) << gap;
    }
    // The next start finds the new file whole and leaves it alone.
    tests::LogSecretsCheck again;
    openWithTable();
    EXPECT_EQ(DBUtil::selectRows(order_table::kSelectAll).size(), carried.size() + 1);
    DBUtil::closeDB();
    EXPECT_EQ(again.count("is damaged"), 0);
  }
}

}  // namespace
