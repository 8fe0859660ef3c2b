/*
 * Compiles a text table into packed binary records, with no header, record count or padding.
 * kindOfFile maps a file name to a kind, and compile uses that kind to choose one row method of
 * Compiler, which then handles each non-empty line. Row methods check fields through helpers that
 * set the error and return false, and send values to a Writer that appends to the caller's string.
 * The set of identifiers and the chapter flag last for one compile call. The order of writes in a
 * row method is the file format, so changing it changes the layout that readers must follow.
 */
#include "TableSource.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace tablesrc {
namespace {

// Appends little-endian values to a string owned by the caller, which must outlive the writer.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void i32(int32_t v) {
    uint32_t u;
    // Copies the bits into an unsigned value so that the shifts are free of sign effects; -1 comes
    // out as FF FF FF FF.
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  void u8(int v) { out_ += static_cast<char>(static_cast<uint8_t>(v)); }
  // Stores the bit pattern, not a rounded integer: 1.0 becomes 00 00 80 3F.
  void f32(float f) {
    int32_t bits;
    std::memcpy(&bits, &f, 4);
    i32(bits);
  }
  // A -1 ended list: the terminator is written only when the list is shorter than max.
  void list(const std::vector<int32_t>& ids, size_t max) {
    for (int32_t id : ids) i32(id);
    // With max 7, three identifiers take four numbers and seven take seven, so a reader must stop
    // at max as well as at -1.
    if (ids.size() < max) i32(-1);
  }

 private:
  std::string& out_;
};

// One source line without its comment; number counts from 1 and includes blank lines, to match
// what an editor shows.
struct Line {
  int number;
  std::vector<std::string> fields;
};

// Accepts a decimal integer that fills the whole string and lies within lo and hi. errno is
// cleared first because strtoll sets it on overflow but does not reset it. v changes on success
// only.
bool toInt(const std::string& s, int64_t lo, int64_t hi, int32_t& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(s.c_str(), &end, 10);
  if (errno || *end || n < lo || n > hi) return false;
  v = static_cast<int32_t>(n);
  return true;
}

bool toFloat(const std::string& s, float& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtof(s.c_str(), &end);
  // Leftover characters are refused, and so are "inf", "nan" and values too large for a float,
  // which strtof returns as infinity.
  return !*end && std::isfinite(v);
}

// Keeps empty parts: "1,,2" gives "1", "" and "2", and an empty string gives one empty part. The
// number checks then refuse a stray comma instead of passing over it.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Holds the state of one table run. Row methods share one signature so that compile can call them
// through a member pointer.
class Compiler {
 public:
  Compiler(std::string& out, std::string& error) : w_(out), error_(error) {}

  // Returns false in every case, so a check can report and leave in a single return statement.
  bool fail(const Line& l, const std::string& what) {
    error_ = "line " + std::to_string(l.number) + ": " + what;
    return false;
  }
  // Must come before the other field checks in a row, since those index the fields without a
  // bounds test.
  bool fields(const Line& l, size_t n) {
    if (l.fields.size() == n) return true;
    return fail(l, "expected " + std::to_string(n) + " fields, found " + std::to_string(l.fields.size()));
  }
  bool i32(const Line& l, size_t i, int32_t& v) {
    if (toInt(l.fields[i], INT32_MIN, INT32_MAX, v)) return true;
    // Indexes start at 0 in the code but at 1 in messages.
    return fail(l, "field " + std::to_string(i + 1) + " is not an integer: " + l.fields[i]);
  }
  bool u8(const Line& l, size_t i, int32_t& v) {
    if (toInt(l.fields[i], 0, 255, v)) return true;
    return fail(l, "field " + std::to_string(i + 1) + " is not a byte (0-255): " + l.fields[i]);
  }
  bool f32(const Line& l, size_t i, float& v) {
    if (toFloat(l.fields[i], v)) return true;
    return fail(l, "field " + std::to_string(i + 1) + " is not a number: " + l.fields[i]);
  }
  // Reads a list field; "-" gives an empty list. The value -1 is refused because it ends a list in
  // the output and would cut the list short for a reader.
  bool ids(const Line& l, size_t i, size_t max, std::vector<int32_t>& out) {
    out.clear();
    if (l.fields[i] == "-") return true;
    for (const auto& p : split(l.fields[i], ',')) {
      int32_t v = 0;
      if (!toInt(p, INT32_MIN, INT32_MAX, v) || v == -1)
        return fail(l, "bad identifier in list field " + std::to_string(i + 1) + ": " + p);
      out.push_back(v);
    }
    if (out.size() > max) return fail(l, "list field " + std::to_string(i + 1) + " holds more than " + std::to_string(max));
    return true;
  }
  // Identifiers are compared within one table; a second use of the same one stops the compile.
  bool unique(const Line& l, int32_t id) {
    if (seen_.insert(id).second) return true;
    return fail(l, "identifier " + std::to_string(id) + " is listed twice");
  }

