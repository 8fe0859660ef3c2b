/*
 * Exercises DBUtil against real database files in temporary folders, mostly through the order
 * table's own statements. DBUtil keeps its open database behind static calls, so the fixture
 * closes it around each test, and tests that need the table open it with openWithTable. They cover
 * creation, quoting, failed statements and the recovery of damaged files; log lines are checked
 * through LogSecretsCheck, created before the calls whose output matters.
 */
#include "Common/DBUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/LogSecretsCheck.h"
#include "tests/support/TempFolders.h"

namespace {

// The folders member is built before SetUp and destroyed after TearDown, so the database is closed
// before that member goes. Closing in SetUp as well keeps a connection left by earlier code out of
// the test.
class DBUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { DBUtil::closeDB(); }
  void TearDown() override { DBUtil::closeDB(); }
  // Serves for a new file and for one that already has the table, since createTable then runs
  // nothing.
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

// The fixture has closed the database, so createTable must neither open one nor leave a file
// behind.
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
  // Closed and opened again so that the rows are read back from the file.
  DBUtil::closeDB();

  DBUtil::initDB(DBUtil::getDbPath());
  auto rows = DBUtil::selectRows(order_table::kSelectAll);
  ASSERT_EQ(rows.size(), orders.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 3u);
    // Columns are the row number, the id and the order, all as text; the numbers count from 1, so
    // rows[0][0] is "1".
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(rows[i][1], orders[i].first);
    EXPECT_EQ(rows[i][2], orders[i].second);
  }

  // Bound as a plain value, this matches one row; pasted into the statement, its OR would match
  // every row. Of four orders these two deletions leave the first two.
  EXPECT_TRUE(DBUtil::deleteData(order_table::kDeleteOrder, {"ord' OR '1'='1"}));
  EXPECT_TRUE(DBUtil::deleteData(order_table::kDeleteOrder, {"1; DELETE FROM t_ex_order"}));
  rows = DBUtil::selectRows(order_table::kSelectAll);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][2], "ORD-1");
  EXPECT_EQ(rows[1][2], "O'Brien\"2\"");

  // Parameters fill the question marks in order: d60 is the new ex_id, ORD-1 picks the row.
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

  // Opened now, so the failures below come from the statements and not from a missing database.
  openWithTable();
  struct Case {
    const char* statement;
    std::vector<std::string> params;
  };
  // Among the cases are a missing table, one parameter for two placeholders, and a second
  // statement behind the first.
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
  // The parent folders do not exist, and initDB is expected not to create them; no instance is
  // then left for later statements.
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
  // Still one: reopening the remade file reports no new damage.
  EXPECT_EQ(logs.count("is damaged"), 1);
  folders.writeWritable("data.db", "not a database at all, but long enough to be read as one........");
  openWithTable();
  // The first kept file still holds the plain .damaged name, so the number 2 is added.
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
  // The folder is moved whole, so what was inside is found under the new name.
  EXPECT_EQ(tests::TempFolders::readFile(path + ".damaged/inside"), "kept");
}

}  // namespace
