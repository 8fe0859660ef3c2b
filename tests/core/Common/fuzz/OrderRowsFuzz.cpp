// Arbitrary bytes as the order database file: it opens as it is or is kept aside and made anew,
// and afterwards the orders table takes an order and gives it back.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Common/DBUtil.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string root = [] {
    engine::setLogToStderr(false);
    char folder[] = "/tmp/zyn-fuzz-orders-XXXXXX";
    const char* made = mkdtemp(folder);
    return made ? std::string(made) + "/" : std::string("/tmp/");
  }();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  std::filesystem::create_directories(root, ec);
  const std::string path = root + "data.db";
  std::ofstream(path, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
  DBUtil::initDB(path);
  (void)DBUtil::selectRows(order_table::kSelectAll);  // what a damaged file still holds, if anything
  DBUtil::createTable(order_table::kCreate, order_table::kName);
  if (!DBUtil::getDbInstance() || !DBUtil::insertData(order_table::kInsert, {"d30", "fuzz-order"})) std::abort();
  bool found = false;
  for (const DBUtil::Row& row : DBUtil::selectRows(order_table::kSelectAll))
    found = found || (row.size() == 3 && row[2] == "fuzz-order");
  if (!found) std::abort();
  DBUtil::closeDB();
  return 0;
}
