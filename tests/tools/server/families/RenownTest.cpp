// The renown lines over HTTP: each line's level follows what the player has done in the world, a
// line never falls back, and the total counts the percentage lines against the campaign line.
#include <functional>

#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"

namespace server_test {
namespace {

// Each test gets a new player, but within a test the deeds pile up on that one player. Since a
// line never falls back, the order of the cases is part of what is tested.
class RenownTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);
    signIn("renown-user");  // the starter kit: five heroes, level 1, nothing cleared
  }
  // The pointer leads into the message passed in, so callers keep that message in a named variable
  // for as long as they use the line. Null means the player does not hold the line.
  const game::Renown* line(const game::m_renowns_index& all, int type) {
    for (const game::Renown& r : all.renowns())
      if (r.renown_type() == type) return &r;
    return nullptr;
  }
  // Runs a statement on the world file (for rows of other families' tables).
  void sql(const std::string& text) {
    server->world()->write([&](zyn_server::Transaction& tx) { tx.sql(text).run(); });
  }
  // Level 0 stands for a line the player does not hold. It must then be missing from the list
  // altogether, and the remaining numbers are not looked at.
  void expectLine(int type, int level, int num, int need, int nextNum) {
    SCOPED_TRACE(type);
    const auto all = get("/renowns").as<game::m_renowns_index>();
    const game::Renown* l = line(all, type);
    if (level == 0) {
      EXPECT_EQ(l, nullptr);
      return;
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next case.
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->level(), level);
    EXPECT_EQ(l->num(), num);
    EXPECT_EQ(l->upgrade_need(), need);
    EXPECT_EQ(l->upgrade_num(), nextNum);
  }
};

TEST_F(RenownTest, EachLineRisesWithThePlayersDeeds) {
  struct Case {
    const char* what;
    std::function<void(zyn_server::Player&)> deed;
    int type, level, num, need, nextNum;  // level 0: the line is not held
  } cases[] = {
      {"five heroes owned", [](zyn_server::Player&) {}, 23004, 2, 20, 10, 30},
      {"no campaign fight won yet", [](zyn_server::Player&) {}, 23005, 0, 0, 0, 0},
      {"player level 9", [](zyn_server::Player& p) { p.profile.set_level(9); }, 23006, 0, 0, 0, 0},
      {"player level 10", [](zyn_server::Player& p) { p.profile.set_level(10); }, 23006, 1, 10, 20, 20},
      {"player level 60: the top", [](zyn_server::Player& p) { p.profile.set_level(60); }, 23006, 6, 60, 0, 0},
      {"a lower level later keeps the line",
       [](zyn_server::Player& p) { p.profile.set_level(12); }, 23006, 6, 60, 0, 0},
      {"49 fights won", [](zyn_server::Player& p) { p.setValue(zyn_server::Renown::kStageWins, 49); }, 23005, 1, 10,
       50, 20},
      {"10000 silver won", [](zyn_server::Player& p) { p.setValue(zyn_server::Renown::kStageSilver, 10000); }, 23003,
       1, 10, 50000, 20},
      {"ten stages with three stars, one with two",
       [](zyn_server::Player& p) {
         // Stages 2 to 11 are ten stages, which is the 10 that the second level of 23002 asks for;
         // the next level needs 30.
         for (int s = 2; s <= 11; ++s) p.setValue("stage.stars." + std::to_string(s), 3);
         p.setValue("stage.stars.12", 2);
       },
       23002, 2, 10, 30, 15},
      {"the first chapter cleared", [](zyn_server::Player& p) { p.profile.set_task_type(6); }, 23001, 1, 10, 106, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The deed is written straight into the player, without the request that would normally bring
    // it about.
    edit(c.deed);
    const Reply r = get("/renowns");
    ASSERT_EQ(r.id, 206);
    const auto all = r.as<game::m_renowns_index>();
    const game::Renown* l = line(all, c.type);
    if (c.level == 0) {
      EXPECT_EQ(l, nullptr);
      continue;
    }
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->level(), c.level);
    EXPECT_EQ(l->num(), c.num);
    EXPECT_EQ(l->upgrade_need(), c.need);
    EXPECT_EQ(l->upgrade_num(), c.nextNum);
  }
  // 23001 10 + 23003 10 + 23004 20 + 23005 10 + 23006 60, and 23002's 10 % of the campaign's 10.
  EXPECT_EQ(get("/users/sync").as<game::m_users_sync>().renown(), 10 + 10 + 20 + 10 + 60 + 1);
  // Kept in the world file.
  restart();
  const auto kept = get("/renowns").as<game::m_renowns_index>();
  ASSERT_NE(line(kept, 23006), nullptr);
  // The player's level is still 12 from an earlier case, which on its own would reach only the
  // first step, 10. Level 6 can thus only come from what was kept.
  EXPECT_EQ(line(kept, 23006)->level(), 6);
}