  // Writes n i32 fields starting at `from`.
  bool ints(const Line& l, size_t from, size_t n) {
    for (size_t i = from; i < from + n; ++i) {
      int32_t v = 0;
      if (!i32(l, i, v)) return false;
      w_.i32(v);
    }
    return true;
  }

  // A record is 46 bytes: id 4, two single bytes, four integers, four floats and two more
  // integers. Later fields are checked as they are written, so a bad one can leave part of a
  // record in the output; compile then returns false.
  bool hero(const Line& l) {
    int32_t id, star, country;
    if (!fields(l, 13) || !i32(l, 0, id) || !unique(l, id) || !u8(l, 1, star) || !u8(l, 2, country)) return false;
    w_.i32(id);
    w_.u8(star);
    w_.u8(country);
    if (!ints(l, 3, 4)) return false;
    for (size_t i = 7; i < 11; ++i) {
      float f;
      if (!f32(l, i, f)) return false;
      w_.f32(f);
    }
    return ints(l, 11, 2);
  }

  // All fields are checked before the first write. A record is 21 bytes.
  bool skill(const Line& l) {
    int32_t id, star, effect, exp;
    float base, growth;
    if (!fields(l, 6) || !i32(l, 0, id) || !unique(l, id) || !u8(l, 1, star) || !i32(l, 2, effect) ||
        !f32(l, 3, base) || !f32(l, 4, growth) || !i32(l, 5, exp))
      return false;
    w_.i32(id);
    w_.u8(star);
    w_.i32(effect);
    w_.f32(base);
    w_.f32(growth);
    w_.i32(exp);
    return true;
  }

  // Also 21 bytes, but here the base float comes straight after the star byte, before an integer,
  // so the layout differs from that of a skill.
  bool equip(const Line& l) {
    int32_t id, star, unused, price;
    float base, growth;
    if (!fields(l, 6) || !i32(l, 0, id) || !unique(l, id) || !u8(l, 1, star) || !f32(l, 2, base) ||
        !i32(l, 3, unused) || !f32(l, 4, growth) || !i32(l, 5, price))
      return false;
    w_.i32(id);
    // The byte-sized fields are held as int32_t while parsing; the 0-255 check makes the narrowing
    // in Writer lossless.
    w_.u8(star);
    w_.f32(base);
    w_.i32(unused);
    w_.f32(growth);
    w_.i32(price);
    return true;
  }

  // The third field is a single byte here, unlike the integer of the same name in equip; a record
  // is 18 bytes.
  bool consumables(const Line& l) {
    int32_t id, star, unused;
    if (!fields(l, 6) || !i32(l, 0, id) || !unique(l, id) || !u8(l, 1, star) || !u8(l, 2, unused)) return false;
    w_.i32(id);
    w_.u8(star);
    w_.u8(unused);
    return ints(l, 3, 3);
  }

  bool partskill(const Line& l) {
    int32_t id, carried, need, skill, picture;
    if (!fields(l, 5) || !i32(l, 0, id) || !unique(l, id) || !i32(l, 1, carried) || !u8(l, 2, need) ||
        !i32(l, 3, skill) || !i32(l, 4, picture))
      return false;
    w_.i32(id);
    w_.i32(carried);
    w_.u8(need);
    w_.i32(skill);
    w_.i32(picture);
    return true;
  }

  // The record length varies: 18 fixed bytes, then 4 to 28 for the partners. No partners gives a
  // lone -1; six with the terminator and seven without it both take 28.
  bool fate(const Line& l) {
    int32_t id, hero, name, kind, attr, percent;
    std::vector<int32_t> partners;
    if (!fields(l, 7) || !i32(l, 0, id) || !unique(l, id) || !i32(l, 1, hero) || !i32(l, 2, name) ||
        !u8(l, 3, kind) || !u8(l, 4, attr) || !i32(l, 5, percent) || !ids(l, 6, 7, partners))
      return false;
    w_.i32(id);
    w_.i32(hero);
    w_.i32(name);
    w_.u8(kind);
    w_.u8(attr);
    w_.i32(percent);
    w_.list(partners, 7);
    return true;
  }

