// Fuzz target of one binary table reader, chosen at build time by FUZZ_TABLE (the table class) or
// FUZZ_HANDBOOK (the collection book file).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Record/cLevel.h"
#include "core/Record/cTables.h"
#include "core/Record/handbook_record.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
#ifdef FUZZ_HANDBOOK
  static handbook_record* book = [] {
    // Keep the book's file (and the settings it reads) in a private folder.
    char folder[] = "/tmp/zyn_fuzz_XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    engine::FileUtils::instance().setWritablePath(std::string(folder) + "/");
    return handbook_record::instance();
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (book->decode(bytes)) {
    // A good file encodes back to itself, less the skills dropped on read.
    const std::string again = book->encode();
    if (again.size() > bytes.size()) std::abort();
  }
#else
  FUZZ_TABLE table;
  const int kept = table.Parse(data, size);
  if (kept < 0 || table.GetItemNum() > static_cast<int>(size)) std::abort();
  for (int i = 0; i < table.GetItemNum(); ++i) {
    const cDataItem* item = table.GetItemAt(i);
    const cDataItem* found = table.GetItem(item->id);
    if (!found || found->id != item->id) std::abort();
  }
  my_sort(const_cast<std::vector<cDSItem>&>(table.GetSList()));
  for (size_t i = 1; i < table.GetSList().size(); ++i)
    if (table.GetSList()[i - 1].star < table.GetSList()[i].star) std::abort();
#endif
  return 0;
}
