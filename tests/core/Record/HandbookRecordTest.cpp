/*
 * Exercises the handbook, a book of heroes, skills and equipment in which each entry has a state,
 * through its whole life: built from the tables, marked, saved and loaded again. The book is a
 * single shared object whose file name comes from the "bin" setting, so that key has to be set
 * before the book is created. Most tests write bytes to that path, call create(), inspect the
 * result through peek() and end with destory(), which saves. The damage tests then start once more
 * to see what that save left behind. The last test covers only the cell layout and the identifier
 * ranges.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestWorld.h"
#include "core/Common/GameReset.h"
#include "core/Record/Ghost.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Weapon.h"
#include "core/Record/handbook_record.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/LogSecretsCheck.h"

namespace {

// Packs each value as four bytes, lowest first, whatever the byte order of the host: 1025 becomes
// 01 04 00 00. Copying into an unsigned value keeps the bits of negative numbers, so -4 becomes FC
// FF FF FF, and keeps the shifts well defined.
std::string i32s(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
  return out;
}

// Flattens a section into (identifier, state) pairs so that one comparison covers content, order
// and length together.
std::vector<std::pair<int, int>> cells(const handbook_vec& v) {
  std::vector<std::pair<int, int>> out;
  for (const auto& c : v) out.emplace_back(c->get_id(), c->get_state());
  return out;
}

}  // namespace

// The world: heroes 28 (5 stars), 1 (3), 6 (3, never in the book), 300 (6); skills 1025 (5),
// 1052 (4, never in the book), 1001 (2); weapon 2001, armour 3001, horses 4001 and 4005 (never in
// the book), ornament 5001 (6 stars).
class Handbook : public testworld::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::SettingsStore::instance().setStringForKey("bin", "player@example.com");
  }
  // Undoes SetUp in reverse. The game state goes before the key, because the book's path is
  // derived from that key.
  void TearDown() override {
    GameReset::resetAll();
    engine::SettingsStore::instance().removeKey("bin");
    WorldTest::TearDown();
  }
};

TEST_F(Handbook, WithoutAFileTheBookComesFromTheTablesAllUnknown) {
  handbook_record* book = handbook_record::instance();
  ASSERT_NE(book, nullptr);
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(cells(book->m_heroes), (Cells{{28, 2}, {1, 2}}));
  EXPECT_EQ(cells(book->m_skills), (Cells{{1025, 2}, {1001, 2}}));
  // Ornament 5001 is in the book despite its 6 stars, while hero 300 with 6 stars is not: the star
  // limit that keeps heroes out does not apply to it.
  EXPECT_EQ(cells(book->m_equips), (Cells{{2001, 2}, {3001, 2}, {4001, 2}, {5001, 2}}));
  EXPECT_EQ(book->get_vec_by_select_type(HB_SELECT_SKILL), &book->m_skills);
  EXPECT_EQ(book->get_vec_by_select_type(3), nullptr);
  // Types here are the thousands of the identifier, so a horse is 4. Equipment::GetType counts one
  // lower and gives 3 for the same range.
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_equips, 4001)->get_type(), 4);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_equips, 4005), nullptr);
}

TEST_F(Handbook, CheckByIdKeepsOwnedAndSkipsWhatNeverEnters) {
  handbook_record* book = handbook_record::instance();
  book->check_by_id(28, HB_OWNED);
  book->check_by_id(28, HB_SEEN);  // a soul of an owned hero leaves it owned
  book->check_by_id(1, HB_SEEN);
  book->check_by_id(300, HB_OWNED);  // 6 stars: ignored
  book->check_by_id(6, HB_OWNED);    // closed hero: ignored
  book->check_by_id(4005, HB_OWNED); // closed horse: ignored
  book->check_by_id(1052, HB_SEEN);  // skills are always appended
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 28)->get_state(), HB_OWNED);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 1)->get_state(), HB_SEEN);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 300), nullptr);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 6), nullptr);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_equips, 4005), nullptr);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_skills, 1052)->get_state(), HB_SEEN);
}

TEST_F(Handbook, SavesAndLoadsUnderASafeNameForTheAccount) {
  engine::SettingsStore::instance().setStringForKey("bin", "../a/b");
  const std::string path = handbook_record::file_path();
  // Each slash is escaped as %2F, so the account name stays one file name inside the writable
  // folder instead of becoming a path that climbs out of it. The dots are kept.
  EXPECT_EQ(path, dirs.writable() + "..%2Fa%2Fb.bin");
  EXPECT_EQ(handbook_record::file_name_for(""), ".bin");
  EXPECT_EQ(handbook_record::file_name_for("me@x.com"), "me@x.com.bin");

  handbook_record::instance()->check_by_id(1, HB_SEEN);
  handbook_record::instance()->check_by_id(2001, HB_OWNED);
  handbook_record::destory();  // saves
  EXPECT_FALSE(tests::TempFolders::readFile(path).empty());
  // create() has to find the file that destory() has just written. The states checked below differ
  // from the 2 that a book built from the tables starts with, so they can only come from that
  // file.
  handbook_record::create();
  handbook_record* book = handbook_record::peek();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 1)->get_state(), HB_SEEN);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_equips, 2001)->get_state(), HB_OWNED);
  EXPECT_EQ(book->m_skills.size(), 2u);
}

TEST_F(Handbook, SkillsOneZeroFiveTwoAndThreeAreDroppedOnRead) {
  // The layout is three sections in fixed order, heroes, skills, equipment, each a count followed
  // by that many (identifier, state) pairs.
  dirs.writeWritable("player@example.com.bin",
                     i32s({1, 28, 0, /*skills*/ 3, 1052, 1, 1001, 2, 1053, 0, /*equipment*/ 1, 2001, 1}));
  handbook_record::create();
  handbook_record* book = handbook_record::peek();
  using Cells = std::vector<std::pair<int, int>>;
  // An intact file is taken as it stands: hero 1 is in the tables but not in these bytes, and it
  // is not added. Only a damaged book is filled up from the tables.
  EXPECT_EQ(cells(book->m_heroes), (Cells{{28, 0}}));
  EXPECT_EQ(cells(book->m_skills), (Cells{{1001, 2}}));
  EXPECT_EQ(cells(book->m_equips), (Cells{{2001, 1}}));
  // The skill count is written as 1, the number of entries left, not the 3 that was read.
  EXPECT_EQ(book->encode(), i32s({1, 28, 0, 1, 1001, 2, 1, 2001, 1}));  // the next save omits them
}

