// The main city's families over HTTP: the login award and notices, daily tasks and milestones,
// recharges with their payment notice, gift and invite codes, feedback and the equipment upgrade.
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/TaskProgress.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;
constexpr int64_t kDay = 86400;
constexpr int64_t kMonday = 1'800'000'000 / kDay * kDay + 3600;  // early on a fixed day

class HubFamiliesTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(kMonday);
    signIn("hub-user");
  }
  std::vector<int> noticeTypes() {
    std::vector<int> out;
    const auto notices = get("/users/notify").as<game::m_users_notify>();
    for (const auto& n : notices.notifies()) out.push_back(n.notify_type());
    return out;
  }
  bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
  int64_t today() const { return server->world()->clock().today(); }
};

TEST_F(HubFamiliesTest, TheFirstLoginOfADayBringsGoldAndAwardsThatRunUpToThree) {
  // The fixture's player had today's login: nothing pending, no gold present.
  EXPECT_EQ(post("/users/get_award", {{"a", "1"}}).error(), ec::kNothingToClaim);
  struct Case {
    int64_t daysLater;
    int pending;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {6, 1}};  // consecutive days count up to three; a gap starts again
  int64_t day = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysLater);
    day = c.daysLater;
    setClock(kMonday + day * kDay);
    const int goldBefore = me().profile.gold();
    const auto s = signIn(userId);
    EXPECT_EQ(s.remain_award(), c.pending);
    EXPECT_EQ(s.gold(), goldBefore + 100);
    EXPECT_TRUE(has(noticeTypes(), 5));
    for (int i = 0; i < c.pending; ++i) {
      const Reply r = post("/users/get_award", {{"a", "1"}});
      ASSERT_EQ(r.id, 113);
      const auto award = r.as<game::m_users_get_award>();
      EXPECT_GT(award.num(), 0);
      EXPECT_FALSE(award.id().empty());
    }
    EXPECT_EQ(post("/users/get_award", {{"a", "1"}}).error(), ec::kNothingToClaim);
    EXPECT_FALSE(has(noticeTypes(), 5));
  }
}

TEST_F(HubFamiliesTest, DailyTasksAndMilestonesAreClaimedOnceWhenDone) {
  auto daily = [&] { return get("/daily_tasks").as<game::m_daily_tasks_index>(); };
  ASSERT_EQ(get("/daily_tasks").id, 21003);
  EXPECT_EQ(daily().daily_tasks_size(), 6);
  EXPECT_EQ(post("/daily_tasks/get_award", {{"daily_task_type", "30001"}}).error(), ec::kNothingToClaim);

  edit([&](zyn_server::Player& p) {
    zyn_server::TaskProgress::count(p, today(), zyn_server::TaskProgress::Deed::StageWon, 3);
  });
  const auto listed = daily();
  ASSERT_EQ(listed.daily_tasks(0).daily_task_type(), 30001);
  EXPECT_EQ(listed.daily_tasks(0).num(), 3);
  EXPECT_EQ(listed.daily_tasks(0).need_num(), 3);
  EXPECT_TRUE(listed.daily_tasks(0).finished());
  EXPECT_TRUE(has(noticeTypes(), 6));
  EXPECT_TRUE(has(noticeTypes(), 7));  // the first win is also a milestone

  const int gold = me().profile.gold();
  const Reply claimed = post("/daily_tasks/get_award", {{"daily_task_type", "30001"}});
  ASSERT_EQ(claimed.id, 21004);
  const auto award = claimed.as<game::m_daily_tasks_get_award>();
  ASSERT_EQ(award.gifts_size(), 2);  // 21002:10, 6014:1 from daily.txt
  EXPECT_EQ(award.gifts(0).gift_type(), 21002);
  EXPECT_EQ(award.daily_tasks_size(), 5);  // a claimed task leaves the day's list
  EXPECT_EQ(me().profile.gold(), gold + 10);
  EXPECT_EQ(post("/daily_tasks/get_award", {{"daily_task_type", "30001"}}).error(), ec::kNothingToClaim);

  // The next day starts again.
  setClock(kMonday + kDay);
  EXPECT_EQ(daily().daily_tasks(0).num(), 0);
  EXPECT_EQ(daily().daily_tasks_size(), 6);

  // Milestones: counted ones, and ones read from the player's state.
  auto milestone = [&](int type) {
    const auto milestones = get("/milestones").as<game::m_milestones_index>();
    for (const auto& m : milestones.milestones())
      if (m.milestone_type() == type) return m;
    return game::Milestone();
  };
  EXPECT_TRUE(milestone(31001).finished());
  EXPECT_EQ(milestone(31004).num(), 1);  // level 1 of 20
  ASSERT_EQ(post("/milestones/get_award", {{"milestone_type", "31001"}}).id, 21002);
  EXPECT_EQ(milestone(31001).milestone_type(), 0);  // claimed: gone from the list
  struct Case {
    const char* what;
    Fields form;
    int error;
  } refused[] = {
      {"claimed already", {{"milestone_type", "31001"}}, ec::kNothingToClaim},
      {"not reached", {{"milestone_type", "31004"}}, ec::kNothingToClaim},
      {"unknown", {{"milestone_type", "39999"}}, ec::kNothingToClaim},
      {"not a number", {{"milestone_type", "x"}}, ec::kBadForm},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(post("/milestones/get_award", c.form).error(), c.error);
  }
  restart();
  EXPECT_EQ(post("/milestones/get_award", {{"milestone_type", "31001"}}).error(), ec::kNothingToClaim);
}

