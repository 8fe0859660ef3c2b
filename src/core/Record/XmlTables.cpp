/*
 * Loads small XML tables and answers lookups in them by key, rank or substring. The base class
 * finds, reads and parses the file, then passes each row element to the table's own readRow(),
 * which stores it. Each table is a singleton whose getters read what the last load left, so it
 * must be loaded before they can find rows. Loading clears the table first, so a failed load
 * leaves it empty. On a duplicate key some tables keep the first row and others the last, as their
 * readRow() shows.
 */
#include "core/Record/XmlTables.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using tinyxml2::XMLElement;

bool XmlTableBase::loadXml() {
  clear();
  auto& files = engine::FileUtils::instance();
  // full serves the log messages only; readFile() is given path() and does its own search.
  std::string full = files.fullPathForFilename(path());
  // Found nowhere: name the shipped place.
  if (!engine::FileUtils::isAbsolutePath(full)) full = engine::FileUtils::join(files.getResourceRoot(), path());
  std::string bytes;
  if (!files.readFile(path(), bytes)) {
    engine::log("load %s failed.", fileName());
    engine::log("xml table %s: %s", full.c_str(),
                engine::FileUtils::isDirectoryExist(full) ? "a folder stands in its place" : "no such file, or it cannot be read");
    return false;
  }
  return loadXmlData(bytes.data(), bytes.size(), full);
}

bool XmlTableBase::loadXmlData(const char* data, size_t size, const std::string& source) {
  // Cleared here as well, because this can be called directly with data already in memory. An
  // empty source falls back to path() in the messages.
  clear();
  const std::string name = source.empty() ? path() : source;
  tinyxml2::XMLDocument doc;
  if (!data || size == 0) {
    engine::log("load %s failed.", fileName());
    engine::log("xml table %s: the file is empty", name.c_str());
    return false;
  }
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    engine::log("load %s failed.", fileName());
    engine::log("xml table %s: %s", name.c_str(), doc.ErrorStr());
    return false;
  }
  // tinyxml2 accepts several elements at the top of a document. Tables of that shape have no
  // enclosing root, and reading only the root's children would miss their rows.
  if (rowsAreTopLevel()) {
    for (const XMLElement* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) readRow(*e);
  } else if (const XMLElement* root = doc.RootElement()) {
    forEachChild(*root, [this](const XMLElement& row) { readRow(row); });
  }
  return true;
}

// An absent or non-numeric attribute reads as 0, so a row without its key attribute is stored
// under key 0.
int XmlTableBase::intAttr(const XMLElement& e, const char* name) { return e.IntAttribute(name, 0); }

std::string XmlTableBase::textAttr(const XMLElement& e, const char* name) {
  const char* v = e.Attribute(name);
  return v ? std::string(v) : std::string();
}

template <class F>
void XmlTableBase::forEachChild(const XMLElement& e, F f) {
  for (const XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) f(*c);
}

