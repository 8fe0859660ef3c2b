#pragma once
// The static tables the client ships, read from res-src at start: every tables/*.txt by file name
// ("hero", "weapon", "consumables", ...; level.txt as "chapter" and "stage") and every xml/*.xml by
// file name without ".xml" ("gifts", "illegal_str", "vip", ...). Costs, rewards, limits and unlock
// levels come from here, so the server and the client agree.

#include <map>
#include <string>

#include "tools/server/TextTable.h"
#include "tools/server/XmlTable.h"

namespace zyn_server {

class StaticTables {
 public:
  // Reads "<resSrcDir>/tables" and "<resSrcDir>/xml". False (with a message) when the hero table
  // cannot be read or an XML file is not well-formed.
  [[nodiscard]] bool load(const std::string& resSrcDir, std::string& error);

  // The table of that name; an empty table when there is none.
  const TextTable& table(const std::string& name) const;
  const XmlTable& xml(const std::string& name) const;
  // The row of an identifier in a table; null when absent.
  const TextTable::Row* row(const std::string& tableName, int id) const { return table(tableName).find(id); }

  // The table an item identifier belongs to ("hero", "skill", "weapon", "armor", "horse",
  // "ornament", "consumables", "partskill"); empty when no table lists it.
  std::string kindOf(int itemType) const;

 private:
  std::map<std::string, TextTable> tables_;
  std::map<std::string, XmlTable> xml_;
};

}  // namespace zyn_server