TEST_F(RenownTest, AWonFightCountsTowardsItsLinesWhichTheListThenShows) {
  champion();
  // At the start of level 10, which the fight does not pass: no level's silver comes in.
  edit([](zyn_server::Player& p) {
    // Experience is a running total, so the start of level 10 is the sum of the needs of levels 1
    // to 9. Level and experience are set together so that they agree.
    int exp = 0;
    for (int l = 1; l < 10; ++l) exp += zyn_server::Progress::playerLevelNeed(l);
    p.profile.set_level(10);
    p.profile.set_exp(exp);
  });
  // Taken after the edit and right before the fight, so that the difference at the end is the
  // fight's silver alone.
  const int silverBefore = me().profile.silver();
  const Reply won = post("/tasks", {{"task_type", "2"}});
  ASSERT_GE(won.as<game::m_tasks_create>().battle().rank(), 1);
  // Only a new campaign level pops up with the fight; the victories line comes with the list.
  EXPECT_TRUE(won.presents.empty());
  const auto all = get("/renowns").as<game::m_renowns_index>();
  ASSERT_NE(line(all, 23005), nullptr);
  // A single win is enough for the first level of the victories line.
  EXPECT_EQ(line(all, 23005)->level(), 1);
  const zyn_server::Player after = me();
  EXPECT_GT(after.value(zyn_server::Renown::kStageSilver), 0);
  // The counter starts at 0 for a new player, so it must equal the whole rise in silver. Silver
  // from a level gained in the fight would break this, which is why the player was placed at the
  // start of a level.
  EXPECT_EQ(after.value(zyn_server::Renown::kStageSilver), after.profile.silver() - silverBefore);
}

