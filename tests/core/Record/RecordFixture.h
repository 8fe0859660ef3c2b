/*
 * Turns short rows written in C++ into the binary layout the table readers parse, so tests can
 * work with known numbers. The add helpers write each row through Bytes in the reader's field
 * order, and parseInto hands the result to a table of the CDataManager singleton. That singleton
 * and the XML ones are shared by all tests of a process, so SetUp rebuilds or refills them before
 * a test and TearDown empties the XML ones afterwards.
 */
#pragma once
// Shared set-up of the record tests: a temporary writable folder (settings file), a data manager
// whose tables are filled from bytes built here, a few res.xml and hero_exp.xml rows, and a recorder
// of published message keys. Tear-down deletes the player record and the session container.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Common/GameReset.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/TempFolders.h"

namespace records_test {

// Little-endian record bytes.
class Bytes {
 public:
  // The shift works on the unsigned value, so negative numbers are split correctly too: 1001
  // (0x3e9) becomes e9 03 00 00, and -1 becomes four ff bytes.
  Bytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) s_.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  // Keeps the low byte only, so callers pass 0 to 255.
  Bytes& u8(int v) {
    s_.push_back(static_cast<char>(v));
    return *this;
  }
  // Copies the bit pattern with memcpy, since reading a float through an integer pointer is
  // undefined, then reuses i32 for the byte order.
  Bytes& f32(float v) {
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    return i32(bits);
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// The count Parse returns is dropped here, so a field written in the wrong order or size shows up
// only later, as missing or odd rows.
inline void parseInto(cData& table, const Bytes& b) {
  table.Parse(reinterpret_cast<const uint8_t*>(b.str().data()), b.str().size());
}

// Rows are filled by position, so reordering the members changes the meaning of every list in
// SetUp. The country byte and the linked identifier have no member: addHeroes writes 1 and 0 for
// them.
struct HeroRow {
  int id, star, life, power, attack, defence;
  float lifeG, powerG, attackG, defenceG;
  int skill;
};
struct SkillRow {
  int id, star, effect;
  float base, growth;
  int baseExp;
};
struct EquipRow {
  int id, star;
  float base, growth;
};
// One fate of a hero; ids lists its partners, at most seven, and kind tells which table they
// belong to.
struct FateRow {
  int id, hero, kind, attribute, percent;
  std::vector<int> ids;
};

using tests::KeyRecorder;

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStderr(false);
    engine::SettingsStore::discardUnflushed();
    CDataManager::Destory();
    CDataManager::Create();  // no table files in the temporary root: every table starts empty
    // Only hero 1 has growth values and only hero 3 has no skill, so tests can choose a hero for
    // either case.
    addHeroes({{1, 3, 100, 50, 40, 30, 10.0f, 5.0f, 4.5f, 3.0f, 1001},
               {2, 4, 200, 80, 60, 50, 0, 0, 0, 0, 1002},
               {3, 5, 300, 90, 70, 60, 0, 0, 0, 0, 0}});
    addSkills({{1001, 3, 7002, 10.0f, 2.0f, 5},
               {1002, 2, 7004, 5.0f, 1.0f, 5},
               {1003, 5, 7003, 8.0f, 0, 5},
               {1004, 4, 7000, 1.0f, 0, 5}});
    addEquips(data()->WeaponTable(), {{2001, 3, 10.9f, 2.5f}, {2002, 5, 20.0f, 1.0f}});
    addEquips(data()->ArmorTable(), {{3001, 2, 8.0f, 1.0f}});
    addEquips(data()->HorseTable(), {{4001, 4, 30.0f, 2.0f}});
    addEquips(data()->OrnamentTable(), {{5001, 2, 12.0f, 0.5f}});
    Bytes cons;
    for (auto [id, star] : {std::pair<int, int>{6001, 7}, {6002, 21}})
      cons.i32(id).u8(star).u8(0).i32(1).i32(0).i32(0);
    parseInto(data()->ConsumablesTable(), cons);
    // Hero 1 gets one fate of each kind, and each partner (skill 1001, hero 2, horse 4001) has a
    // row in the tables filled here.
    addFates({{501, 1, kFateSkill, kFateDefence, 10, {1001}},
              {502, 1, kFateHeroes, kFateLife, 20, {2}},
              {503, 1, kFateEquip, kFatePower, 50, {4001}}});
    Bytes altar;  // levels 0-2 need 100 each
    for (int lv = 0; lv < 3; ++lv) altar.i32(lv).i32(100);
    parseInto(data()->AltarTable(), altar);

    const std::string res =
        "<res><r type=\"2001\" img_s=\"w_s.png\" img_l=\"w_l.png\"/>"
        "<r type=\"1\" img_s=\"h1_s.png\" img_l=\"h1_l.png\"/></res>";
    XmlResource::getInstance()->loadXmlData(res.data(), res.size());
    const std::string exp =
        "<e><r level=\"1\" exp=\"0\"/><r level=\"2\" exp=\"40\"/><r level=\"3\" exp=\"100\"/>"
        "<r level=\"4\" exp=\"180\"/><r level=\"5\" exp=\"300\"/></e>";
    XmlHeroExp::getInstance()->loadXmlData(exp.data(), exp.size());
  }

  void TearDown() override {
    GameReset::resetAll();
    XmlResource::getInstance()->clear();
    XmlHeroExp::getInstance()->clear();
    engine::SettingsStore::discardUnflushed();
  }

  static CDataManager* data() { return CDataManager::Instance(); }

  static void addHeroes(std::initializer_list<HeroRow> rows) {
    Bytes b;
    for (const HeroRow& r : rows)
      b.i32(r.id)
          .u8(r.star)
          .u8(1)
          .i32(r.life)
          .i32(r.power)
          .i32(r.attack)
          .i32(r.defence)
          .f32(r.lifeG)
          .f32(r.powerG)
          .f32(r.attackG)
          .f32(r.defenceG)
          .i32(r.skill)
          .i32(0);
    parseInto(data()->HeroTable(), b);
  }
  static void addSkills(std::initializer_list<SkillRow> rows) {
    Bytes b;
    for (const SkillRow& r : rows)
      b.i32(r.id).u8(r.star).i32(r.effect).f32(r.base).f32(r.growth).i32(r.baseExp);
    parseInto(data()->SkillTable(), b);
  }
  static void addEquips(cData& table, std::initializer_list<EquipRow> rows) {
    Bytes b;
    // The two fields without a row member are written as 0 and 10, which makes the 21 bytes of an
    // equipment record.
    for (const EquipRow& r : rows) b.i32(r.id).u8(r.star).f32(r.base).i32(0).f32(r.growth).i32(10);
    parseInto(table, b);
  }
  static void addFates(std::initializer_list<FateRow> rows) {
    Bytes b;
    for (const FateRow& r : rows) {
      b.i32(r.id).i32(r.hero).i32(1).u8(r.kind).u8(r.attribute).i32(r.percent);
      for (int id : r.ids) b.i32(id);
      // A list shorter than seven is closed by -1, a full one by its length alone. One partner
      // gives 18 + 4 + 4 = 26 bytes, seven give 18 + 28 = 46. An eighth would be taken for the
      // start of the next record.
      if (r.ids.size() < 7) b.i32(-1);
    }
    parseInto(data()->FateTable(), b);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it outlasts everything
  // those two create and reset.
  tests::TempFolders folders_;
};

}  // namespace records_test
