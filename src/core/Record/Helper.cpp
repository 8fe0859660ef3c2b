/*
 * Holds stateless game arithmetic, text utilities, the upkeep of file copies in the writable
 * folder, and builders for number sprites and armatures. The experience and cost formulas are
 * closed expressions or fixed tables, while the hero, altar and stage functions read table records
 * and fall back to a default when a record is missing. Position functions decode one packed
 * integer into a hero place and a slot, and the two attach functions use them to reach the hero.
 * In the file part, copyFile settles whether the copy or the shipped file wins, and readCopy then
 * reads whichever can be read.
 */
#include "core/Record/Helper.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include <cstdint>
#include <cstdio>

#include "core/Common/ResManager.h"
#include "core/Common/ResourceManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/GameEnable.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/XmlTables.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kCopyFolder = "tmpdir/";

// A name handed to copyFile must stay inside the copy folder.
bool isSafeRelativeName(const std::string& name) {
  // An absolute path or a backslash is refused outright, so the walk below has only "/" to treat
  // as a separator.
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    // Only a whole segment equal to ".." is refused: "res/../x" fails, while "res/a..b" passes.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// ---- Player experience ---------------------------------------------------------------------

int Helper::getTotalExpForPlayer(int L) {
  // Each band has its own polynomial, and a level outside 1-60 falls through to 0. Level 14 needs
  // 6*196 + 140 + 50 = 1366 and level 15, in the next band, 7*225 + 105 = 1680.
  if (L >= 1 && L <= 14) return 6 * L * L + 10 * L + 50;
  if (L >= 15 && L <= 19) return 7 * L * L + 7 * L;
  if (L >= 20 && L <= 24) return 9 * L * L + 5 * L;
  if (L >= 25 && L <= 29) return L * L * L - 2 * L * L - 10 * L - 7500;
  if (L >= 30 && L <= 49) return L * L * L - L * L - 100 * L - 3000;
  if (L >= 50 && L <= 60) return 6 * L * L * L - 200 * L * L - 200 * L - 120000;
  return 0;
}

int Helper::getAllLeveExpForPlayer(int level) {
  int sum = 0;
  // Levels above 60 add nothing, so the walk never needs to pass 60.
  int last = level > 60 ? 60 : level;
  for (int i = 0; i <= last; ++i) sum += getTotalExpForPlayer(i);
  return sum;
}

std::string Helper::getPlayerExpString(int level, int exp) {
  if (level < 1) return "0/0";
  char buf[32];
  // exp is the player's cumulative total, so the needs of all earlier levels are taken off first.
  // At level 2 with 100 experience, level 1 used 66 and level 2 needs 94, which gives "34/94".
  std::snprintf(buf, sizeof buf, "%d/%d", exp - getAllLeveExpForPlayer(level - 1), getTotalExpForPlayer(level));
  return buf;
}

int Helper::getCoinByLeve(int L) {
  if (L >= 1 && L <= 30) return 2 * L * L + 2 * L;
  if (L >= 31 && L <= 60) return 100 * L * L + 50 * L;
  return 0;
}

// ---- Hero formulas ---------------------------------------------------------------------------

namespace {
// The sum is truncated once, at the end, so the fraction of the growth part survives until extra
// is added. Base 100, level 4, growth 2.5 and extra 10 give 117.5, returned as 117. Level 1 has no
// growth part.
int heroStat(int base, int level, float growth, int extra) {
  return static_cast<int>(static_cast<float>(base) + growth * static_cast<float>(level - 1) +
                          static_cast<float>(extra));
}
}  // namespace

int Helper::heroHp(int base, int level, float growth, int extra) { return heroStat(base, level, growth, extra); }
int Helper::heroAttack(int base, int level, float growth, int extra) { return heroStat(base, level, growth, extra); }
int Helper::heroDefense(int base, int level, float growth, int extra) { return heroStat(base, level, growth, extra); }
int Helper::heroForce(int base, int level, float growth, int extra) { return heroStat(base, level, growth, extra); }

int Helper::getHeroMaxLevel(unsigned playerLevel) { return static_cast<int>(3 * playerLevel); }
int Helper::getEquipMaxLevel(unsigned playerLevel) { return static_cast<int>(3 * playerLevel); }

// ---- Skill experience ------------------------------------------------------------------------

namespace {
// Cumulative thresholds: index 0 is level 1, so level n sits at index n - 1. They must stay in
// ascending order, because getSkillLevelByExp keeps the last one that exp reaches.
const int kSkillStar23[] = {0, 4, 12, 28, 60, 124, 252};
const int kSkillStar4[] = {0, 6, 18, 42, 90, 186, 378, 1146};
const int kSkillStar5[] = {0, 8, 24, 56, 120, 248, 504, 1528, 22008};
const int kSkillStar6[] = {0, 12, 36, 84, 180, 372, 756, 2292, 33012, 94452};

// Thresholds of levels 1..n for a star, or null for a star without a curve.
const int* skillCurve(int star, int& levels) {
  // The level counts returned here must equal the lengths of the arrays above, since the callers
  // use them as their only bound when indexing.
  switch (star) {
    case 2:
    case 3: levels = 7; return kSkillStar23;
    case 4: levels = 8; return kSkillStar4;
    case 5: levels = 9; return kSkillStar5;
    case 6: levels = 10; return kSkillStar6;
    default: levels = 0; return nullptr;
  }
}
}  // namespace

int Helper::getExpForSkill(int level, int star) { return getExpForSkillLevel(level, star); }

int Helper::getExpForSkillLevel(int level, int star) {
  int levels = 0;
  const int* curve = skillCurve(star, levels);
  if (!curve || level < 1) return 0;
  // A level past the end is clamped to the last threshold: star 3 at level 12 reads index 6 and
  // gives 252.
  if (level > levels) level = levels;
  return curve[level - 1];
}

int Helper::getSkillLevelByExp(float exp, int star) {
  int levels = 0;
  const int* curve = skillCurve(star, levels);
  if (!curve) return 1;
  int level = 1;
  // Starting at index 1 makes level 1 the floor, even for a negative exp. For star 3 and exp 30,
  // the threshold 28 at index 3 is reached and 60 is not, so the result is level 4.
  for (int i = 1; i < levels; ++i) {
    if (static_cast<float>(curve[i]) <= exp) level = i + 1;
  }
  return level;
}

int Helper::getSkillMaxLevel(int star) {
  int levels = 0;
  return skillCurve(star, levels) ? levels : 1;
}

// ---- Equipment -------------------------------------------------------------------------------

int Helper::getEquipUpdateCost(int id, int level, int star) {
  const int64_t L = level;
  // The base cost is quadratic up to level 70 and cubic above: 495600 at level 70 and 71 * (25205
  // - 15000) = 724555 at level 71.
  const int64_t c64 = L <= 70 ? 100 * L * L + 80 * L : L * (5 * L * L - 15000);
  const float c = static_cast<float>(c64);
  // Each star above the first adds a quarter of the base cost, so a one-star piece costs 0. At
  // level 10 the base is 10800; with 3 stars a weapon costs 2 * 0.25 * 10800 = 5400 and an armour,
  // at four fifths of that, 4320.
  const float s = static_cast<float>(star - 1);
  switch (itemKindOf(id)) {
    case ItemKind::Weapon:
    case ItemKind::Horse: return static_cast<int>(s * 0.25f * c);
    case ItemKind::Armour:
    case ItemKind::Ornament: return static_cast<int>(s * 0.25f * c * 0.8f);
    // An identifier of another kind is charged the plain base cost, with the star left out.
    default: return static_cast<int>(c64);
  }
}

std::string Helper::getItemBgByStar(int star) {
  // Picture 7 serves stars 1-5 and also every value outside 1-25. Star 12 gives "res/S_wk9.png".
  int n = 7;
  if (star >= 6 && star <= 10) n = 8;
  else if (star >= 11 && star <= 15) n = 9;
  else if (star >= 16 && star <= 20) n = 10;
  else if (star >= 21 && star <= 25) n = 11;
  char buf[32];
  std::snprintf(buf, sizeof buf, "res/S_wk%d.png", n);
  return buf;
}

// ---- Positions -------------------------------------------------------------------------------

int Helper::getEquipTypeByPosition(int position) {
  if (position <= 0) return 0;
  int r = position % 4;
  // Positions run in blocks of four per hero, and the last of a block leaves remainder 0, which
  // stands for type 4. Position 7 gives 3 (horse) and position 8 gives 4 (ornament).
  return r == 0 ? 4 : r;
}

int Helper::getEquipTypeByID(int id) { return equipmentTypeOf(itemKindOf(id)); }

// Subtracting 1 first keeps a block's fourth position with its own hero: 8 gives 7 / 4 + 1 = 2,
// where 8 / 4 + 1 would give 3. Position 0, the bag, names no hero.
int Helper::getHeroPositionByEquipPosition(int position) { return position == 0 ? 0 : (position - 1) / 4 + 1; }
int Helper::getSkillPosition(int position) { return position <= 0 ? -1 : (position - 1) % 4; }
int Helper::getHeroPositionBySkillPosition(int position) { return (position - 1) / 4 + 1; }

int Helper::addEquipToHero(Equipment* piece) {
  if (!piece) return 0;
  PlayerRecord* player = PlayerRecord::peekInstance();
  // A piece in the bag asks for hero position 0, and its type of 0 ends in the default branch
  // below as well.
  Hero* hero = player ? player->getHeroByPosition(getHeroPositionByEquipPosition(piece->getPosition())) : nullptr;
  if (!hero) return 0;
  switch (getEquipTypeByPosition(piece->getPosition())) {
    case 1:
      // The cast makes sure that the piece's class fits the slot its position names; a mismatch
      // leaves the hero unchanged. The comma expression returns 1 whatever the setter itself
      // returns.
      if (auto* w = dynamic_cast<Weapon*>(piece)) return hero->SetWeapon(w), 1;
      return 0;
    case 2:
      if (auto* d = dynamic_cast<Defence*>(piece)) return hero->SetDefence(d), 1;
      return 0;
    case 3:
      if (auto* h = dynamic_cast<Horse*>(piece)) return hero->SetHorse(h), 1;
      return 0;
    case 4:
      if (auto* o = dynamic_cast<Ornament*>(piece)) return hero->SetOrnament(o), 1;
      return 0;
    default: return 0;
  }
}

int Helper::addSkillToHero(Skill* skill) {
  if (!skill) return 0;
  PlayerRecord* player = PlayerRecord::peekInstance();
  const int position = skill->getPosition();
  Hero* hero = player ? player->getHeroByPosition(getHeroPositionBySkillPosition(position)) : nullptr;
  if (!hero) return 0;
  // Unlike addEquipToHero, this passes on the result of the hero's own setter.
  return hero->SetSkill(skill, getSkillPosition(position), true);
}

// ---- Campaign --------------------------------------------------------------------------------

int Helper::getBigLevelByTaskType(int stage) { return stage / 100 * 100 + 1; }

// ---- Time and text ---------------------------------------------------------------------------

int Helper::getTimeValue(int seconds, int& hours, int& minutes, int& secs) {
  // Hours are not wrapped into days: 3725 seconds give 1, 2 and 5, and 90000 seconds give 25
  // hours.
  hours = seconds / 3600;
  minutes = seconds % 3600 / 60;
  secs = seconds % 60;
  return 1;
}

int Helper::getTimeString(int seconds, std::string& out) {
  int h = 0, m = 0, s = 0;
  getTimeValue(seconds, h, m, s);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  out = buf;
  return 1;
}

int Helper::_calcCharCount(const char* text) {
  if (!text) return 0;
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    // Bytes 0x80 to 0xBF continue a UTF-8 character, so counting the others counts each character
    // once, at its first byte. Reading through unsigned char is what makes these comparisons work
    // where plain char is signed.
    if (*p < 0x80 || *p > 0xBF) ++n;
  }
  return n;
}

