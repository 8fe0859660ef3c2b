// The player's own requests beside the lists: the request counter, the microblog account, sharing,
// selling one item of equipment, the trial login and the logout; and the tutorial's progress, kept by the
// requests that end its checkpoints.
#include "ServerFixture.h"
#include "tools/server/ChannelAccounts.h"
#include "tools/server/ErrorCode.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

class UserRequestsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);
    signIn("user-requests");
  }
  Reply unsignedPost(const std::string& path, const httplib::Params& form) {
    auto res = http->Post(path.c_str(), form);
    Reply r;
    game::m_message env;
    if (!res || !env.ParseFromString(res->body)) return r;
    r.id = env.id();
    r.data = env.data();
    return r;
  }
};

TEST_F(UserRequestsTest, BeatWeiboShareAndSellingOneItem) {
  get("/users/sync");
  get("/users/sync");
  // The counter of this very request is the highest accepted: the client goes on from it.
  EXPECT_EQ(get("/users/beat").as<game::m_users_beat>().beat(), 3);

  expectRefused({{"no microblog id", "/users/set_weibo", {{"wid", ""}}, ec::kBadForm},
                 {"a microblog id too long", "/users/set_weibo", {{"wid", std::string(65, 'w')}}, ec::kBadForm},
                 {"an unknown share source", "/users/share", {{"source", "fax"}}, ec::kBadForm}});
  EXPECT_EQ(post("/users/set_weibo", {{"wid", "w-123"}}).as<game::m_users_set_weibo>().ok(), 1);

  const int silver = me().profile.silver();
  auto share = [&] { return post("/users/share", {{"source", "weibo"}}).as<game::m_users_share>(); };
  const auto first = share();
  ASSERT_EQ(first.gifts_size(), 1);
  EXPECT_EQ(first.gifts(0).gift_type(), 21001);
  EXPECT_EQ(me().profile.silver(), silver + first.gifts(0).num());
  EXPECT_EQ(share().gifts_size(), 0);  // once a day
  setClock(1'800'000'000 + 86400);
  EXPECT_EQ(share().gifts_size(), 1);

  // One item sold by its id: the spare weapon; the worn one stays.
  std::string spare, worn;
  const zyn_server::Player owner = me();
  for (const game::Equip& e : owner.equips.equips()) (e.position() == 0 ? spare : worn) = e.id();
  ASSERT_FALSE(spare.empty());
  ASSERT_FALSE(worn.empty());
  const int before = me().profile.silver();
  EXPECT_EQ(post("/equips/" + worn, {{"_method", "delete"}}).error(), ec::kNotAllowed);
  EXPECT_EQ(post("/equips/" + spare, {{"_method", "delete"}}).as<game::m_equips_destroy>().ok(), 1);
  EXPECT_EQ(post("/equips/" + spare, {{"_method", "delete"}}).error(), ec::kNotOwned);
  EXPECT_GE(me().profile.silver(), before);

  restart();
  const zyn_server::Player p = me();
  EXPECT_EQ(p.profile.wid(), "w-123");
  for (const game::Equip& e : p.equips.equips()) EXPECT_NE(e.id(), spare);
}

TEST_F(UserRequestsTest, TrialLoginsAreNewPlayersAndLogoutEndsOnlyASignedSession) {
  const Reply a = unsignedPost("/trails", {{"udid", "device-1"}});
  const Reply b = unsignedPost("/trails", {{"udid", "device-1"}});
  ASSERT_EQ(a.id, 105);
  const auto first = a.as<game::m_trails_create>(), second = b.as<game::m_trails_create>();
  EXPECT_FALSE(first.token().empty());
  EXPECT_EQ(first.newbie_step(), 0);
  EXPECT_NE(first.id(), second.id());  // a device id is no key to an existing player
  EXPECT_EQ(unsignedPost("/trails", {}).id, 9999);
  // No channel user can take a trial player's user id.
  EXPECT_TRUE(server->channelLogin(std::string(zyn_server::ChannelAccounts::kTrialPrefix) + "t1").empty());

  // A logout with a wrong signature is refused and the session goes on.
  const std::string keep = token;
  token = "forged";
  EXPECT_EQ(post("/sessions", {{"method", "_delete"}}).error(), ec::kSessionOver);
  token = keep;
  EXPECT_EQ(get("/users/sync").id, 117);
  EXPECT_EQ(post("/sessions", {{"method", "_delete"}}).as<game::m_sessions_destroy>().ok(), 1);
  EXPECT_EQ(get("/users/sync").error(), ec::kSessionOver);
}

TEST_F(UserRequestsTest, TheTutorialStepIsKeptByTheRequestsThatEndItsCheckpoints) {
  auto step = [&] { return me().profile.newbie_step(); };
  edit([](zyn_server::Player& p) { p.profile.set_newbie_step(2); });
  get("/users/sync");  // not a checkpoint
  EXPECT_EQ(step(), 2);
  champion();
  ASSERT_EQ(post("/tasks", {{"task_type", "2"}}).id, 601);  // the first campaign fight
  EXPECT_EQ(step(), 3);
  ASSERT_EQ(post("/tasks", {{"task_type", "2"}}).id, 601);  // a fight is not the next checkpoint
  EXPECT_EQ(step(), 3);
  EXPECT_EQ(post("/explorations", {{"type", "99"}}).id, 9999);  // a refused request ends nothing
  EXPECT_EQ(step(), 3);

  // The arena's ladder at the last checkpoints ends the tutorial; a new login says so.
  edit([](zyn_server::Player& p) {
    p.profile.set_newbie_step(14);
    p.profile.set_level(10);
  });
  ASSERT_EQ(get("/ranks").id, 1001);
  EXPECT_EQ(step(), 16);
  restart();
  EXPECT_EQ(signIn(userId).newbie_step(), 16);
  ASSERT_EQ(post("/tasks", {{"task_type", "2"}}).id, 601);
  EXPECT_EQ(step(), 16);
}

TEST_F(UserRequestsTest, ARequestThatIsOneOfTheDaysTasksCountsOnlyWhenItSucceeds) {
  auto recruits = [&] {
    const auto list = get("/daily_tasks").as<game::m_daily_tasks_index>();
    for (const auto& t : list.daily_tasks())
      if (t.daily_task_type() == 30005) return t.num();
    return -1;
  };
  EXPECT_EQ(recruits(), 0);
  ASSERT_EQ(post("/explorations", {{"type", "1"}}).id, 901);  // the free draw
  EXPECT_EQ(recruits(), 1);
  ASSERT_EQ(post("/explorations", {{"type", "1"}}).id, 9999);  // not free again yet
  EXPECT_EQ(recruits(), 1);
}

}  // namespace
}  // namespace server_test
