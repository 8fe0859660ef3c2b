/*
 * Loads the game's text and XML tables from a directory into maps by name, and answers lookups
 * from them. A text file that cannot be loaded is skipped, while a malformed XML file or a missing
 * hero table fails the whole load. Unknown names give an empty table, so callers can chain lookups
 * without a null check.
 */
#include "tools/server/StaticTables.h"

#include <dirent.h>

#include <algorithm>
#include <vector>

namespace zyn_server {

namespace {
std::vector<std::string> filesEndingIn(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      // The strict comparison leaves out a file named just ".txt"; "hero.txt" gives "hero".
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(name.substr(0, name.size() - suffix.size()));
    }
    closedir(d);
  }
  // readdir promises no order; sorting fixes which file wins when two hold the same kind.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

bool StaticTables::load(const std::string& dir, std::string& error) {
  tables_.clear();
  xml_.clear();
  for (const std::string& name : filesEndingIn(dir + "/tables", ".txt")) {
    std::map<std::string, TextTable> kinds;
    if (!TextTable::load(dir + "/tables/" + name + ".txt", kinds)) continue;
    // One file may hold several kinds; an unnamed one takes the file's name.
    for (auto& k : kinds) tables_[k.first.empty() ? name : k.first] = std::move(k.second);
  }
  // Also catches a wrong directory, which otherwise just lists no files.
  if (table("hero").rows().empty()) {
    error = "cannot read the hero table under " + dir + "/tables";
    return false;
  }
  for (const std::string& name : filesEndingIn(dir + "/xml", ".xml")) {
    XmlTable t;
    if (!t.load(dir + "/xml/" + name + ".xml")) {
      error = "xml/" + name + ".xml is not well-formed";
      return false;
    }
    xml_[name] = std::move(t);
  }
  return true;
}

const TextTable& StaticTables::table(const std::string& name) const {
  static const TextTable kEmpty;
  auto it = tables_.find(name);
  return it == tables_.end() ? kEmpty : it->second;
}

const XmlTable& StaticTables::xml(const std::string& name) const {
  static const XmlTable kEmpty;
  auto it = xml_.find(name);
  return it == xml_.end() ? kEmpty : it->second;
}

std::string StaticTables::kindOf(int itemType) const {
  // The order matters if a type is in several tables: the first match is returned.
  for (const char* kind : {"hero", "skill", "weapon", "armor", "horse", "ornament", "consumables", "partskill"}) {
    if (table(kind).find(itemType)) return kind;
  }
  return std::string();
}

}  // namespace zyn_server