std::string Helper::subUtfString(const std::string& text, int n) {
  if (n <= 0) return std::string();
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 || c > 0xBF) {
      // The cut falls where character n + 1 starts, so the last character kept has all its bytes.
      // A text of n characters or fewer never gets here and is returned whole.
      if (count == n) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

namespace {
std::string replaceLineMark(std::string text, const char* with) {
  static const std::string mark = "@#$";
  size_t pos = 0;
  while ((pos = text.find(mark, pos)) != std::string::npos) {
    text.replace(pos, mark.size(), with);
    // The search resumes just after the replacement. The step of 1 relies on `with` being a single
    // byte, as it is in both callers.
    pos += 1;
  }
  return text;
}
}  // namespace

std::string Helper::replaceSpace(std::string text) { return replaceLineMark(std::move(text), " "); }
std::string Helper::replaceChangeLine(std::string text) { return replaceLineMark(std::move(text), "\n"); }

// Splitting "a,,b," at "," appends "a", "" and "b". out is not cleared first, so the returned size
// also counts whatever the caller had in it.
int Helper::str_split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
  if (separator.empty()) {
    if (!text.empty()) out.push_back(text);
    return static_cast<int>(out.size());
  }
  size_t start = 0;
  for (;;) {
    size_t pos = text.find(separator, start);
    if (pos == std::string::npos) break;
    out.push_back(text.substr(start, pos - start));
    start = pos + separator.size();
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return static_cast<int>(out.size());
}

std::string Helper::urlencode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char raw : text) {
    // The unsigned value keeps both hex indexes within 0-15; a negative char would index before
    // the table. The byte 0xE4 becomes "%E4" and "/" becomes "%2F".
    const auto c = static_cast<unsigned char>(raw);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// ---- Files -----------------------------------------------------------------------------------

std::string Helper::copyPath(const std::string& name) {
  return engine::FileUtils::join(engine::FileUtils::instance().getWritablePath() + kCopyFolder, name);
}

bool Helper::isFileExist(const std::string& name) {
  if (name.empty()) return false;
  return engine::FileUtils::instance().isFileExist(copyPath(name));
}

bool Helper::createDirectory(const std::string& path) { return engine::FileUtils::createDirectory(path); }

namespace {

// The origin record of a copy: "<size> <sha256>" of the shipped bytes it was made from.
std::string originOf(const std::string& bytes) {
  // copyFile writes this text and also compares it whole, so a change to its format makes every
  // recorded copy count as outdated and be made again.
  return std::to_string(bytes.size()) + " " + ResourceManager::sha256Of(bytes) + "\n";
}

}  // namespace

std::string Helper::shippedPath(const std::string& name) {
  auto& files = engine::FileUtils::instance();
  // The copy folder is left out of the search; otherwise a copy could be found as its own shipped
  // source and would always seem up to date.
  return files.fullPathOutside(name, files.getWritablePath() + kCopyFolder);
}

// Works in stages: refuse bad names, let a file unpacked by an update win, keep a copy that still
// matches, judge the shipped bytes, then write the record and the copy. Each early return leaves
// the copy and its record as they stand at that point.
bool Helper::copyFile(const std::string& name, const ShippedCheck& check) {
  if (!isSafeRelativeName(name)) {
    engine::log("copy refused for file name %s", name.c_str());
    return false;
  }
  auto& files = engine::FileUtils::instance();
  const std::string dest = copyPath(name);
  const std::string originPath = dest + ResourceManager::kCopyOriginSuffix;
  // A package's file is checked against what it was unpacked as; a damaged one gives way.
  (void)ResourceManager::checkUnpackedFile(dest);  // false: it is aside and logged; the shipped one follows
  // Looked up only after the check above, because that check may have moved the file aside.
  const bool haveCopy = files.isFileExist(dest);
  std::string origin;
  const bool haveOrigin = files.readFile(originPath, origin);
  if (haveCopy && !haveOrigin) return true;  // unpacked by an update: it wins

  const std::string shipped = shippedPath(name);
  std::string bytes;
  if (shipped.empty() || !files.readFile(shipped, bytes)) {
    // Not shipped (any more): a copy that is there stays, none is made.
    return haveCopy;
  }
  const std::string expected = originOf(bytes);
  std::string copy;
  // Two things must hold: the record equals that of today's shipped bytes, so the source has not
  // changed, and the copy's own bytes give the same record, so the copy has not changed either.
  const bool copyMatches = haveCopy && origin == expected && files.readFile(dest, copy) && originOf(copy) == expected;
  if (copyMatches) return true;
  // Judged by the digest of its bytes, not their size: a shipped file that changed is checked
  // before it replaces a copy, and a damaged one never does.
  if (check) {
    const std::string damage = check(bytes);
    if (!damage.empty()) {
      // The old copy is measured against its own record, not the new shipped bytes, which are
      // known to be damaged here. It must also pass the caller's check before it counts as good.
      const bool copyGood = haveCopy && files.readFile(dest, copy) && originOf(copy) == origin && check(copy).empty();
      if (copyGood)
        engine::log("the shipped %s is damaged (%s); the good copy %s is kept", shipped.c_str(), damage.c_str(),
                    dest.c_str());
      else
        engine::log("the shipped %s is damaged (%s) and there is no good copy; it is read as it is", shipped.c_str(),
                    damage.c_str());
      return copyGood;
    }
  }
  if (haveCopy) engine::log("copy %s no longer matches the shipped %s; copied again", dest.c_str(), shipped.c_str());
  struct stat st;
  // lstat looks at the entry itself, so a symbolic link counts as something other than a regular
  // file and is moved aside rather than followed.
  if (::lstat(dest.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Something that is not a file stands in the copy's place: it goes aside, the copy is made.
    const std::string aside = dest + ".damaged";
    std::error_code ec;
    // An earlier leftover under this name is cleared first, since a rename can not replace a
    // folder that still has content. The rename sets ec anew, so only its own failure is tested
    // below.
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(dest, aside, ec);
    if (ec) {
      engine::log("copy %s can not be read and can not be moved aside (%s)", dest.c_str(), ec.message().c_str());
      return false;
    }
    engine::log("copy %s can not be read; kept it as %s and copied the shipped %s again", dest.c_str(), aside.c_str(),
                shipped.c_str());
  }
  const std::string root = files.getWritablePath() + kCopyFolder;
  createDirectory(root + "res/");
  createDirectory(root + "res/anim/");
  const size_t slash = dest.rfind('/');
  // The name may hold further folders, so the direct parent of the destination is made as well.
  if (slash != std::string::npos) createDirectory(dest.substr(0, slash));
  // The record first: a copy interrupted half-way then never passes for a package's file.
  if (!engine::FileUtils::writeFileAtomically(originPath, expected) ||
      !engine::FileUtils::writeFileAtomically(dest, bytes)) {
    // A record left beside an old copy, or beside none, does no lasting harm: the next call finds
    // that the two disagree and copies again.
    engine::log("can not open destination file %s", dest.c_str());
    return false;
  }
  return true;
}

bool Helper::readCopy(const std::string& name, std::string& bytes) {
  auto& files = engine::FileUtils::instance();
  const std::string copy = copyPath(name);
  if (files.readFile(copy, bytes)) return true;
  const std::string shipped = shippedPath(name);
  if (shipped.empty() || !files.readFile(shipped, bytes)) return false;
  // Only something unreadable standing in the copy's place is logged. A copy that was simply never
  // made falls back to the shipped file without a line.
  if (files.isFileExist(copy) || engine::FileUtils::isDirectoryExist(copy))
    engine::log("copy %s can not be read; the shipped %s is read instead", copy.c_str(), shipped.c_str());
  return true;
}

// ---- Formulas over the tables ------------------------------------------------------------------


int Helper::getTotalExpForHero(int level) {
  const st_hero_exp* row = XmlHeroExp::getInstance()->getExpInfoByLevel(level);
  return row ? row->exp : 0;
}

int Helper::getHeroLevelByExp(int exp, int star) {
  const XmlHeroExp* table = XmlHeroExp::getInstance();
  // Each row's experience is scaled by (star - 1) / 4, so 5 stars need the full amount and 3 stars
  // half of it. With a row of 1000 at 4 stars the threshold is 750: 749 stays at the level before
  // and 750 passes it.
  for (int i = 2; i <= 180; ++i) {
    const st_hero_exp* row = table->getExpInfoByLevel(i);
    // The table ended before level 180, so the last level it holds is the cap.
    if (!row) return i - 1;
    // The product is formed in 64 bits so that a large table value times the star can not overflow
    // an int.
    const int64_t product = static_cast<int64_t>(row->exp) * (star - 1);
    const int64_t threshold = static_cast<int64_t>(static_cast<double>(product) * 0.25 + 0.0001);
    if (exp < threshold) return i - 1;
  }
  return 180;
}

int Helper::getTeamMaxNumberByLevel(unsigned playerLevel) {
  GameEnable* gates = GameEnable::Instance();
  // Before GameEnable is created the count for level 1 is used, which is 2.
  return gates ? gates->GetHeroSlotNum() : GameEnable::HeroSlotNumByLevel(1);
}

int Helper::getAlterLevelExp(int level) {
  CDataManager* data = CDataManager::Instance();
  const cPairItem* row = data ? data->GetAltar(level) : nullptr;
  return row ? row->value : 0;
}

namespace {
// Walks the altar levels: the level reached and the experience left inside it.
void altarWalk(int exp, int& level, int& left) {
  CDataManager* data = CDataManager::Instance();
  int n = 0;
  left = exp;
  // Zero still enters the loop, so an exp that exactly pays a level counts as the next level with
  // 0 left. A negative exp skips the loop and gives level -1 with exp unchanged.
  while (exp >= 0) {
    const cPairItem* row = data ? data->GetAltar(n) : nullptr;
    if (!row) {
      // Past the last level: stay in the last level reached.
      level = n > 0 ? n - 1 : (exp >= 0 ? 0 : -1);
      if (n == 0) left = exp;
      return;
    }
    // Saved before the row's cost is taken off, so that left holds what was there on entering this
    // level, also when the table ends at the next row.
    left = exp;
    exp -= row->value;
    ++n;
  }
  level = n - 1;
}
}  // namespace

int Helper::getAltarLevel(int exp) {
  int level = 0, left = 0;
  altarWalk(exp, level, left);
  return level;
}

int Helper::getAlterCurrentExp(int exp) {
  int level = 0, left = 0;
  altarWalk(exp, level, left);
  return left;
}

int Helper::getNextTaskByTaskType(int stage) {
  if (stage == 0) return 2;
  const int b = stage / 100 * 100;
  CDataManager* data = CDataManager::Instance();
  const cLevelItem* chapter = data ? data->GetLevel(b + 1) : nullptr;
  // The record at b + 1 lists the chapter's stages. After the last one the next chapter's first
  // stage follows, whose number ends in 02: if 205 closes chapter 201, the next is 200 + 102 =
  // 302. A missing or empty chapter is passed over the same way.
  if (!chapter || chapter->stages.empty() || chapter->stages.back().id == stage) return b + 102;
  return stage + 1;
}

// ---- Drawing ---------------------------------------------------------------------------------

namespace {

engine::Sprite* digitSprite(int digit) {
  char name[24];
  std::snprintf(name, sizeof name, "ZJM%d.png", 42 - digit);
  return engine::Sprite::create(name);
}

// Registers the prefix's sheets and description file, then creates the armature and starts it.
engine::Armature* makeArmature(const std::string& prefix, const std::string& armature, int fileCount, int index,
                               bool loop, bool flipX, const engine::Point& position) {
  ResManager* res = ResManager::GetSingletonPtr();
  auto* registry = engine::ArmatureDataManager::getInstance();
  // One description file serves all the numbered sheets, so it is registered again with each of
  // them. This comes before the create call, which finds the armature by name.
  const std::string config = res->GetAnimationPath(prefix + ".ExportJson");
  for (int i = 0; i < fileCount; ++i) {
    const std::string stem = prefix + std::to_string(i);
    registry->addArmatureFileInfo(res->GetAnimationPath(stem + ".png"), res->GetAnimationPath(stem + ".plist"),
                                  config);
  }
  engine::Armature* node = engine::Armature::create(armature);
  if (!node) return nullptr;
  node->getAnimation()->playWithIndex(index, -1, loop ? 1 : 0);
  node->setPosition(position);
  if (flipX) node->setScaleX(-1);
  return node;
}

}  // namespace

engine::Sprite* Helper::GetImgbyNum(int number, float scale, int* width) {
  // Widened before the sign is turned, because the smallest int has no positive counterpart in an
  // int.
  long long n = number < 0 ? -static_cast<long long>(number) : number;
  engine::Sprite* units = digitSprite(static_cast<int>(n % 10));
  if (!units) return nullptr;
  units->setScale(scale);
  float x = 0;      // left edge of the digit placed last, in the units sprite's space
  float extra = 0;  // width the further digits add
  // The units digit is already drawn, so a number below 10 skips the loop. For 305 the 0 is placed
  // first and then the 3, each further left.
  for (n /= 10; n > 0; n /= 10) {
    engine::Sprite* digit = digitSprite(static_cast<int>(n % 10));
    // A digit without a picture is left out and takes up no room, so the next one moves into its
    // place.
    if (!digit) continue;
    const float w = digit->getContentSize().width;
    x -= w + 2;
    extra += w + 2;
    digit->setAnchorPoint(engine::Point(0, 0));
    digit->setPosition(x, 0);
    units->addChild(digit);
  }
  // The children take the units sprite's scale through their parent, so their positions stay
  // unscaled and only this sum is multiplied. Two digits 20 wide add 44; at scale 0.5 that is 22,
  // and the sprite moves right by 11.
  const int shown = static_cast<int>(extra * scale);
  if (width) *width = shown;
  units->setPositionX(units->getPosition().x + static_cast<float>(shown) / 2);
  return units;
}

engine::Armature* Helper::playAnimation(engine::Widget* widget, const std::string& prefix, const std::string& armature,
                                        int fileCount, int index, bool loop, bool flipX,
                                        const engine::Point& position) {
  // Tested before makeArmature, so that without a widget no sheet is registered and no armature is
  // created.
  if (!widget) return nullptr;
  engine::Armature* node = makeArmature(prefix, armature, fileCount, index, loop, flipX, position);
  if (node) widget->addRenderer(node, 0);
  return node;
}

engine::Armature* Helper::playAnimation(engine::Node* parent, const std::string& prefix, const std::string& armature,
                                        int fileCount, int index, bool loop, bool flipX,
                                        const engine::Point& position) {
  if (!parent) return nullptr;
  engine::Armature* node = makeArmature(prefix, armature, fileCount, index, loop, flipX, position);
  // A plain node takes the armature as an ordinary child, whereas the widget overload hands it
  // over through addRenderer.
  if (node) parent->addChild(node);
  return node;
}