TEST_F(Handbook, ADamagedFileKeepsWhatWasReadOverTheTables) {
  // All three cases hold hero 28 as a complete entry before the damage, so its state 0, HB_OWNED,
  // must survive. In the last one the count promises two heroes, but the bytes end after the
  // identifier of the second.
  const std::string cases[] = {
      i32s({1, 28, 0, 2000000000, 1001, 1}),  // absurd count
      i32s({1, 28, 0, -4}),                   // negative count
      i32s({2, 28, 0, 1}),                    // cut inside an entry
  };
  for (const auto& bytes : cases) {
    tests::LogSecretsCheck logs;
    dirs.writeWritable("player@example.com.bin", bytes);
    handbook_record::create();
    handbook_record* book = handbook_record::peek();
    EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 28)->get_state(), HB_OWNED);
    EXPECT_NE(handbook_record::find_item_in_vec(book->m_heroes, 1), nullptr);  // from the tables
    // No equipment could be read from any of these cases, so all four entries come from the
    // tables.
    EXPECT_EQ(book->m_equips.size(), 4u);
    EXPECT_TRUE(logs.contains("damaged"));
    // Ends the run, so that the next create() reads the bytes of the next case and not the book
    // still in memory.
    handbook_record::destory();
  }
}

// One bad count: every section is still read in full, the bytes are kept beside the book, and the
// book saved at exit reads back whole at the next start.
TEST_F(Handbook, ABadCountCostsNoSectionAndTheDamagedBytesAreKept) {
  using Cells = std::vector<std::pair<int, int>>;
  const std::string path = dirs.writable() + "player@example.com.bin";
  // The first four bytes are the hero count, 2, and they are the only part the loop below
  // replaces. Everything after them stays valid.
  const std::string whole = i32s({2, 28, 0, 1, 1, /*skills*/ 2, 1025, 1, 1001, 0, /*equipment*/ 2, 2001, 0, 3001, 1});
  // Counts that fail in different ways. With 3, a plain reader would take (2, 1025) as a third
  // hero, swallowing the skill count and the first skill identifier. With 6 it would run through
  // the skills into the equipment. -1 is negative, and 0x7fffffff is far more than the bytes can
  // hold and overflows 32 bits when doubled.
  for (int32_t badCount : {6, 3, -1, 0x7fffffff}) {
    SCOPED_TRACE(badCount);
    std::string bytes = whole;
    bytes.replace(0, 4, i32s({badCount}));
    dirs.writeWritable("player@example.com.bin", bytes);
    tests::LogSecretsCheck logs;
    handbook_record::create();
    handbook_record* book = handbook_record::peek();
    EXPECT_EQ(cells(book->m_heroes), (Cells{{28, 0}, {1, 1}}));
    EXPECT_EQ(cells(book->m_skills), (Cells{{1025, 1}, {1001, 0}}));
    // The two entries from the file keep their states, and the two that it lacks are added from
    // the tables with state 2.
    EXPECT_EQ(cells(book->m_equips), (Cells{{2001, 0}, {3001, 1}, {4001, 2}, {5001, 2}}));
    EXPECT_EQ(logs.count("is damaged; kept it as " + path + ".damaged"), 1);
    // The kept copy must equal the bytes as they were found, bad count included, and not the
    // repaired book.
    EXPECT_EQ(tests::TempFolders::readFile(path + ".damaged"), bytes);
    // Saves the repaired book to the normal path, which is what the second start below reads.
    handbook_record::destory();

    tests::LogSecretsCheck next;
    handbook_record::create();
    book = handbook_record::peek();
    EXPECT_EQ(cells(book->m_heroes), (Cells{{28, 0}, {1, 1}}));
    EXPECT_EQ(cells(book->m_skills), (Cells{{1025, 1}, {1001, 0}}));
    EXPECT_EQ(book->m_equips.size(), 4u);
    EXPECT_FALSE(next.contains("damaged"));
    handbook_record::destory();
  }
}

