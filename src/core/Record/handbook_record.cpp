/*
 * Keeps one account's collection book in memory as three lists of cells, each an identifier with a
 * state, and moves it between the account's file, the static tables and the player's holdings.
 * create() fills the lists from the file through decode(), or from the tables when no file can be
 * read; check_by_id() and check_self() then raise single cells, and destory() writes everything
 * back through encode(). A flag set while loading can forbid that save. handbook_data is a deep
 * copy, so changes to its cells never reach the book.
 */
#include "core/Record/handbook_record.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

handbook_record* handbook_record::s_instance = nullptr;

namespace {

// Matched by open_by_id(), which is asked when the lists are filled from the tables and when a
// hero or horse without a cell is recorded. Pairs read from a book file are not tested against
// these lists.
const int kClosedHeroes[] = {6, 7, 23, 24, 25, 76, 77, 93, 94, 95, 146, 147, 163, 164, 165, 216, 217, 233, 234, 235};
const int kClosedHorses[] = {4005, 4006, 4007, 4008, 4009};
const int kClosedSkills[] = {1015, 1016, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065,
                             1066, 1052, 1053, 1032, 1033, 1034, 1035, 1036, 1037};

// N is deduced from the array, so a list can grow without a separate count. The search is linear,
// so the lists need not be sorted.
template <size_t N>
bool listed(const int (&list)[N], int id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// Skills dropped whenever a book file is read.
bool droppedOnRead(int id) { return id == 1052 || id == 1053; }

// Shifts the low byte out first, so the file does not depend on the machine's byte order: 1015 is
// 0x03F7 and is written F7 03 00 00.
void putI32(std::string& out, int32_t v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Holds only a reference, so the bytes must outlive the cursor. A failed read leaves both pos and
// v as they were.
struct Cursor {
  const std::string& bytes;
  size_t pos = 0;
  bool i32(int32_t& v) {
    // pos never passes the size, so this unsigned subtraction cannot wrap around.
    if (bytes.size() - pos < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + static_cast<size_t>(i)])) << (8 * i);
    std::memcpy(&v, &u, 4);
    pos += 4;
    return true;
  }
  size_t remaining() const { return bytes.size() - pos; }
};

handbook_state_t toState(int32_t v) {
  return (v == HB_OWNED || v == HB_SEEN) ? static_cast<handbook_state_t>(v) : HB_UNKNOWN;
}

// The cells are held by unique_ptr and cannot be copied with the vector, so each one is built
// anew.
void copyVec(const handbook_vec& from, handbook_vec& to) {
  to.clear();
  for (const auto& c : from) to.push_back(std::make_unique<handbook_item>(c->get_id(), c->get_state()));
}

}  // namespace

int handbook_item::get_hb_type_by_id(int id) {
  if (id >= 1 && id <= 999) return 0;
  // Equipment types are shifted up by one because 0 already stands for heroes; a type of 0 thus
  // becomes 1, the skill kind.
  if (const int type = Equipment::GetType(id); type >= 0) return type + 1;
  return -1;
}

// ---- life cycle ---------------------------------------------------------------------------------

void handbook_record::create() {
  if (s_instance) return;
  s_instance = new handbook_record();
  // load_file() also returns true for a damaged book, whose lists decode() has already filled, so
  // the tables are used here only when nothing was read.
  if (!s_instance->load_file()) s_instance->load_from_conf();
}

handbook_record* handbook_record::instance() {
  if (!s_instance) create();
  return s_instance;
}

void handbook_record::destory() {
  if (!s_instance) return;
  // The save must come before the delete, since it encodes the live lists. Cell and list pointers
  // taken from the book are invalid afterwards.
  s_instance->save_file();
  delete s_instance;
  s_instance = nullptr;
}

bool handbook_record::open_by_id(int id) {
  return !listed(kClosedHeroes, id) && !listed(kClosedHorses, id) && !listed(kClosedSkills, id);
}

// ---- the file -----------------------------------------------------------------------------------

std::string handbook_record::file_name_for(const std::string& account) {
  static const char* hex = "0123456789ABCDEF";
  std::string name;
  for (const char raw : account) {
    // Without the unsigned conversion a byte above 127 could be negative and index outside the hex
    // digits. The percent sign is itself escaped, as %25, which keeps a name containing "%2F"
    // apart from one containing a slash.
    const auto c = static_cast<unsigned char>(raw);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
        c == '@' || c == '-') {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += hex[c >> 4];
      name += hex[c & 15];
    }
  }
  return name + ".bin";
}

