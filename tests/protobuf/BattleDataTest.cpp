/*
 * Checks how BattleData::loadOpeningFight turns a named battle file into a game::Battle. The
 * fixture tests hand it a copier that records the requested name, writes chosen bytes into a
 * temporary folder and returns the path for the loader to read. Engine log lines are collected
 * meanwhile, which separates a silent success from a rejected file that is logged once. The last
 * test does without the fixture and uses Helper's copying on real resource and writable folders.
 */
#include "protobuf/BattleData.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Record/Helper.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolders.h"

namespace {

namespace fs = std::filesystem;

// A small but complete fight: one soldier on each side and a single hit whose damage of 300 equals
// the target's blood. The required fields are all set, so a test can make it undecodable by
// clearing just one.
game::Battle openingFight() {
  game::Battle battle;
  battle.set_rank(3);
  auto* report = battle.mutable_report();
  report->mutable_attack()->set_renown(10);
  report->mutable_attack()->set_name("hero side");
  auto* s = report->mutable_attack()->add_soldiers();
  s->set_card_type(5), s->set_position(0), s->set_blood(500), s->set_force(40);
  report->mutable_defense()->set_renown(3);
  report->mutable_defense()->set_name("bandits");
  auto* npc = report->mutable_defense()->add_soldiers();
  npc->set_card_type(8001), npc->set_position(1), npc->set_blood(300), npc->set_force(20);
  auto* event = report->add_rounds()->add_events();
  event->set_position(0), event->set_skill_type(0);
  auto* hit = event->add_fights();
  hit->set_position(1), hit->set_blood(300), hit->set_damage(300);
  return battle;
}

// Stands in for the helper that copies shipped files: writes the fixture bytes as the copy.
class OpeningFightTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs going on at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("zyn-battle-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    listener_ = engine::addLogListener([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it has to be gone before the fixture is.
    engine::removeLogListener(listener_);
    fs::remove_all(dir_);
  }

  // The content is held by pointer and must outlive the returned copier. With null no file is
  // written but the path is still returned, just as for a file that was not shipped.
  BattleData::CopyToWritable copierWith(const std::string* content) {
    return [this, content](const std::string& name) {
      requested_.push_back(name);
      const fs::path copy = dir_ / name;
      if (content != nullptr) {
        fs::create_directories(copy.parent_path());
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before the loader opens the path.
        std::ofstream(copy, std::ios::binary) << *content;
      }
      return copy.string();
    };
  }

  fs::path dir_;
  std::vector<std::string> log_;
  std::vector<std::string> requested_;
  int listener_ = 0;
};

TEST_F(OpeningFightTest, ReadsTheCopiedFileAsOneBattle) {
  const std::string bytes = openingFight().SerializeAsString();
  game::Battle battle;
  ASSERT_TRUE(BattleData::loadOpeningFight("battle_1.data", battle, copierWith(&bytes)));
  // The loader puts "res/" before the name itself and asks for the copy once.
  EXPECT_EQ(requested_, std::vector<std::string>{"res/battle_1.data"});
  EXPECT_EQ(battle.rank(), 3);
  EXPECT_EQ(battle.report().defense().name(), "bandits");
  EXPECT_EQ(battle.report().rounds(0).events(0).fights(0).damage(), 300);
  EXPECT_TRUE(log_.empty());
}

TEST_F(OpeningFightTest, EmptyFileIsABattleWithNeitherField) {
  const std::string empty;
  game::Battle battle;
  // Zero bytes are a valid encoding of a message without required fields, so an empty file loads
  // and the getters return defaults.
  ASSERT_TRUE(BattleData::loadOpeningFight("battle_2.data", battle, copierWith(&empty)));
  EXPECT_FALSE(battle.has_rank());
  EXPECT_FALSE(battle.has_report());
  EXPECT_EQ(battle.rank(), 0);
  EXPECT_EQ(battle.report().attack().soldiers_size(), 0);
  EXPECT_EQ(battle.report().rounds_size(), 0);
}

TEST_F(OpeningFightTest, MissingOrUndecodableFileShowsNoFight) {
  game::Battle broken = openingFight();
  broken.mutable_report()->mutable_attack()->mutable_soldiers(0)->clear_force();
  // The partial form is needed because the ordinary one objects to a missing required field.
  const std::string brokenBytes = broken.SerializePartialAsString();
  const std::string full = openingFight().SerializeAsString();
  // The cut reaches into the report, whose length prefix then promises more bytes than follow.
  const std::string truncated = full.substr(0, full.size() - 3);
  // In each byte the top bit says that another follows, so not even the first field tag is
  // complete.
  const std::string garbage("\xff\xff\xff\xff", 4);
  struct Case {
    const char* what;
    const std::string* content;
  };
  const Case cases[] = {{"not shipped", nullptr},
                        {"soldier without force", &brokenBytes},
                        {"truncated", &truncated},
                        {"not a message", &garbage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    game::Battle battle;
    // A value set beforehand shows that a failed load also clears what the caller's message held.
    battle.set_rank(9);
    EXPECT_FALSE(BattleData::loadOpeningFight("battle_1.data", battle, copierWith(c.content)));
    EXPECT_FALSE(battle.has_rank()) << "nothing of a rejected file is kept";
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("battle_1.data"), std::string::npos);
    // The next case must start without this one's copy.
    fs::remove_all(dir_ / "res");
  }
}

// With the game's own copier: the shipped "res/battle_1.data" lands in "tmpdir/" of the writable
// folder and is read from there; a copy already there is kept and read instead of the shipped file.
TEST(OpeningFightCopy, ReadsTheCopyInTheWritableFolder) {
  tests::TempFolders dirs;
  const BattleData::CopyToWritable helperCopy = [](const std::string& name) {
    Helper::copyFile(name);
    return Helper::copyPath(name);
  };
  game::Battle shipped = openingFight();
  dirs.writeResource("res/battle_1.data", shipped.SerializeAsString());
  game::Battle battle;
  ASSERT_TRUE(BattleData::loadOpeningFight("battle_1.data", battle, helperCopy));
  EXPECT_EQ(battle.rank(), 3);
  EXPECT_EQ(tests::TempFolders::readFile(dirs.writable() + "tmpdir/res/battle_1.data"), shipped.SerializeAsString());

  game::Battle earlier = openingFight();
  // Rank -1 marks the older copy, while the shipped file has 3, so the rank read at the end tells
  // which of the two was used.
  earlier.set_rank(-1);
  dirs.writeResource("res/battle_2.data", shipped.SerializeAsString());
  dirs.writeWritable("tmpdir/res/battle_2.data", earlier.SerializeAsString());
  ASSERT_TRUE(BattleData::loadOpeningFight("battle_2.data", battle, helperCopy));
  EXPECT_EQ(battle.rank(), -1);
}

}  // namespace