// A book of zero bytes or of garbage: kept aside, the book comes from the tables, and the next start
// reads the book saved at exit without a word.
TEST_F(Handbook, AnEmptyOrGarbageBookIsKeptAsideAndReplaced) {
  const std::string path = dirs.writable() + "player@example.com.bin";
  std::string garbage;
  // A fixed pattern keeps the test repeatable. 37 is not a multiple of four, so the bytes cannot
  // divide evenly into 32-bit values either.
  for (int i = 0; i < 37; ++i) garbage += static_cast<char>((i * 53 + 9) & 0xff);
  for (const std::string& bytes : {std::string(), garbage}) {
    dirs.writeWritable("player@example.com.bin", bytes);
    tests::LogSecretsCheck logs;
    handbook_record::create();
    EXPECT_EQ(handbook_record::peek()->m_heroes.size(), 2u);
    EXPECT_EQ(logs.count("is damaged; kept it as"), 1);
    EXPECT_EQ(tests::TempFolders::readFile(path + ".damaged"), bytes);
    // Changes one state before the save. The tables would give 2 again, so finding HB_OWNED after
    // the restart proves that the saved book was read.
    handbook_record::peek()->check_by_id(28, HB_OWNED);
    handbook_record::destory();
    tests::LogSecretsCheck next;
    handbook_record::create();
    EXPECT_EQ(handbook_record::find_item_in_vec(handbook_record::peek()->m_heroes, 28)->get_state(), HB_OWNED);
    EXPECT_FALSE(next.contains("damaged"));
    handbook_record::destory();
  }
}

