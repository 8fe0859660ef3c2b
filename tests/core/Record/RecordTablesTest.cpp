/*
 * Checks the binary table readers from three sides: what they make of whole, cut and damaged
 * bytes, how ReadS keeps a writable copy in step with the shipped file, and which source lines the
 * table compiler refuses. Most inputs are short text tables that bin turns into record bytes,
 * which parse feeds straight to a reader. The ReadS tests go through temporary folders instead,
 * because the copy on disk carries state from one read to the next. Where a reader has to
 * complain, a LogSecretsCheck made before the read collects the log lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "TestWorld.h"
#include "core/Record/Helper.h"
#include "core/Record/cLevel.h"
#include "core/Record/cTables.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogSecretsCheck.h"

using testworld::bin;

namespace {

// Returns the number of records the reader reports. Callers often pass a temporary string that is
// gone after the statement, so a table must copy whatever it keeps.
int parse(cData& t, const std::string& bytes) {
  return t.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// One row per record layout. The factory is there because each cut needs a fresh table, and a
// parsed one would still hold earlier records.
struct TableCase {
  const char* name;
  std::function<std::unique_ptr<cData>()> make;
  const char* kind;
  const char* twoRecords;  // text of two records
  // Has to match the layout exactly, as the cuts are measured from it. A skill takes 4 + 1 + 4 + 4
  // + 4 + 4 = 21 bytes; the first daily row takes 4 + 4, one pair of 8 and an end mark of 4, so
  // 20.
  size_t firstSize;        // bytes of the first record
};

const TableCase kCases[] = {
    {"hero", [] { return std::make_unique<cHero>(); }, "hero",
     "1 3 0 900 100 120 60 10 1 2 1 1001 0\n2 5 1 1 2 3 4 1.5 2.5 3.5 4.5 1002 7\n", 46},
    {"skill", [] { return std::make_unique<cSkill>(); }, "skill", "1001 2 7002 5 0.5 10\n1002 3 7000 9 1 20\n", 21},
    {"weapon", [] { return std::make_unique<cWeapon>(); }, "equip", "2001 3 40 0 2.5 300\n2002 4 50 0 3 0\n", 21},
    {"consumables", [] { return std::make_unique<cConsumables>(); }, "consumables", "6001 12 0 100 0 0\n6002 3 0 1 5 0\n", 18},
    {"partskill", [] { return std::make_unique<cPartSkill>(); }, "partskill", "9001 0 4 1025 1\n9002 0 4 1025 2\n", 17},
    {"fate", [] { return std::make_unique<cFate>(); }, "fate", "1 28 1 0 2 10 97\n2 28 2 1 1 5 2001,2002\n", 26},
    {"level", [] { return std::make_unique<cLevel>(); }, "level", "chapter 1\nstage 2 1 20 100 5 2001 8001 1\n", 5},
    {"altar", [] { return std::make_unique<cAltar>(); }, "pair", "0 10\n1 20\n", 8},
    {"daily", [] { return std::make_unique<cDaily>(); }, "reward", "30001 1 21002:10\n30002 2 -\n", 20},
};

}  // namespace

// Every reader keeps the complete records before a record cut short, and says so once.
TEST(RecordTables, CutRecordsAreDroppedAndCompleteOnesKept) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = bin(c.kind, c.twoRecords);
    auto whole = c.make();
    const int wholeCount = parse(*whole, bytes);
    EXPECT_EQ(wholeCount, 2);
    // Cuts just after the second record begins, four bytes into it, and one byte before its end.
    // For skills that is 22, 25 and 41 of 42 bytes, and in each case only the first record is
    // whole.
    for (size_t cut : {c.firstSize + 1, c.firstSize + 4, bytes.size() - 1}) {
      SCOPED_TRACE(cut);
      tests::LogSecretsCheck logs;
      auto t = c.make();
      EXPECT_EQ(parse(*t, bytes.substr(0, cut)), 1);
      // Looks the kept record up by its own identifier, so the same check serves every kind of
      // table.
      EXPECT_NE(t->GetItem(t->GetItemAt(0)->id), nullptr);
      EXPECT_TRUE(logs.contains("cut short"));
    }
    auto empty = c.make();
    EXPECT_EQ(parse(*empty, ""), 0);
    EXPECT_EQ(empty->GetItemNum(), 0);
  }
}

TEST(RecordTables, HeroFieldsAndStarOrder) {
  cHero t;
  // The compiler refuses an identifier listed twice, so the second 28 comes from a separately
  // compiled block joined to the first.
  parse(t, bin("hero", "1 3 0 900 100 120 60 10 1 2 1 1001 0\n"
                       "28 5 2 1500 200 240 120 20.5 2 4 2 1025 2001\n") +
               bin("hero", "28 2 0 1 1 1 1 1 1 1 1 1 0\n"  // a later duplicate is not found by identifier
                           "9 4 0 1 1 1 1 1 1 1 1 1 0\n"));
  const cHeroItem* h = t.Get(28);
  ASSERT_NE(h, nullptr);
  // The first record with identifier 28 has 5 stars and the later one 2, so this also tells which
  // of them Get found.
  EXPECT_EQ(h->star, 5);
  EXPECT_EQ(h->country, 2);
  EXPECT_EQ(h->life, 1500);
  EXPECT_EQ(h->power, 200);
  EXPECT_EQ(h->attack, 240);
  EXPECT_EQ(h->defence, 120);
  EXPECT_FLOAT_EQ(h->lifeGrowth, 20.5f);
  EXPECT_FLOAT_EQ(h->attackGrowth, 4.f);
  EXPECT_EQ(h->skillId, 1025);
  EXPECT_EQ(h->linkedId, 2001);
  EXPECT_EQ(t.GetType(), 0);
  // The duplicate still counts as a record, although Get does not reach it.
  EXPECT_EQ(t.GetItemNum(), 4);
  // GetSList gives read-only access, but the sort has to work on the table's own list, because
  // GetSItem reads from there. The cast is allowed since t itself is not const.
  my_sort(const_cast<std::vector<cDSItem>&>(t.GetSList()));
  ASSERT_EQ(t.GetSNum(), 4);
  EXPECT_EQ(t.GetSItem(0), 28);  // 5 stars before 4 before 3
  EXPECT_EQ(t.GetSItem(1), 9);
  EXPECT_EQ(t.GetSItem(2), 1);
  // An index past the end gives 0 instead of reading outside the list.
  EXPECT_EQ(t.GetSItem(99), 0);
}

TEST(RecordTables, FateWithSevenPartnersIsFollowedDirectlyByTheNextRecord) {
  const std::string bytes = bin("fate", "1 28 1 0 2 10 1,2,3,4,5,6,7\n2 28 2 2 0 5 -\n");
  // The first record takes 18 + 28 = 46 bytes and the second 18 + 4 = 22. A reader that looked for
  // an end mark after the seventh partner would swallow the identifier of fate 2.
  EXPECT_EQ(bytes.size(), 18 + 7 * 4 + 18 + 4u);  // no end mark after seven partners
  cFate t;
  ASSERT_EQ(parse(t, bytes), 2);
  EXPECT_EQ(t.Get(1)->idCount, 7);
  EXPECT_EQ(t.Get(1)->ids[6], 7);
  EXPECT_EQ(t.Get(2)->idCount, 0);
  std::vector<cFateItem> fates;
  EXPECT_EQ(t.GetFateByHero(28, fates), 2);
  EXPECT_EQ(t.GetSNum(), 0);  // no star list
}

TEST(RecordTables, LevelChaptersStagesAndTextNumbers) {
  cLevel t;
  // The result counts chapters and stages together: 2 + 3 = 5.
  ASSERT_EQ(parse(t, bin("level", "chapter 1\nstage 2 1 20 100 5 2001,6001 8001 1\nstage 3 2 25 120 4 - 8002 7\n"
                                  "chapter 101\nstage 102 1 30 150 5 1,2,3,4 1,2,3,4,5,6,7,8 3\n")),
            5);
  EXPECT_EQ(t.GetItemNum(), 2);  // chapters
  EXPECT_EQ(t.GetStageNum(), 3);
  const cLevelItem* c1 = t.Get(1);
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->textNum, 1);
  ASSERT_EQ(c1->GetSubLevelNum(), 2);
  // Stages are numbered from 1 within their chapter, so 2 is the last one here and 3 gives null
  // further down.
  const subLevel* s3 = c1->GetSubLevel(2);
  EXPECT_EQ(s3->id, 3);
  EXPECT_EQ(s3->textNum, 3);  // the third record of the file
  // Record n of the file owns the texts C(2n-1) and C(2n), chapters and stages numbered in one
  // run. Stage 3 is record 3, hence C5 and C6, and chapter 101 is record 4, hence C7. No texts are
  // loaded in this test, so the keys themselves come back.
  EXPECT_EQ(c1->GetText(2), "C5");
  EXPECT_EQ(c1->GetTextDetail(2), "C6");
  EXPECT_EQ(c1->GetTextMaxMess(2), "C4");
  EXPECT_EQ(s3->rewards[0], -1);  // a stage without rewards
  EXPECT_EQ(s3->rewardCount, 0);
  EXPECT_EQ(s3->dailyLimit, 4);
  EXPECT_EQ(s3->level, 7);
  // GetStage searches by stage identifier across chapters, unlike GetSubLevel, which takes a
  // position in one chapter.
  const subLevel* s102 = t.GetStage(102);
  ASSERT_NE(s102, nullptr);
  EXPECT_EQ(s102->rewardCount, 4);
  EXPECT_EQ(s102->valueCount, 8);
  EXPECT_EQ(s102->values[7], 8);
  EXPECT_EQ(s102->level, 3);
  EXPECT_EQ(t.Get(101)->GetText(), "C7");
  EXPECT_EQ(t.GetStage(104), nullptr);
  EXPECT_EQ(c1->GetSubLevel(3), nullptr);
  subLevel empty;
  EXPECT_EQ(empty.exp, -1);
  EXPECT_EQ(empty.rewardCount, 0);
}

TEST(RecordTables, StagesBeforeTheFirstChapterAreSkipped) {
  // The compiler refuses such a file, so it is written by hand: stage 2 (kind 1) then chapter 1.
  std::string bytes = bin("level", "chapter 1\nstage 2 1 20 100 5 - - 1\n");
  // A chapter record is 5 bytes long, so cutting there and swapping the halves puts the stage
  // first.
  std::string stage = bytes.substr(5), chapter = bytes.substr(0, 5);
  tests::LogSecretsCheck logs;
  cLevel t;
  EXPECT_EQ(parse(t, stage + chapter), 1);
  EXPECT_EQ(t.GetItemNum(), 1);
  EXPECT_EQ(t.GetStageNum(), 0);
  // The skipped stage is left out of the count but still uses up a text number; otherwise all
  // later texts would shift.
  EXPECT_EQ(t.Get(1)->textNum, 2);
  EXPECT_TRUE(logs.contains("before any chapter"));
}

TEST(RecordTables, RewardRowsEndAtMinusOneOrAfterThreePairs) {
  cDaily t;
  // The first row is full with three pairs and the second has none, so the row boundaries are
  // tested at both extremes.
  ASSERT_EQ(parse(t, bin("reward", "30001 1 21002:10,6001:1,2001:2\n30002 2 -\n30003 3 21001:5\n")), 3);
  EXPECT_EQ(t.Get(30001)->pairCount, 3);
  EXPECT_EQ(t.Get(30001)->counts[2], 2);
  EXPECT_EQ(t.Get(30002)->pairCount, 0);
  EXPECT_EQ(t.Get(30002)->itemIds[0], -1);
  // Unused pairs read -1 in both the identifier and the count.
  EXPECT_EQ(t.Get(30002)->counts[0], -1);
  EXPECT_EQ(t.Get(30003)->itemIds[0], 21001);
}

// The table is read from its copy in the writable folder, which follows the shipped file.
TEST(RecordTables, ReadSReadsACopyThatFollowsTheShippedFile) {
  tests::TempFolders dirs;
  dirs.writeResource("res/skill.bin", bin("skill", "1001 2 7002 5 0.5 10\n"));
  {
    cSkill t;
    EXPECT_TRUE(t.ReadS("res/skill.bin"));
    EXPECT_EQ(t.GetItemNum(), 1);
  }
  EXPECT_TRUE(Helper::isFileExist("res/skill.bin"));
  // The copy made by the first read now differs from the shipped file. A reader that trusted any
  // existing copy would still find one row.
  dirs.writeResource("res/skill.bin", bin("skill", "1001 2 7002 5 0.5 10\n1002 3 7000 9 1 20\n"));
  cSkill again;
  EXPECT_TRUE(again.ReadS("res/skill.bin"));
  EXPECT_EQ(again.GetItemNum(), 2);

  // A table that is not shipped reads as empty and leaves no copy behind.
  cArmor missing;
  tests::LogSecretsCheck logs;
  EXPECT_FALSE(missing.ReadS("res/armor.bin"));
  EXPECT_EQ(missing.GetItemNum(), 0);
  EXPECT_FALSE(Helper::isFileExist("res/armor.bin"));
}

// Damaged shipped tables: each kind of damage logs its line and keeps what is whole. A damaged
// shipped table never replaces a good copy made from it earlier (one line says so), and the damage
// does not stick: once the shipped file is whole again the next start reads it whole.
TEST(RecordTables, DamagedFilesAreLoggedAndHealAtTheNextStart) {
  const std::string good = bin("skill", "1001 2 7002 5 0.5 10\n1002 3 7000 9 1 20\n");
  std::string garbage;
  // 42 bytes are exactly two skill records, so nothing is cut short: both rows are kept, and only
  // their values give the damage away.
  for (int i = 0; i < 42; ++i) garbage += static_cast<char>((i * 97 + 3) & 0xff);
  // kept is the number of rows expected when no good copy can step in, and says is the log line
  // for that case. why is the reason given for a damaged shipped file, null when the shipped file
  // itself is whole.
  struct Damage {
    const char* name;
    std::string bytes;
    bool folder;
    int kept;
    const char* says;
    const char* why;
  } cases[] = {
      {"cut inside a record", good.substr(0, good.size() - 5), false, 1, "skill.bin: record 2 is cut short",
       "a record is cut short"},
      {"zero bytes", "", false, 0, "is empty; the table stays empty", "it is empty"},
      {"garbage", garbage, false, 2, "skill.bin: 2 of 2 records hold values outside their ranges",
       "2 records hold values outside their ranges"},
      // A folder where the copy belongs: it goes aside and the copy is made.
      {"folder in the copy's place", good, true, 2, "can not be read; kept it as", nullptr},
  };
  for (const Damage& c : cases) {
    // Runs each damage twice, because the outcome depends on whether an earlier start left a good
    // copy.
    for (bool earlierCopy : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (earlierCopy ? ", after a good start" : ", at the first start"));
      tests::TempFolders dirs;
      const std::string copy = dirs.writable() + "tmpdir/res/skill.bin";
      if (earlierCopy) {
        dirs.writeResource("res/skill.bin", good);
        cSkill first;
        ASSERT_TRUE(first.ReadS("res/skill.bin"));
      }
      dirs.writeResource("res/skill.bin", c.bytes);
      if (c.folder) {
        // Both the copy and the .origin file beside it are removed first, since a folder can not
        // be created where a file still stands.
        std::system(("rm -rf '" + copy + "' '" + copy + ".origin'").c_str());
        engine::FileUtils::createDirectory(copy);
      }
      {
        // The block limits the log collector to this one read, so that the counts of exactly 1 do
        // not take in the healing read below.
        tests::LogSecretsCheck logs;
        cSkill damaged;
        (void)damaged.ReadS("res/skill.bin");  // the kept rows and the log line tell
        // With a good copy and a damaged shipped file, both rows of the copy are served whatever
        // the damage. The folder case has no reason text and takes the other branch even after a
        // good start, because there the copy was replaced.
        if (earlierCopy && c.why) {
          EXPECT_EQ(damaged.GetItemNum(), 2);
          EXPECT_EQ(logs.count(std::string("is damaged (") + c.why + "); the good copy " + copy + " is kept"), 1);
        } else {
          EXPECT_EQ(damaged.GetItemNum(), c.kept);
          EXPECT_EQ(logs.count(c.says), 1);
          if (c.why) {
            EXPECT_EQ(logs.count(std::string("is damaged (") + c.why + ") and there is no good copy"), 1);
          }
        }
      }
      // Clears the copy's place, so that the next read has to make the copy again from the shipped
      // file.
      if (c.folder) std::system(("rm -rf '" + copy + "'").c_str());
      dirs.writeResource("res/skill.bin", good);
      cSkill next;
      EXPECT_TRUE(next.ReadS("res/skill.bin"));
      EXPECT_EQ(next.GetItemNum(), 2);
      ASSERT_NE(next.Get(1002), nullptr);
      // baseExp is the last field of the second record, and the cut of 5 bytes removed it, so 20
      // shows that the whole record is back.
      EXPECT_EQ(next.Get(1002)->baseExp, 20);
    }
  }
  // A consumable star off its 1-25 scale is named.
  cConsumables consumables;
  tests::LogSecretsCheck logs;
  consumables.Load(bin("consumables", "6001 12 0 100 0 0\n6002 30 0 1 5 0\n"), "consumables.bin");
  EXPECT_TRUE(logs.contains("1 of 2 records hold values outside their ranges (first: record 2, identifier 6002, star"));
}

TEST(TableSource, RejectsMalformedLinesWithTheirNumber) {
  // says is only a part of the expected message, so the rest of the wording may change without
  // breaking the test.
  struct Bad {
    const char* kind;
    const char* text;
    const char* says;
  } cases[] = {
      {"hero", "1 3 0\n", "line 1: expected 13 fields"},
      {"skill", "1001 2 7002 5 0.5 10\n1001 2 7002 5 0.5 10\n", "line 2: identifier 1001 is listed twice"},
      {"skill", "1001 300 7002 5 0.5 10\n", "not a byte"},
      {"fate", "1 28 1 0 2 10 1,2,3,4,5,6,7,8\n", "more than 7"},
      {"level", "stage 2 1 20 100 5 - - 1\n", "first level record must be a chapter"},
      {"reward", "1 1 5:1,6:1,7:1,8:1\n", "more than 3"},
      {"equip", "2001 3 forty 0 2.5 300\n", "not a number"},
      {"nothing", "", "unknown table kind"},
  };
  for (const auto& b : cases) {
    std::string out, error;
    EXPECT_FALSE(tablesrc::compile(b.kind, b.text, out, error)) << b.text;
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
  // The kind follows from the file's base name. Horses share the equip layout, and a name that is
  // not a table gives an empty kind.
  EXPECT_EQ(tablesrc::kindOfFile("res-src/tables/horse.txt"), "equip");
  EXPECT_EQ(tablesrc::kindOfFile("notes.txt"), "");
}