TEST_F(HubFamiliesTest, ARechargeIsCreditedByThePaymentNoticeOnce) {
  const auto list = get("/recharges").as<game::m_recharges_index>();
  ASSERT_GT(list.products_size(), 1);
  EXPECT_EQ(list.total(), 0.0f);
  EXPECT_GT(list.first_charge_size(), 0);
  const std::string receipt =
      post("/recharges/generate_orderno", {{"source", "quelmora"}, {"product_id", "g30"}}).as<game::m_recharges_generate_orderno>().receipt();
  ASSERT_EQ(receipt.size(), 32u);
  auto check = [&] { return post("/recharges/check", {{"receipt", receipt}}).as<game::m_recharges_check>().status(); };
  EXPECT_EQ(check(), 1);  // open
  // Not paid yet: the confirmation says so and credits nothing.
  const int gold = me().profile.gold();
  EXPECT_EQ(post("/recharges", {{"product_id", "g30"}, {"receipt", receipt}}).error(), 9103);

  // A notice as the payment provider sends it: signed with the key it shares with the server.
  auto signedNotice = [&](const std::string& channelToken, int amount, const std::string& key) {
    const std::string a = std::to_string(amount);
    httplib::Params form{{"order", receipt}, {"amount", a}, {"token", channelToken}};
    if (!key.empty()) form.emplace("sign", zyn_server::paymentNoticeSign(key, receipt, a, channelToken));
    auto res = http->Post("/recharges/quelmora", form);
    game::m_message env;
    EXPECT_TRUE(res && env.ParseFromString(res->body));
    Reply r;
    r.id = env.id();
    r.data = env.data();
    return r.id == 9999 ? -r.error() : r.id;
  };
  auto notice = [&](const std::string& channelToken, int amount) {
    return signedNotice(channelToken, amount, server->paymentKey());
  };
  // What a player can form: its own order, its own channel token, the right amount, and no sign,
  // a made-up one, or one under a key of its own. None credits anything.
  const std::string myToken = server->channelLogin(userId);
  EXPECT_EQ(signedNotice(myToken, 3000, ""), -ec::kBadLogin);
  EXPECT_EQ(signedNotice(myToken, 3000, std::string(64, '0')), -ec::kBadLogin);
  {
    httplib::Params forged{{"order", receipt}, {"amount", "3000"}, {"token", myToken}, {"sign", std::string(64, 'a')}};
    auto res = http->Post("/recharges/quelmora", forged);
    game::m_message env;
    ASSERT_TRUE(res && env.ParseFromString(res->body));
    EXPECT_EQ(env.id(), 9999);
  }
  const std::string otherToken = server->channelLogin("someone-else");
  EXPECT_EQ(notice(otherToken, 3000), -ec::kBadLogin);                 // another user's token
  EXPECT_EQ(notice(myToken, 600), -ec::kBadForm);                      // the wrong amount
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(me().profile.gold(), gold);
  EXPECT_EQ(notice(server->channelLogin(userId), 3000), 1610);
  EXPECT_EQ(notice(server->channelLogin(userId), 3000), 1610);         // told twice, credited once
  EXPECT_EQ(me().profile.gold(), gold + 300 + 30 + 100);               // gold, bonus, first-charge gold
  EXPECT_EQ(check(), 0);

  const Reply confirmed = post("/recharges", {{"product_id", "g30"}, {"receipt", receipt}});
  ASSERT_EQ(confirmed.id, 1606);
  EXPECT_EQ(confirmed.as<game::m_recharges_create>().gold(), me().profile.gold());
  EXPECT_GT(confirmed.as<game::m_recharges_create>().gifts_size(), 0);  // the first charge's gifts
  const zyn_server::Player p = me();
  EXPECT_EQ(p.profile.vip(), 1);  // 30 reaches VIP 1 (10) but not 2 (50)
  EXPECT_EQ(post("/recharges/cancel", {{"receipt", receipt}}).as<game::m_recharges_cancel>().ok(), 0);

  // The milestones of the total: 10 reached and claimable once, 50 not yet.
  const auto events = get("/recharges/events").as<game::m_recharges_events>();
  ASSERT_EQ(events.events_size(), 3);
  EXPECT_EQ(events.events(0).status(), 0);
  EXPECT_EQ(events.events(1).status(), 5);
  EXPECT_EQ(post("/recharges/get_award", {{"price", "10"}}).id, 1613);
  EXPECT_EQ(post("/recharges/get_award", {{"price", "10"}}).error(), ec::kNothingToClaim);
  EXPECT_EQ(post("/recharges/get_award", {{"price", "50"}}).error(), ec::kNothingToClaim);

  // Another player's receipt is not this player's to check or cancel.
  signIn("hub-other");
  EXPECT_EQ(post("/recharges/check", {{"receipt", receipt}}).as<game::m_recharges_check>().status(), -1);
  EXPECT_EQ(post("/recharges/cancel", {{"receipt", receipt}}).error(), ec::kNotOwned);
}

