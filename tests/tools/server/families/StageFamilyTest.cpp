// Campaign stages over HTTP: fights with real battle reports, the day's fights, stars, sweeps and
// their cool-down, drinks, the gold resets and the strength and combat-point purchases.
#include "ReportReplay.h"
#include "ServerFixture.h"
#include "tools/server/Battles.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Progress.h"
#include "tools/server/Renown.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

class StageFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);  // a fixed day
    signIn("stage-user");
    // At the start of level 10, where the fights of a case raise no level (a level-up refills the
    // strength these cases count).
    edit([](zyn_server::Player& p) {
      int exp = 0;
      for (int l = 1; l < 10; ++l) exp += zyn_server::Progress::playerLevelNeed(l);
      p.profile.set_level(10);
      p.profile.set_exp(exp);
    });
  }
  game::m_tasks_index stages() {
    const Reply r = get("/tasks");
    EXPECT_EQ(r.id, 602);
    return r.as<game::m_tasks_index>();
  }
  Reply fight(int stage, bool sweep = false) {
    Fields f{{"task_type", std::to_string(stage)}};
    if (sweep) f.push_back({"type", "1"});
    return post("/tasks", f);
  }
  // Clears stages with three stars without fighting them (for the cases that start further on).
  void cleared(std::initializer_list<int> stageIds, int furthest) {
    edit([&](zyn_server::Player& p) {
      for (int s : stageIds) p.setValue("stage.stars." + std::to_string(s), 3);
      p.profile.set_task_type(furthest);
    });
  }
  int daily(int type) {
    const auto list = get("/daily_tasks").as<game::m_daily_tasks_index>();
    for (const auto& t : list.daily_tasks())
      if (t.daily_task_type() == type) return t.num();
    return -1;
  }
  bool milestone(int type) {
    const auto list = get("/milestones").as<game::m_milestones_index>();
    for (const auto& m : list.milestones())
      if (m.milestone_type() == type) return m.finished();
    return false;
  }
  static int countOf(const game::m_tasks_index& t, int stage) {
    for (const auto& c : t.counters())
      if (c.task_type() == stage) return c.num();
    return 0;
  }
};

TEST_F(StageFamilyTest, FightPlaysARealReportAndRecordsTheResult) {
  // The starter line-up, each hero given a life and an attack no enemy of stage 2 outlasts: a sure
  // win with every fighter standing, whatever the fight's seed.
  edit([](zyn_server::Player& p) {
    for (game::Card& c : *p.cards.mutable_cards()) {
      c.set_attack(c.attack() + 100000);
      c.set_blood(c.blood() + 100000);
    }
  });
  const Reply r = fight(2);
  ASSERT_EQ(r.id, 601);
  const auto created = r.as<game::m_tasks_create>();
  ASSERT_TRUE(created.has_battle());
  EXPECT_EQ(sim_test::replayProblem(created.battle(), shippedTables()), "");
  const auto& report = created.battle().report();
  EXPECT_EQ(report.attack().soldiers_size(), 3);  // the starter line-up
  ASSERT_EQ(report.defense().soldiers_size(), 1);
  EXPECT_EQ(report.defense().soldiers(0).card_type(), 8001);

  const zyn_server::Player p = me();
  EXPECT_EQ(p.profile.strength(), 29);
  const auto t = stages();
  EXPECT_EQ(countOf(t, 2), 1);
  EXPECT_EQ(created.battle().rank(), 3);
  EXPECT_EQ(p.profile.task_type(), 2);
  ASSERT_EQ(t.tasks_size(), 1);
  EXPECT_EQ(t.tasks(0).rank(), 3);
  // Stage 2 pays 100 silver, tripled on a first three-star clear; it has no drops.
  EXPECT_EQ(p.profile.silver(), 1000 + 300);
  EXPECT_EQ(created.gifts_size(), 0);
  EXPECT_GT(p.profile.exp(), 0);
  // A first clear always brings the stage's first drop: stage 3's weapon.
  const Reply next = fight(3);
  ASSERT_EQ(next.id, 601);
  const auto third = next.as<game::m_tasks_create>();
  EXPECT_EQ(third.battle().rank(), 3);
  ASSERT_GE(third.gifts_size(), 1);
  EXPECT_EQ(third.gifts(0).gift_type(), 2001);
}