std::string handbook_record::file_path() {
  // The setting is read on each call, so changing it between load and save sends the book to the
  // other account's file.
  const std::string account = engine::SettingsStore::instance().getStringForKey("bin");
  return engine::FileUtils::join(engine::FileUtils::instance().getWritablePath(), file_name_for(account));
}

std::string handbook_record::encode() const {
  std::string out;
  // This order must match the section numbers in readSection() and decode(). The size is 12 bytes
  // for the counts plus 8 per cell: two heroes, no skills and one weapon make 36.
  for (const handbook_vec* v : {&m_heroes, &m_skills, &m_equips}) {
    putI32(out, static_cast<int32_t>(v->size()));
    for (const auto& c : *v) {
      putI32(out, c->get_id());
      putI32(out, c->get_state());
    }
  }
  return out;
}

namespace {

// Whether a stored pair can belong to a section (0 heroes, 1 skills, 2 equipment): its identifier is
// of the section's kind and its state one the book writes.
bool fits(int section, int32_t id, int32_t state) {
  if (state < HB_OWNED || state > HB_UNKNOWN) return false;
  const int kind = handbook_item::get_hb_type_by_id(id);
  if (section == 0) return kind == 0;
  if (section == 1) return kind == 1;
  // Identifiers of no known kind (-1) are accepted too, because vec_for_id() puts them in the
  // equipment list and encode() writes them there.
  return kind != 0 && kind != 1;
}

struct Pair {
  int32_t id;
  int32_t state;
};

// One section at `pos`: its count and that many pairs, each fitting the section. When the count does
// not hold (cut, absurd, negative, or pairs of another kind within it), the pairs that follow the
// count word are taken for as long as they fit, so that one bad count costs nothing behind it.
// Returns false when the section was not whole.
bool readSection(const std::string& bytes, size_t& pos, int section, std::vector<Pair>& out) {
  Cursor in{bytes, pos};
  int32_t count = 0;
  if (!in.i32(count)) {
    // With no room for a count, the position moves to the end, so the sections after this one find
    // nothing either.
    pos = bytes.size();
    return false;
  }
  const size_t first = in.pos;
  // Dividing the remaining bytes avoids an overflowing multiplication and guarantees that the
  // reads in the loop succeed: 30 bytes left allow at most 3 pairs.
  if (count >= 0 && static_cast<size_t>(count) <= in.remaining() / 8) {
    std::vector<Pair> pairs;
    bool whole = true;
    for (int32_t i = 0; i < count && whole; ++i) {
      Pair p{};
      in.i32(p.id);
      in.i32(p.state);
      whole = fits(section, p.id, p.state);
      pairs.push_back(p);
    }
    // Pairs reach the result only when all of them fit; otherwise the scan below would add the
    // first ones a second time.
    if (whole) {
      out.insert(out.end(), pairs.begin(), pairs.end());
      pos = in.pos;
      return true;
    }
  }
  in.pos = first;
  while (in.remaining() >= 8) {
    const size_t at = in.pos;
    Pair p{};
    in.i32(p.id);
    in.i32(p.state);
    // The scan normally stops at the next section's count. After the last hero, a skill count of 2
    // followed by skill 1015 reads as hero 2 in state 1015, which is no valid state, so the
    // position returns to the count for the next call.
    if (!fits(section, p.id, p.state)) {
      in.pos = at;
      break;
    }
    out.push_back(p);
  }
  pos = in.pos;
  return false;
}

}  // namespace