// Looks a key up in a map; null when absent.
template <class M>
static const typename M::mapped_type* findRow(const M& m, int key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

#define ZYN_XML_SINGLETON(Class) \
  Class* Class::getInstance() {  \
    static Class instance;       \
    return &instance;            \
  }

ZYN_XML_SINGLETON(XmlLibao)
ZYN_XML_SINGLETON(XmlSkillBook)
ZYN_XML_SINGLETON(XmlRankScore)
ZYN_XML_SINGLETON(XmlWeiJiaoRule)
ZYN_XML_SINGLETON(XmlVip)
ZYN_XML_SINGLETON(XmlHeroExp)
ZYN_XML_SINGLETON(XmlResource)
ZYN_XML_SINGLETON(XmlHeroPosition)
ZYN_XML_SINGLETON(XmlHeroHalfPosition)
ZYN_XML_SINGLETON(XmlHeroFightPosition)
ZYN_XML_SINGLETON(XmlLevelsPostion)
ZYN_XML_SINGLETON(XmlTaskDailyName)
ZYN_XML_SINGLETON(XmlIllegalString)
#undef ZYN_XML_SINGLETON

// ---- gifts.xml ----
void XmlLibao::readRow(const XMLElement& row) {
  st_libao pack;
  pack.type = intAttr(row, "type");
  // Tested before the items are read, so a duplicate pack costs little and cannot add items to the
  // first.
  if (rows_.count(pack.type)) return;  // first wins
  forEachChild(row, [&pack](const XMLElement& c) { pack.items.push_back({intAttr(c, "type"), intAttr(c, "num")}); });
  rows_.emplace(pack.type, std::move(pack));
}
const st_libao* XmlLibao::getLibaoByType(int type) const { return findRow(rows_, type); }

// ---- skill_book.xml ----
void XmlSkillBook::readRow(const XMLElement& row) { rows_[intAttr(row, "level")] = intAttr(row, "exp"); }
int XmlSkillBook::getExpByLevel(int level) const {
  const int* v = findRow(rows_, level);
  return v ? *v : 0;
}

// ---- rank_score.xml ----
void XmlRankScore::readRow(const XMLElement& row) {
  rows_.push_back({intAttr(row, "min"), intAttr(row, "max"), intAttr(row, "score")});
}
int XmlRankScore::getScoreByRank(int rank) const {
  // Both ends count and the first matching row in file order wins: with rows 1-10 for 100 and 5-20
  // for 50, rank 7 gives 100, rank 20 gives 50 and rank 21 gives 0.
  for (const auto& r : rows_)
    if (r.min <= rank && rank <= r.max) return r.score;
  return 0;
}

// ---- weijiao_rule.xml ----
void XmlWeiJiaoRule::readRow(const XMLElement& row) {
  // A later row of the same type replaces the earlier one whole (its ranks are not merged in).
  std::map<int, st_weijiao_reward> ranks;
  forEachChild(row, [&ranks](const XMLElement& c) {
    ranks[intAttr(c, "rank")] = {intAttr(c, "coin"), intAttr(c, "yuanbao")};
  });
  rows_[intAttr(row, "type")] = std::move(ranks);
}
st_weijiao_reward XmlWeiJiaoRule::getReward(RuleType type, int rank) const {
  const auto* ranks = findRow(rows_, type);
  // Either lookup may miss, the type or the rank, and both give a default reward rather than null.
  if (!ranks) return {};
  const st_weijiao_reward* r = findRow(*ranks, rank);
  return r ? *r : st_weijiao_reward{};
}

// ---- vip.xml ----
void XmlVip::readRow(const XMLElement& row) { rows_[intAttr(row, "level")] = intAttr(row, "money"); }
int XmlVip::getMoneyByLevel(int level) const {
  const int* v = findRow(rows_, level);
  return v ? *v : 0;
}

// ---- hero_exp.xml ----
void XmlHeroExp::readRow(const XMLElement& row) {
  st_hero_exp r{intAttr(row, "level"), intAttr(row, "exp"), intAttr(row, "to_next_level")};
  rows_[r.level] = r;
}
const st_hero_exp* XmlHeroExp::getExpInfoByLevel(int level) const { return findRow(rows_, level); }

// ---- res.xml ----
void XmlResource::readRow(const XMLElement& row) {
  st_resource r{intAttr(row, "type"), textAttr(row, "img_s"), textAttr(row, "img_l")};
  const int type = r.type;
  auto [it, added] = rows_.emplace(type, std::move(r));  // first wins
  if (!added || type < 0 || type >= kDirectIds) return;
  // Grows to reach the new index, with null in the gaps: type 7 on an empty vector makes 8
  // entries, of which 0 to 6 are null. The stored pointers stay valid as more rows are added,
  // since a standard map does not move its elements.
  if (byId_.size() <= static_cast<size_t>(type)) byId_.resize(static_cast<size_t>(type) + 1, nullptr);
  byId_[static_cast<size_t>(type)] = &it->second;
}
const st_resource* XmlResource::getResByType(int id) const {
  // Ids in the direct range are answered from the vector alone, without trying the map, so
  // readRow() must index every such row it adds.
  if (id >= 0 && id < kDirectIds) return static_cast<size_t>(id) < byId_.size() ? byId_[static_cast<size_t>(id)] : nullptr;
  return findRow(rows_, id);
}

// ---- figure positions ----
void XmlHeroPosition::readRow(const XMLElement& row) {
  st_hero_position r{intAttr(row, "type"), intAttr(row, "x"), intAttr(row, "y")};
  rows_[r.type] = r;
}
const st_hero_position* XmlHeroPosition::getHeroPositionByType(int heroId) const { return findRow(rows_, heroId); }

void XmlHeroHalfPosition::readRow(const XMLElement& row) {
  st_hero_half_position r{intAttr(row, "type"), intAttr(row, "x"), intAttr(row, "y")};
  rows_[r.type] = r;
}
const st_hero_half_position* XmlHeroHalfPosition::getHeroHalfPositionByType(int heroId) const {
  return findRow(rows_, heroId);
}

void XmlHeroFightPosition::readRow(const XMLElement& row) {
  st_hero_fight_position r{intAttr(row, "type"), intAttr(row, "x"), intAttr(row, "y"), intAttr(row, "s")};
  rows_[r.type] = r;
}
// Despite the method name it shares with the half-figure table, this reads the fight table, whose
// rows also carry s.
const st_hero_fight_position* XmlHeroFightPosition::getHeroHalfPositionByType(int heroId) const {
  return findRow(rows_, heroId);
}

// ---- levelspostion.xml ----
void XmlLevelsPostion::readRow(const XMLElement& row) {
  // A later row of the same type replaces the earlier one whole (its positions are not merged in).
  std::map<int, st_levels_pos> ids;
  forEachChild(row, [&ids](const XMLElement& c) { ids[intAttr(c, "id")] = {intAttr(c, "posx"), intAttr(c, "posy")}; });
  rows_[intAttr(row, "type")] = std::move(ids);
}
st_levels_pos XmlLevelsPostion::getPos(LevelsType type, int id) const {
  const auto* ids = findRow(rows_, type);
  if (!ids) return {};
  const st_levels_pos* p = findRow(*ids, id);
  return p ? *p : st_levels_pos{};
}

// ---- task_daily_name.xml ----
void XmlTaskDailyName::readRow(const XMLElement& row) {
  st_image_name r{intAttr(row, "id"), textAttr(row, "name")};
  rows_.emplace(r.id, std::move(r));  // first wins
}
const char* XmlTaskDailyName::getImageNameById(int id) const {
  const st_image_name* r = findRow(rows_, id);
  // Points into the stored name, so it is good only while the row stays loaded; null for an
  // unknown id.
  return r ? r->name.c_str() : nullptr;
}

// ---- illegal_str.xml ----
void XmlIllegalString::readRow(const XMLElement& row) { rows_.push_back(textAttr(row, "val")); }
bool XmlIllegalString::hasIllegalString(const std::string& text) const {
  // Plain byte-for-byte substring search: with "bad" listed, "xbady" matches and "Bad" does not.
  for (const auto& word : rows_)
    if (text.find(word) != std::string::npos) return true;
  return false;
}