  // Chapters and stages share one stream of records and one set of identifiers, so a stage cannot
  // reuse a chapter's number.
  bool level(const Line& l) {
    int32_t id = 0;
    if (l.fields.empty()) return true;
    if (l.fields[0] == "chapter") {
      if (!fields(l, 2) || !i32(l, 1, id) || !unique(l, id)) return false;
      w_.i32(id);
      // The byte after the identifier tells the records apart: 0 for a chapter, 1-255 for a stage.
      // That is why a stage number of 0 is refused below.
      w_.u8(0);
      chapterSeen_ = true;
      return true;
    }
    if (l.fields[0] != "stage") return fail(l, "a level line begins with \"chapter\" or \"stage\"");
    // Stage records carry no chapter identifier; their place after a chapter record is the only
    // link, so the order of lines matters.
    if (!chapterSeen_) return fail(l, "the first level record must be a chapter");
    int32_t number, exp, silver, fights;
    std::vector<int32_t> rewards, values;
    if (!fields(l, 9) || !i32(l, 1, id) || !unique(l, id)) return false;
    if (!toInt(l.fields[2], 1, 255, number)) return fail(l, "stage number must be 1-255: " + l.fields[2]);
    if (!i32(l, 3, exp) || !i32(l, 4, silver) || !i32(l, 5, fights) || !ids(l, 6, 4, rewards) ||
        !ids(l, 7, 8, values))
      return false;
    w_.i32(id);
    w_.u8(number);
    w_.i32(exp);
    w_.i32(silver);
    w_.i32(fights);
    w_.list(rewards, 4);
    w_.list(values, 8);
    int32_t lv = 0;
    if (!i32(l, 8, lv)) return false;
    w_.i32(lv);
    return true;
  }

  bool pair(const Line& l) {
    int32_t id, v;
    if (!fields(l, 2) || !i32(l, 0, id) || !unique(l, id) || !i32(l, 1, v)) return false;
    w_.i32(id);
    w_.i32(v);
    return true;
  }

  // The pairs are gathered and checked before the first write. "5:1,7:2" is stored after the two
  // leading integers as 5, 1, 7, 2, -1.
  bool reward(const Line& l) {
    int32_t id, v;
    if (!fields(l, 3) || !i32(l, 0, id) || !unique(l, id) || !i32(l, 1, v)) return false;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    if (l.fields[2] != "-") {
      for (const auto& p : split(l.fields[2], ',')) {
        auto ic = split(p, ':');
        int32_t item = 0, count = 0;
        // The item may not be -1, since that value ends the pairs. The count may be, as it is
        // never in an item's position.
        if (ic.size() != 2 || !toInt(ic[0], INT32_MIN, INT32_MAX, item) || item == -1 ||
            !toInt(ic[1], INT32_MIN, INT32_MAX, count))
          return fail(l, "bad reward pair: " + p);
        pairs.emplace_back(item, count);
      }
    }
    if (pairs.size() > 3) return fail(l, "more than 3 reward pairs");
    w_.i32(id);
    w_.i32(v);
    for (auto& p : pairs) {
      w_.i32(p.first);
      w_.i32(p.second);
    }
    // Three pairs fill the record, so no terminator follows.
    if (pairs.size() < 3) w_.i32(-1);
    return true;
  }

 private:
  Writer w_;
  std::string& error_;
  std::set<int32_t> seen_;
  bool chapterSeen_ = false;
};

}  // namespace

std::string kindOfFile(const std::string& fileName) {
  static const std::map<std::string, std::string> kinds = {
      {"hero.txt", "hero"},         {"skill.txt", "skill"},         {"weapon.txt", "equip"},
      {"armor.txt", "equip"},       {"horse.txt", "equip"},         {"ornament.txt", "equip"},
      {"consumables.txt", "consumables"}, {"partskill.txt", "partskill"}, {"fate.txt", "fate"},
      {"level.txt", "level"},       {"altar.txt", "pair"},          {"exp.txt", "pair"},
      {"daily.txt", "reward"},      {"task.txt", "reward"}};
  // Drops the folder part: "res-src/tables/armor.txt" is looked up as "armor.txt" and gives
  // "equip". The match is exact, including case.
  const size_t slash = fileName.find_last_of('/');
  auto it = kinds.find(slash == std::string::npos ? fileName : fileName.substr(slash + 1));
  return it == kinds.end() ? std::string() : it->second;
}

// Stops at the first bad line. The output is cleared at the start but may hold earlier records
// after a failure, so use it only when the result is true. Text without records succeeds with
// empty output.
bool compile(const std::string& kind, const std::string& text, std::string& out, std::string& error) {
  out.clear();
  Compiler c(out, error);
  bool (Compiler::*row)(const Line&) = nullptr;
  if (kind == "hero") row = &Compiler::hero;
  else if (kind == "skill") row = &Compiler::skill;
  else if (kind == "equip") row = &Compiler::equip;
  else if (kind == "consumables") row = &Compiler::consumables;
  else if (kind == "partskill") row = &Compiler::partskill;
  else if (kind == "fate") row = &Compiler::fate;
  else if (kind == "level") row = &Compiler::level;
  else if (kind == "pair") row = &Compiler::pair;
  else if (kind == "reward") row = &Compiler::reward;
  if (!row) {
    error = "unknown table kind " + kind;
    return false;
  }
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const size_t hash = raw.find('#');
    // A '#' cuts the line wherever it stands, even inside a field, so no field can contain one.
    if (hash != std::string::npos) raw.erase(hash);
    Line line{number, {}};
    std::istringstream words(raw);
    std::string w;
    while (words >> w) line.fields.push_back(w);
    if (line.fields.empty()) continue;
    if (!(c.*row)(line)) return false;
  }
  return true;
}

}  // namespace tablesrc