bool handbook_record::decode(const std::string& bytes) {
  m_heroes.clear();
  m_equips.clear();
  m_skills.clear();
  // The whole file is read before anything is taken from it.
  std::vector<Pair> read[3];  // heroes, skills, equipment, as in the file
  size_t pos = 0;
  bool damaged = false;
  for (int section = 0; section < 3; ++section)
    if (!readSection(bytes, pos, section, read[section])) damaged = true;
  // Bytes left over after the third section also mark the book as damaged.
  if (pos != bytes.size()) damaged = true;
  handbook_vec* into[3] = {&m_heroes, &m_skills, &m_equips};
  // A whole file is taken as it stands: records that exist in the tables but not in the file get
  // no cell here.
  if (!damaged) {
    for (int section = 0; section < 3; ++section)
      for (const Pair& p : read[section]) {
        if (section == 1 && droppedOnRead(p.id)) continue;
        into[section]->push_back(std::make_unique<handbook_item>(p.id, toState(p.state)));
      }
    return true;
  }
  // A damaged book: start from the tables and lay the entries that were read over it.
  load_from_conf();
  for (int section = 0; section < 3; ++section) {
    for (const Pair& p : read[section]) {
      if (section == 1 && droppedOnRead(p.id)) continue;
      // Cells from the tables take the state that was read, and identifiers without a cell are
      // appended. If an identifier repeats, its last pair decides the state.
      if (handbook_item* cell = find_item_in_vec(*into[section], p.id))
        cell->set_state(toState(p.state));
      else
        into[section]->push_back(std::make_unique<handbook_item>(p.id, toState(p.state)));
    }
  }
  return false;
}