TEST_F(RenownTest, TheFurtherLinesRiseWithWhatTheWorldKeepsOfTheirDeeds) {
  using R = zyn_server::Renown;
  // Builds a deed that sets a counter to n and does not add to it, so 500 gold spent replaces the
  // 99 of the case before. The key is captured as a pointer, so its text has to outlive the table.
  auto counter = [](const char* key, int64_t n) {
    return [key, n](zyn_server::Player& p) { p.setValue(key, n); };
  };
  auto none = [](zyn_server::Player&) {};
  // Copied for building the statements below. Within this test the name hides the fixture's me()
  // function.
  const std::string me = playerId;
  // Rows of others are there to be left out. The player's crusade damage is 60000 + 50000 =
  // 110000; with the other player's 900000 it would pass the next step at 1000000. Likewise one
  // felled boss counts, while counting all three rows would reach the next step at 3.
  struct Case {
    const char* what;
    std::function<void(zyn_server::Player&)> deed;
    std::string rows;  // statements on the world's tables, run before the deed
    // need and nextNum describe the following level: the count it asks for and the renown it
    // brings. Both are 0 at the top level.
    int type, level, num, need, nextNum;
  } cases[] = {
      {"99 gold spent", counter(R::kGoldSpent, 99), "", 23007, 0, 0, 0, 0},
      {"500 gold spent", counter(R::kGoldSpent, 500), "", 23007, 2, 20, 2000, 30},
      {"50 siege stars", counter(R::kSiegeStars, 50), "", 23008, 2, 4, 200, 6},
      {"crusade damage over two days",
       none, "INSERT INTO crusade_hits(day, player_id, damage, count, silver, first_at, next_at) VALUES"
             "(1, '" + me + "', 60000, 1, 0, 0, 0), (2, '" + me + "', 50000, 1, 0, 0, 0), (2, 'p-other', 900000, 1, 0, 0, 0)",
       23009, 2, 4, 1000000, 6},
      {"one fragment robbed", counter(R::kRobberies, 1), "", 23010, 1, 5, 10, 10},
      {"ten altar raises", counter(R::kAltar, 10), "", 23011, 2, 4, 50, 6},
      {"one inheritance", counter(R::kInheritances, 1), "", 23012, 1, 2, 5, 4},
      {"five awakenings", counter(R::kAwakenings, 5), "", 23013, 2, 4, 20, 6},
      {"two hundred re-rolls: the top", counter(R::kRerolls, 200), "", 23014, 4, 8, 0, 0},
      {"ten daily task rewards", counter(R::kDailyTasks, 10), "", 23015, 2, 8, 50, 12},
      {"five friends, an enemy not counted",
       none, "INSERT INTO relations(player_id, other_id, kind) VALUES('" + me + "', 'a', 0), ('" + me + "', 'b', 0), ('" +
                 me + "', 'c', 0), ('" + me + "', 'd', 0), ('" + me + "', 'e', 0), ('" + me + "', 'f', 1)",
       23016, 2, 20, 10, 30},
      {"ten weapon upgrades", counter(R::upgradeKey(2001), 10), "", 23017, 1, 10, 50, 20},
      {"fifty armour upgrades", counter(R::upgradeKey(3001), 50), "", 23018, 2, 20, 200, 30},
      {"nine horse upgrades", counter(R::upgradeKey(4001), 9), "", 23019, 0, 0, 0, 0},
      {"ten ornament upgrades", counter(R::upgradeKey(5001), 10), "", 23020, 1, 2, 50, 4},
      {"one skill fed", counter(R::kSkillsFed, 1), "", 23021, 1, 2, 10, 4},
      {"arena place 1001", none, "INSERT INTO arena(place, player_id) VALUES(1001, '" + me + "')", 23022, 0, 0, 0, 0},
      {"arena place 100 held once, 1001 now", counter("arena.best", 100), "", 23022, 3, 6, 10, 8},
      {"a best siege run of 12 rounds",
       none, "INSERT INTO siege_best(player_id, grp, round, star) VALUES('" + me + "', 0, 12, 20)", 23023, 2, 20, 20, 30},
      {"a boss felled by the player, one by another, one standing",
       none, "INSERT INTO crusades(day, level, life, max_life, fell_at, last_user) VALUES(1, 1, 0, 100, 5, '" + me +
                 "'), (2, 2, 0, 100, 5, 'p-other'), (3, 3, 40, 100, 0, '" + me + "')",
       23024, 1, 10, 3, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows stay in the world for the cases that follow. The arena place 1001 inserted by one case
    // is still the current place in the next, where only the stored best of 100 lifts the line.
    if (!c.rows.empty()) sql(c.rows);
    edit(c.deed);
    expectLine(c.type, c.level, c.num, c.need, c.nextNum);
  }
  // Kept in the world file.
  restart();
  // The friends' line is asked for again because its count comes from table rows and not from a
  // counter on the player.
  expectLine(23016, 2, 20, 10, 30);
}

TEST_F(RenownTest, RequestsThatAreDeedsCountOnceTheySucceed) {
  using R = zyn_server::Renown;
  edit([](zyn_server::Player& p) { p.profile.set_level(10); });  // pieces go up to level 30
  give(21001, 1'000'000);
  const zyn_server::Player kit = me();
  std::string weapon, armour;
  // Dividing the type by 1000 gives the kind of piece, so 2001 is a 2, a weapon, and 3001 a 3,
  // armour. The empty() checks keep the first piece of each kind.
  for (const auto& e : kit.equips.equips()) {
    if (e.equip_type() / 1000 == 2 && weapon.empty()) weapon = e.id();
    if (e.equip_type() / 1000 == 3 && armour.empty()) armour = e.id();
  }
  // The starter kit's first hero wears one piece of each kind.
  ASSERT_FALSE(weapon.empty());
  ASSERT_FALSE(armour.empty());
  // Each upgrade has to succeed, or the exact counts at the end would mean nothing.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(post("/equips/" + weapon, {{"_method", "put"}}).id, 301);
  ASSERT_EQ(post("/equips/" + armour, {{"_method", "put"}}).id, 301);
  // A refused upgrade (another player's piece) counts nothing.
  EXPECT_EQ(post("/equips/e999999", {{"_method", "put"}}).error(), zyn_server::error_code::kNotOwned);
  // Gold spent on a strength refill counts; a refused refill (no gold) does not.
  const int goldBefore = me().profile.gold();
  ASSERT_EQ(post("/strengths", {{"use_gold", "1"}}).id, 1902);
  // The price is measured and not written down, so the test holds whatever a refill costs.
  const int spent = goldBefore - me().profile.gold();
  ASSERT_GT(spent, 0);
  // Emptying the purse by hand is not spending: the counter checked below must still equal the one
  // refill.
  edit([](zyn_server::Player& p) { p.profile.set_gold(0); });
  EXPECT_NE(post("/strengths", {{"use_gold", "1"}}).id, 1902);

  const zyn_server::Player after = me();
  // Upgrades are counted by kind, so the key made from 2000 finds those of the weapon whatever its
  // exact type.
  EXPECT_EQ(after.value(R::upgradeKey(2000)), 10);
  EXPECT_EQ(after.value(R::upgradeKey(3000)), 1);
  // No horse was upgraded, so its counter must not have moved along with the other two.
  EXPECT_EQ(after.value(R::upgradeKey(4000)), 0);
  EXPECT_EQ(after.value(R::kGoldSpent), spent);
  // Ten upgrades made through requests give the same line as the counter set by hand in the test
  // above.
  expectLine(23017, 1, 10, 50, 20);
}

}  // namespace
}  // namespace server_test
