// The renown lines over HTTP: each line's level follows what the player has done in the world, a
// line never falls back, and the total counts the percentage lines against the campaign line.
#include <functional>

#include "ServerFixture.h"
#include "tools/server/Renown.h"

namespace server_test {
namespace {

class RenownTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);
    signIn("renown-user");  // the starter kit: five heroes, level 1, nothing cleared
  }
  const game::Renown* line(const game::m_renowns_index& all, int type) {
    for (const game::Renown& r : all.renowns())
      if (r.renown_type() == type) return &r;
    return nullptr;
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
         for (int s = 2; s <= 11; ++s) p.setValue("stage.stars." + std::to_string(s), 3);
         p.setValue("stage.stars.12", 2);
       },
       23002, 2, 10, 30, 15},
      {"the first chapter cleared", [](zyn_server::Player& p) { p.profile.set_task_type(6); }, 23001, 1, 10, 106, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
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
  EXPECT_EQ(line(kept, 23006)->level(), 6);
}

TEST_F(RenownTest, AWonFightCountsTowardsItsLinesWhichTheListThenShows) {
  champion();
  const int silverBefore = me().profile.silver();
  const Reply won = post("/tasks", {{"task_type", "2"}});
  ASSERT_GE(won.as<game::m_tasks_create>().battle().rank(), 1);
  // Only a new campaign level pops up with the fight; the victories line comes with the list.
  EXPECT_TRUE(won.presents.empty());
  const auto all = get("/renowns").as<game::m_renowns_index>();
  ASSERT_NE(line(all, 23005), nullptr);
  EXPECT_EQ(line(all, 23005)->level(), 1);
  const zyn_server::Player after = me();
  EXPECT_GT(after.value(zyn_server::Renown::kStageSilver), 0);
  EXPECT_EQ(after.value(zyn_server::Renown::kStageSilver), after.profile.silver() - silverBefore);
}

}  // namespace
}  // namespace server_test