// The tutorial leads a new player through the one gift of a first clear: while the player is in it,
// a first clear brings the stage's first reward and none of the others, whatever their chances.
TEST_F(StageFamilyTest, InTheTutorialAFirstClearBringsItsFirstRewardAlone) {
  edit([](zyn_server::Player& p) {
    p.profile.set_newbie_step(5);
    for (game::Card& c : *p.cards.mutable_cards()) {
      c.set_attack(c.attack() + 100000);
      c.set_blood(c.blood() + 100000);
    }
  });
  ASSERT_EQ(fight(2).id, 601);
  for (const auto& [stage, first] : std::vector<std::pair<int, int>>{{3, 2001}, {4, 6001}, {5, 5001}, {6, 2005}}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Reply r = fight(stage);
    ASSERT_EQ(r.id, 601);
    const auto created = r.as<game::m_tasks_create>();
    ASSERT_EQ(created.gifts_size(), 1);
    EXPECT_EQ(created.gifts(0).gift_type(), first);
  }
}

TEST_F(StageFamilyTest, RefusalsAreErrorRepliesAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(zyn_server::Player&)> setUp;
    std::string path;
    Fields form;
    int code;
  };
  const std::vector<Case> cases = {
      {"unknown stage", nullptr, "/tasks", {{"task_type", "7"}}, ec::kBadForm},
      {"stage not reached", nullptr, "/tasks", {{"task_type", "4"}}, ec::kNotAllowed},
      {"no strength", [](zyn_server::Player& p) { p.profile.set_strength(0); }, "/tasks", {{"task_type", "2"}}, ec::kNoStrength},
      {"day's fights used", [](zyn_server::Player& p) {
         p.setValue("stage.day", zyn_server::Clock::dayOf(1'800'000'000));
         p.setValue("stage.used.2", 5);
       }, "/tasks", {{"task_type", "2"}}, ec::kNotAllowed},
      {"sweep of a stage not cleared", nullptr, "/tasks", {{"task_type", "2"}, {"type", "1"}}, ec::kNotAllowed},
      {"task_type missing", nullptr, "/tasks", {}, ec::kBadForm},
      {"drink of a chapter without three stars", nullptr, "/tasks/drink", {{"stage", "1"}}, ec::kNothingToClaim},
      {"cool-down paid off below VIP 6", [](zyn_server::Player& p) { p.setValue("stage.sweep_until", 1'900'000'000); },
       "/tasks/nowait", {{"type", "1"}}, ec::kNotAllowed},
      {"reset of a stage with no fights used", nullptr, "/tasks/nowait", {{"type", "0"}, {"task_type", "2"}}, ec::kNothingToClaim},
      {"strength bought without gold", [](zyn_server::Player& p) { p.profile.set_gold(5); }, "/strengths", {{"use_gold", "1"}}, ec::kNoGold},
      {"combat bought past the day's limit", [](zyn_server::Player& p) {
         p.setValue("buy.combat.day", zyn_server::Clock::dayOf(1'800'000'000));
         p.setValue("buy.combat.count", 2);
       }, "/combats", {{"use_gold", "1"}}, ec::kNotAllowed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setUp) edit(c.setUp);
    const std::string before = me().profile.SerializeAsString();
    const Reply r = post(c.path, c.form);
    EXPECT_EQ(r.id, 9999);
    EXPECT_EQ(r.error(), c.code);
    EXPECT_EQ(me().profile.SerializeAsString(), before);
    edit([](zyn_server::Player& p) {
      p.profile.set_strength(30);
      p.profile.set_gold(100);
      p.values.clear();
    });
  }
}

TEST_F(StageFamilyTest, SweepRunsUpToTenFightsThenCoolsDown) {
  cleared({2, 3}, 3);
  edit([](zyn_server::Player& p) { p.profile.set_strength(4); });
  // Stage 3 allows 5 fights a day; with 4 strength the sweep runs 4.
  const Reply r = fight(3, true);
  ASSERT_EQ(r.id, 601);
  const auto swept = r.as<game::m_tasks_create>();
  EXPECT_EQ(swept.battle().rank(), 3);
  zyn_server::Player p = me();
  EXPECT_EQ(p.profile.strength(), 0);
  EXPECT_EQ(p.profile.silver(), 1000 + 4 * 120);
  auto t = stages();
  EXPECT_EQ(countOf(t, 3), 4);
  expectCountdown(t.seconds(), 600);

  edit([](zyn_server::Player& q) { q.profile.set_strength(30); });
  EXPECT_EQ(fight(3, true).error(), ec::kNotAllowed);  // cooling down
  setClock(1'800'000'000 + 300);
  expectCountdownAcrossSetClock(stages().seconds(), 300);

  // VIP 6 pays 50 gold to end the cool-down; the stage's day is bought back for 10 gold a fight.
  edit([](zyn_server::Player& q) {
    q.profile.set_vip(6);
    q.profile.set_gold(200);
  });
  EXPECT_EQ(post("/tasks/nowait", {{"type", "1"}}).id, 604);
  EXPECT_EQ(stages().seconds(), 0);
  EXPECT_EQ(post("/tasks/nowait", {{"type", "0"}, {"task_type", "3"}}).id, 604);
  EXPECT_EQ(countOf(stages(), 3), 0);
  EXPECT_EQ(me().profile.gold(), 200 - 50 - 50);

  // The next day starts with fresh counters.
  EXPECT_EQ(fight(3, true).id, 601);
  EXPECT_GT(countOf(stages(), 3), 0);
  setClock(1'800'000'000 + 86400);
  EXPECT_EQ(countOf(stages(), 3), 0);
}

TEST_F(StageFamilyTest, ChapterDrinkOnceEveryStageHasThreeStars) {
  cleared({2, 3, 4, 5, 6}, 6);
  edit([](zyn_server::Player& p) { p.profile.set_strength(12); });
  auto t = stages();
  ASSERT_EQ(t.drinks_size(), 1);
  EXPECT_EQ(t.drinks(0).stage(), 1);
  EXPECT_EQ(post("/tasks/drink", {{"stage", "1"}}).id, 603);
  EXPECT_EQ(me().profile.strength(), 22);
  EXPECT_EQ(stages().drinks_size(), 0);
  EXPECT_EQ(post("/tasks/drink", {{"stage", "1"}}).error(), ec::kNothingToClaim);
  // The next chapter's first stage is open now.
  EXPECT_EQ(fight(102).id, 601);
}

TEST_F(StageFamilyTest, ClearingAChapterRaisesTheCampaignRenown) {
  cleared({2, 3, 4, 5}, 5);
  champion();
  const Reply r = fight(6);  // the chapter's last stage
  ASSERT_EQ(r.id, 601);
  ASSERT_GE(r.as<game::m_tasks_create>().battle().rank(), 1);
  ASSERT_EQ(r.presents.size(), 1u);
  EXPECT_EQ(r.presents[0].gift_type(), 23001);
  EXPECT_EQ(r.presents[0].level(), 1);
  const auto lines = get("/renowns").as<game::m_renowns_index>();
  const game::Renown* campaign = nullptr;
  for (const game::Renown& line : lines.renowns())
    if (line.renown_type() == 23001) campaign = &line;
  ASSERT_NE(campaign, nullptr);
  EXPECT_EQ(campaign->num(), 10);
  EXPECT_EQ(campaign->upgrade_need(), 106);  // the next chapter's last stage
  // Fighting it again gives no second level.
  EXPECT_TRUE(fight(6).presents.empty());
}

TEST_F(StageFamilyTest, WonFightsCountTowardsTheDaysTasksAndTheMilestones) {
  EXPECT_EQ(daily(30001), 0);
  EXPECT_FALSE(milestone(31001));
  champion();
  ASSERT_GE(fight(2).as<game::m_tasks_create>().battle().rank(), 1);
  EXPECT_EQ(daily(30001), 1);
  EXPECT_TRUE(milestone(31001));
  // A sweep counts each of its fights (the day's list shows at most what the task needs).
  ASSERT_EQ(fight(2, true).id, 601);
  EXPECT_EQ(daily(30001), 3);
  EXPECT_EQ(post("/daily_tasks/get_award", {{"daily_task_type", "30001"}}).id, 21004);
  // Clearing the first chapter finishes its milestone.
  EXPECT_FALSE(milestone(31002));
  cleared({2, 3, 4, 5}, 5);
  ASSERT_GE(fight(6).as<game::m_tasks_create>().battle().rank(), 1);
  EXPECT_TRUE(milestone(31002));
  // The next day starts the daily count again.
  setClock(1'800'000'000 + 86400);
  EXPECT_EQ(daily(30001), 0);
}

TEST_F(StageFamilyTest, ALostFightCountsToNoTaskMilestoneOrRenown) {
  // One level-1 hero against the last stage of the second chapter (enemies near level 30).
  edit([](zyn_server::Player& p) {
    while (p.cards.cards_size() > 1) p.cards.mutable_cards()->RemoveLast();
    p.cards.mutable_cards(0)->set_position(1);
    p.profile.set_task_type(205);
  });
  const int strengthBefore = me().profile.strength();
  const Reply lost = fight(206);
  ASSERT_EQ(lost.id, 601);
  const auto r = lost.as<game::m_tasks_create>();
  ASSERT_TRUE(r.has_battle());
  EXPECT_LT(r.battle().rank(), 1);
  EXPECT_TRUE(lost.presents.empty());

  EXPECT_EQ(daily(30001), 0);
  EXPECT_FALSE(milestone(31001));
  EXPECT_EQ(post("/daily_tasks/get_award", {{"daily_task_type", "30001"}}).error(), ec::kNothingToClaim);
  EXPECT_EQ(post("/milestones/get_award", {{"milestone_type", "31001"}}).error(), ec::kNothingToClaim);
  const zyn_server::Player after = me();
  EXPECT_EQ(after.value(zyn_server::Renown::kStageWins), 0);
  EXPECT_EQ(after.value("stage.stars.206"), 0);
  EXPECT_EQ(after.profile.task_type(), 205) << "the stage is not cleared";
  EXPECT_EQ(countOf(stages(), 206), 1) << "the attempt is used all the same";
  EXPECT_LT(after.profile.strength(), strengthBefore);
  const auto lines = get("/renowns").as<game::m_renowns_index>();
  for (const game::Renown& l : lines.renowns()) EXPECT_NE(l.renown_type(), 23005) << "no victory counted";
}

TEST_F(StageFamilyTest, RefillsRiseInPriceAndStopAtTheDayLimit) {
  edit([](zyn_server::Player& p) {
    p.profile.set_gold(1000);
    p.profile.set_strength(5);
    p.profile.set_vip(1);
  });
  auto offer = get("/strengths/need").as<game::m_strengths_need>();
  EXPECT_EQ(offer.num(), 10);
  EXPECT_EQ(offer.need_gold(), 20);
  EXPECT_EQ(offer.count(), 0);
  EXPECT_EQ(offer.max_count(), 3);
  EXPECT_EQ(offer.upgrade_level(), 2);
  EXPECT_EQ(offer.upgrade_max(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(post("/strengths", {{"use_gold", "1"}}).id, 1902);
  EXPECT_EQ(post("/strengths", {{"use_gold", "1"}}).error(), ec::kNotAllowed);
  const zyn_server::Player p = me();
  EXPECT_EQ(p.profile.strength(), 35);
  EXPECT_EQ(p.profile.gold(), 1000 - 20 - 30 - 40);
  EXPECT_EQ(get("/strengths/need").as<game::m_strengths_need>().count(), 3);
  // Combat points are a separate count.
  EXPECT_EQ(get("/combats/need").as<game::m_combats_need>().count(), 0);
  EXPECT_EQ(post("/combats", {{"use_gold", "1"}}).id, 1904);
  EXPECT_EQ(me().profile.combat(), 22);
}

TEST_F(StageFamilyTest, StrengthComesBackWithTheClock) {
  EXPECT_EQ(fight(2).id, 601);
  EXPECT_EQ(fight(2).id, 601);
  // Half an hour and the real seconds the first fight may have come after the day was set: one
  // point is back, the next one half an hour off less those seconds.
  setClock(1'800'000'000 + 1800 + kRealSeconds);
  EXPECT_EQ(fight(2).id, 601);  // one point back, one spent
  const zyn_server::Player p = me();
  EXPECT_EQ(p.profile.strength(), 28);
  expectCountdownAcrossSetClock(p.profile.strength_seconds(), 1800 - kRealSeconds);
  EXPECT_LE(p.profile.strength_seconds(), 1800);
}

TEST_F(StageFamilyTest, ProgressSurvivesARestart) {
  cleared({2}, 2);
  ASSERT_EQ(fight(3).id, 601);
  const auto before = stages();
  restart();
  const auto after = stages();
  EXPECT_EQ(after.SerializeAsString(), before.SerializeAsString());
  EXPECT_EQ(me().profile.strength(), 29);
}

}  // namespace
}  // namespace server_test
