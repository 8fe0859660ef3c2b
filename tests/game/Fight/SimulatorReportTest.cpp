/*
 * Lets the server's BattleSimulator fight with the shipped tables and plays each battle through
 * the client's FightScene, so the two sides are checked against each other. SetUp loads the tables
 * for the simulator and gives the client the same skills and heroes. The test then fights four
 * match-ups over twelve seeds and works out from the result and the report what the recorder must
 * have seen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "FightFixture.h"
#include "tools/server/Battles.h"
#include "tools/server/StaticTables.h"
#include "tools/server/sim/BattleSimulator.h"
#include "tools/server/sim/FighterBuilder.h"
#include "tools/server/sim/SimTables.h"

namespace {

using zyn_server::BattleSide;
using zyn_server::FighterBuilder;

// The server's own fights, played back as the player would see them, for many seeds.
class SimulatorReportTest : public fight_test::FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    // The variable has to point to the source tree, as both the tables and the client's files are
    // read from below it.
    const std::string src = std::getenv("ZYN_SOURCE_DIR");
    zyn_server::StaticTables shipped;
    std::string error;
    ASSERT_TRUE(shipped.load(src + "/res-src", error)) << error;
    tables = zyn_server::Battles::tablesOf(shipped);
    // The client reads the same skills and heroes the server fights with.
    CDataManager::Destory();
    folders.writeResource("res/skill.bin",
                          fight_test::tableBin("skill", tests::TempFolders::readFile(src + "/res-src/tables/skill.txt")));
    folders.writeResource("res/hero.bin",
                          fight_test::tableBin("hero", tests::TempFolders::readFile(src + "/res-src/tables/hero.txt")));
    // Created only after both files are written, so that the client's data comes from them and not
    // from the fixture's tables.
    CDataManager::Create();
  }

  BattleSide heroes(const std::vector<int>& ids, int level) const {
    FighterBuilder builder(tables);
    BattleSide side{"player", 10, {}};
    for (size_t i = 0; i < ids.size(); ++i) {
      FighterBuilder::HeroCard h;
      h.cardType = ids[i];
      h.level = level;
      // Runs from 1 to 9 and starts over, so neighbouring heroes wear different pieces: the first
      // gets 2001, 3001, 4001 and 5001, the second 2002 and so on.
      const int piece = static_cast<int>(i % 9) + 1;
      h.worn = {{2000 + piece, level}, {3000 + piece, level}, {4000 + piece, level}, {5000 + piece, level}};
      h.learned = {{1011, 3}, {1012, 2}, {1005, 1}};
      side.fighters.push_back(builder.hero(h, ids, {}));
    }
    return side;
  }
  BattleSide npcs(const std::vector<int>& ids, int level, int renown) const {
    FighterBuilder builder(tables);
    BattleSide side{"stage", renown, {}};
    for (int id : ids) side.fighters.push_back(builder.npc(id, level));
    return side;
  }

  zyn_server::SimTables tables;
};

TEST_F(SimulatorReportTest, EveryFightPlaysToItsEndAsItsResultSays) {
  const zyn_server::BattleSimulator sim(tables);
  struct Matchup {
    BattleSide attack, defense;
  };
  const std::vector<Matchup> matchups = {
      {heroes({28, 97, 168}, 1), npcs({8001}, 1, 0)},
      {heroes({28, 97, 168, 244}, 5), npcs({8009, 8010, 8001, 8002, 8003}, 12, 20)},
      {heroes({28, 97, 168, 244, 1, 3, 258, 41}, 20), heroes({28, 97, 168, 244, 1, 3, 258, 41}, 20)},
      {heroes({28}, 3), npcs({8004, 8005, 8006, 8007, 8008, 8009, 8010, 8001}, 30, 5)},
  };
  std::set<int> ranks;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // With four match-ups and seeds 1 to 12, each match-up is fought three times.
    const Matchup& m = matchups[seed % matchups.size()];
    const game::Battle battle = sim.fight(m.attack, m.defense, seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + " rank " + std::to_string(battle.rank()));
    ranks.insert(battle.rank());
    const long size = std::labs(static_cast<long>(battle.rank()));
    size_t expected = 0;
    // Only the events of rounds that get played are counted: a result of -3 takes one round, 2
    // takes two, and a report with fewer rounds ends the sum early.
    for (int r = 0; r < battle.report().rounds_size() && r < 4 - size; ++r)
      expected += static_cast<size_t>(battle.report().rounds(r).events_size());

    fight_test::Recorder seen;
    // Emptied for each seed, so a complaint found below belongs to this fight.
    harness.log().clear();
    push(battle);
    ASSERT_GT(playToEnd(400), 0);
    EXPECT_EQ(seen.events.size(), expected);
    EXPECT_EQ(seen.ends, std::vector<int>{battle.rank()});
    // Sizes 0 and 1 both end in round 3, the duel; otherwise a result of -2 ends in round 2 and
    // one of 3 in round 1.
    EXPECT_EQ(seen.rounds.back(), size <= 1 ? 3 : static_cast<int>(4 - size));
    for (const std::string& line : harness.log().lines())
      EXPECT_EQ(line.find("FightScene: "), std::string::npos) << line;  // nothing of it failed to fit
  }
  // Guards the test itself: if nearly all seeds ended alike, most courses of a fight would go
  // unchecked.
  EXPECT_GE(ranks.size(), 3u);
}

}  // namespace