bool handbook_record::save_file() const {
  const std::string path = file_path();
  if (m_keep_file) {
    engine::log("collection book: %s is kept as it is; this run's book is not saved over it", path.c_str());
    return false;
  }
  if (!engine::FileUtils::writeFileAtomically(path, encode(), 0600)) {
    engine::log("collection book: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

bool handbook_record::load_file() {
  const std::string path = file_path();
  std::string bytes;
  if (!engine::FileUtils::instance().readFile(path, bytes)) {
    struct stat st;
    // errno is looked at only after stat() has failed. Any error but ENOENT leaves open that a
    // book exists, so saving is blocked then too; a plainly absent file leaves saving allowed.
    if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) {
      // There is something, and it cannot be read: a book built from the tables holds less than it
      // may, so it must not replace it.
      m_keep_file = true;
      engine::log("collection book: %s cannot be read; it is left as it is and this run's book is not saved",
                  path.c_str());
    }
    return false;
  }
  if (decode(bytes)) return true;
  const std::string aside = path + ".damaged";
  if (engine::FileUtils::writeFileAtomically(aside, bytes, 0600)) {
    engine::log("collection book: %s is damaged; kept it as %s and recovered %zu heroes, %zu skills, %zu equipment",
                path.c_str(), aside.c_str(), m_heroes.size(), m_skills.size(), m_equips.size());
  } else {
    // The file on disk is now the only copy of the damaged bytes, so save_file() must not replace
    // it.
    m_keep_file = true;
    engine::log("collection book: %s is damaged and cannot be kept aside; it is not saved over", path.c_str());
  }
  // Returning false would make create() refill the lists from the tables and lose the recovered
  // states.
  return true;
}

void handbook_record::load_from_conf() {
  m_heroes.clear();
  m_equips.clear();
  m_skills.clear();
  CDataManager* data = CDataManager::Instance();
  if (!data) return;
  auto addFrom = [](const cData& table, handbook_vec& to, int maxStar, bool checkOpen) {
    for (const cDSItem& s : table.GetSList()) {
      // A positive maxStar keeps stars up to and including it, even star 0; a maxStar of 0 keeps
      // every star but 0. A weapon of star 6 is therefore skipped, while an ornament of star 6 is
      // listed.
      if (maxStar > 0 ? s.star > maxStar : s.star == 0) continue;
      if (checkOpen && !open_by_id(s.id)) continue;
      to.push_back(std::make_unique<handbook_item>(s.id, HB_UNKNOWN));
    }
  };
  addFrom(data->HeroTable(), m_heroes, 5, true);
  addFrom(data->SkillTable(), m_skills, 5, true);
  addFrom(data->WeaponTable(), m_equips, 5, false);
  addFrom(data->ArmorTable(), m_equips, 5, false);
  addFrom(data->HorseTable(), m_equips, 5, true);
  addFrom(data->OrnamentTable(), m_equips, 0, false);  // every ornament whose star is not 0
}

// ---- recording ----------------------------------------------------------------------------------

handbook_vec& handbook_record::vec_for_id(int id) {
  switch (handbook_item::get_hb_type_by_id(id)) {
    case 0: return m_heroes;
    case 1: return m_skills;
    default: return m_equips;
  }
}

void handbook_record::check_by_id(int id, handbook_state_t state) {
  CDataManager* data = CDataManager::Instance();
  if (data && data->GetStartById(id) > 5) return;
  handbook_vec& vec = vec_for_id(id);
  if (handbook_item* cell = find_item_in_vec(vec, id)) {
    // Since an owned cell is never lowered, recording a soul stack as seen cannot undo ownership,
    // whatever the order of calls.
    if (cell->get_state() != HB_OWNED) cell->set_state(state);
    return;
  }
  const int kind = handbook_item::get_hb_type_by_id(id);
  if ((kind == 0 || kind == 4) && !open_by_id(id)) return;
  vec.push_back(std::make_unique<handbook_item>(id, state));
}

void handbook_record::check_self() {
  // Uses the player record only if there is one; without it the book stays unchanged.
  PlayerRecord* player = PlayerRecord::peekInstance();
  if (!player) return;
  for (int i = 0; i < player->GetHeroNum(); ++i) {
    if (Hero* h = player->GetHero(i)) {
      check_by_id(h->GetID(), HB_OWNED);
      if (Skill* own = h->GetSkill(0)) check_by_id(own->GetID(), HB_OWNED);
    }
  }
  for (int i = 0; i < player->GetPackHeroNum(); ++i)
    if (Hero* h = player->GetPackHero(i)) check_by_id(h->GetID(), HB_OWNED);
  for (int i = 0; i < player->GetSkillNum(); ++i)
    if (Skill* s = player->GetSkillByIndex(i)) check_by_id(s->GetID(), HB_OWNED);
  for (int i = 0; i < player->GetWeaponNum(); ++i)
    if (Weapon* w = player->GetWeaponByIndex(i)) check_by_id(w->GetID(), HB_OWNED);
  for (int i = 0; i < player->GetDefenceNum(); ++i)
    if (Defence* d = player->GetDefenceByIndex(i)) check_by_id(d->GetID(), HB_OWNED);
  for (int i = 0; i < player->GetHorseNum(); ++i)
    if (Horse* h = player->GetHorseByIndex(i)) check_by_id(h->GetID(), HB_OWNED);
  for (int i = 0; i < player->GetOrnamentNum(); ++i)
    if (Ornament* o = player->GetOrnamentByIndex(i)) check_by_id(o->GetID(), HB_OWNED);
  for (Ghost* g : player->getGhostList())
    if (g) check_by_id(g->getType(), HB_SEEN);
}

handbook_vec* handbook_record::get_vec_by_select_type(int select) {
  switch (select) {
    case HB_SELECT_HERO: return &m_heroes;
    case HB_SELECT_EQUIP: return &m_equips;
    case HB_SELECT_SKILL: return &m_skills;
    default: return nullptr;
  }
}

// Returns the first match or null. Cells live on the heap, so the pointer survives growth of the
// vector but not its clearing.
handbook_item* handbook_record::find_item_in_vec(const handbook_vec& vec, int id) {
  for (const auto& c : vec)
    if (c->get_id() == id) return c.get();
  return nullptr;
}

// ---- the screen's copy --------------------------------------------------------------------------

handbook_data::handbook_data() : handbook_data(*handbook_record::instance()) {}

handbook_data::handbook_data(const handbook_record& book) {
  copyVec(book.m_heroes, m_heroes);
  copyVec(book.m_equips, m_equips);
  copyVec(book.m_skills, m_skills);
}

handbook_vec* handbook_data::get_vec(int select) {
  switch (select) {
    case HB_SELECT_HERO: return &m_heroes;
    case HB_SELECT_EQUIP: return &m_equips;
    case HB_SELECT_SKILL: return &m_skills;
    default: return nullptr;
  }
}

handbook_item* handbook_data::find_item_by_index(int i, int select) {
  handbook_vec* v = get_vec(select);
  if (!v || i < 0 || i >= static_cast<int>(v->size())) return nullptr;
  return (*v)[static_cast<size_t>(i)].get();
}

int handbook_data::inner_height(int n) {
  // Adding 3 rounds the row count up: 16 cells make 4 rows, 680, which is raised to 685; 17 cells
  // make 5 rows and 850.
  const int h = 170 * ((n + 3) / 4);
  return h <= 680 ? 685 : h;
}

handbook_data::cell_pos handbook_data::cell_position(int i, int n) {
  const int height = inner_height(n);
  // For cell 5 of 17 the height is 850, so x is 85 + 155 = 240 and y is 780 - 170 = 610; later
  // rows get smaller y values.
  return {85 + 155 * (i % 4), (height - 70) - 170 * (i / 4)};
}