TEST_F(HubFamiliesTest, CodesInvitesAndFeedback) {
  struct Case {
    const char* what;
    std::string path;
    Fields form;
    int replyId, error;
  } cases[] = {
      {"a gift code", "/codes/WELCOME", {{"_method", "delete"}}, 1801, 0},
      {"the same code again", "/codes/WELCOME", {{"_method", "delete"}}, 9999, ec::kCodeUsed},
      {"an unknown code", "/codes/NOPE", {{"_method", "delete"}}, 9999, ec::kCodeUsed},
      {"an unknown invite code", "/users/invite", {{"code", "ZNOPE"}}, 9999, ec::kCodeUsed},
      {"one's own invite code", "/users/invite", {{"code", ""}}, 9999, ec::kBadForm},
      {"feedback", "/feedbacks", {{"title", ""}, {"content", "The map is lovely."}}, 3001, 0},
      {"empty feedback", "/feedbacks", {{"title", ""}, {"content", ""}}, 9999, ec::kBadForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = post(c.path, c.form);
    EXPECT_EQ(r.id, c.replyId);
    EXPECT_EQ(r.error(), c.error);
  }
  const std::string myCode = me().profile.invite_code();
  ASSERT_EQ(myCode.size(), 9u);
  EXPECT_EQ(post("/users/invite", {{"code", myCode}}).error(), ec::kNotAllowed);

  // A second player takes the first one's code once; both gain.
  const std::string inviterId = playerId;
  const int inviterGold = me().profile.gold();
  signIn("hub-friend");
  const Reply invited = post("/users/invite", {{"code", myCode}});
  ASSERT_EQ(invited.id, 118);
  EXPECT_EQ(invited.as<game::m_users_invite>().gifts_size(), 2);
  EXPECT_EQ(me().profile.be_invited_code(), myCode);
  EXPECT_EQ(post("/users/invite", {{"code", myCode}}).error(), ec::kNotAllowed);
  server->world()->write([&](zyn_server::Transaction& tx) {
    zyn_server::Player inviter;
    ASSERT_TRUE(tx.load(inviterId, inviter));
    EXPECT_EQ(inviter.profile.gold(), inviterGold + 20);
  });
}

TEST_F(HubFamiliesTest, EquipmentGoesUpALevelForItsSilverUpToThreeTimesThePlayerLevel) {
  const zyn_server::Player p = me();
  ASSERT_GT(p.equips.equips_size(), 0);
  const game::Equip piece = p.equips.equips(0);
  // The starter weapon 2001, star 2, at level 1: (2 - 1) x 0.25 x (100 + 80) silver.
  ASSERT_EQ(piece.equip_type(), 2001);
  ASSERT_EQ(piece.level(), 1);
  const int cost = 45;
  const Reply r = post("/equips/" + piece.id(), {{"_method", "put"}});
  ASSERT_EQ(r.id, 301);
  EXPECT_EQ(r.as<game::m_equips_update>().level(), 2);
  EXPECT_EQ(me().profile.silver(), p.profile.silver() - cost);

  struct Case {
    const char* what;
    std::function<void(zyn_server::Player&)> setUp;
    std::string id;
    int error;
  } refused[] = {
      {"at the cap (level 3 for player level 1)", [](zyn_server::Player& q) { q.equips.mutable_equips(0)->set_level(3); },
       piece.id(), ec::kLevelCap},
      {"not enough silver", [](zyn_server::Player& q) { q.profile.set_silver(0); q.equips.mutable_equips(0)->set_level(1); },
       piece.id(), ec::kNoSilver},
      {"another player's piece", [](zyn_server::Player&) {}, "e999999", ec::kNotOwned},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    edit(c.setUp);
    const zyn_server::Player before = me();
    EXPECT_EQ(post("/equips/" + c.id, {{"_method", "put"}}).error(), c.error);
    EXPECT_EQ(me().equips.SerializeAsString(), before.equips.SerializeAsString());
    EXPECT_EQ(me().profile.silver(), before.profile.silver());
  }
}

}  // namespace
}  // namespace server_test