// Something that cannot be read stands where the book belongs: the run gets a book from the tables
// and does not save it over what is there.
TEST_F(Handbook, AnUnreadableBookIsNeverSavedOver) {
  const std::string path = dirs.writable() + "player@example.com.bin";
  // A folder in place of the file exists but cannot be read as a book, which sets this case apart
  // from a missing file.
  engine::FileUtils::createDirectory(path);
  tests::LogSecretsCheck logs;
  handbook_record::create();
  EXPECT_EQ(handbook_record::peek()->m_heroes.size(), 2u);
  handbook_record::peek()->check_by_id(28, HB_OWNED);
  // The save has to be refused, not just fail to show: destory() on the next line would otherwise
  // try to write over the same path.
  EXPECT_FALSE(handbook_record::peek()->save_file());
  handbook_record::destory();
  EXPECT_TRUE(engine::FileUtils::isDirectoryExist(path));
  EXPECT_TRUE(logs.contains("cannot be read; it is left as it is"));
}

TEST_F(Handbook, CheckSelfMarksHoldingsOwnedAndSoulsSeen) {
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  auto* hero = new Hero();
  // The hero carries a skill in slot 0, so check_self() has to look inside each hero as well as at
  // the lists of the player.
  hero->SetID(1);
  hero->SetSkill(0, 1001);
  player->AddHero(hero);
  player->AddWeapon(new Weapon(2001));
  // A ghost of hero 28 without the hero itself must lead to seen, not owned.
  player->addGhost(new Ghost("g1", 28, 3));
  handbook_record* book = handbook_record::instance();
  // The holdings have to be in place before this call, since it is what carries them into the
  // book.
  book->check_self();
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 1)->get_state(), HB_OWNED);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_skills, 1001)->get_state(), HB_OWNED);  // its own skill
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_equips, 2001)->get_state(), HB_OWNED);
  EXPECT_EQ(handbook_record::find_item_in_vec(book->m_heroes, 28)->get_state(), HB_SEEN);
}

TEST(HandbookLayout, FourCellsToARow) {
  // A row is 170 high. 9 cells need 3 rows, 510, and 16 need 4, 680; both are raised to 685. 17
  // cells need 5 rows, 850, which is used as it is.
  EXPECT_EQ(handbook_data::inner_height(9), 685);  // 510 would be 680 or less
  EXPECT_EQ(handbook_data::inner_height(16), 685);
  EXPECT_EQ(handbook_data::inner_height(17), 850);
  auto first = handbook_data::cell_position(0, 9);
  // Index 8 is row 2, column 0, as 8 / 4 = 2 with nothing left over, so it lies two rows of 170
  // below the first cell.
  auto last = handbook_data::cell_position(8, 9);
  EXPECT_EQ(first.x, 85);
  EXPECT_EQ(first.y, 615);
  EXPECT_EQ(last.x, 85);
  EXPECT_EQ(last.y, 615 - 340);  // third row
  // Columns are 155 apart, so the fourth one is 3 x 155 = 465 to the right.
  EXPECT_EQ(handbook_data::cell_position(3, 9).x, 85 + 465);
  EXPECT_EQ(handbook_item::get_hb_type_by_id(999), 0);
  EXPECT_EQ(handbook_item::get_hb_type_by_id(5999), 5);
  EXPECT_EQ(handbook_item::get_hb_type_by_id(6000), -1);
  // Heroes start at 1, so 0 belongs to no type even though it lies below 1000.
  EXPECT_EQ(handbook_item::get_hb_type_by_id(0), -1);
}
