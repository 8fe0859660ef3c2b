// Trial logins and wrong channel passwords are capped per client address, per channel user and (for
// trials) in all, each cap logged when reached and lifted when its ten minutes have passed, while an
// ordinary player logs in as always. And the login reply is as of the server's clock: a player back
// after a day has full strength and combat points.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/LoginGuard.h"
#include "tools/server/Progress.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;
using Guard = zyn_server::LoginGuard;
constexpr int64_t kNoon = 1767268800 + 12 * 3600;

class LoginGuardTest : public ServerFixture {
 protected:
  // A client of the server from a loopback address of its own (another machine, as the server sees it).
  std::unique_ptr<httplib::Client> from(const std::string& address) {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    c->set_interface(address);
    return c;
  }
  // The reply id of a post, or minus its error code.
  static int outcome(const httplib::Result& res) {
    if (!res || res->status != 200) return 0;
    if (res->get_header_value("Content-Type") == "application/json") return 1;  // the channel's token
    game::m_message env;
    if (!env.ParseFromString(res->body)) return 0;
    if (env.id() != 9999) return env.id();
    game::m_error e;
    return e.ParseFromString(env.data()) ? -e.error_code() : 0;
  }
  static int trial(httplib::Client& c) { return outcome(c.Post("/trails", httplib::Params{{"udid", "device"}})); }
  static int channelLogin(httplib::Client& c, const std::string& user, const std::string& password) {
    return outcome(c.Post("/channel/login", httplib::Params{{"user_id", user}, {"password", password}}));
  }
  // An ordinary player's login road: the channel login and the session.
  void ordinaryPlayerLogsIn() {
    EXPECT_EQ(channelLogin(*http, "ordinary", ""), 1);  // the password signIn() logs in with
    EXPECT_EQ(signIn("ordinary").id().empty(), false);
  }
};

TEST_F(LoginGuardTest, TrialFloodsAreCappedPerAddressAndInAll) {
  setClock(kNoon);
  testing::internal::CaptureStderr();
  auto flooder = from("127.0.5.1");
  int made = 0, capped = 0;
  for (int i = 0; i < 3 * Guard::kTrialsPerAddress; ++i) {
    const int r = trial(*flooder);
    made += r == 105;
    capped += r == -ec::kTooMany;
  }
  EXPECT_EQ(made, Guard::kTrialsPerAddress);
  EXPECT_EQ(capped, 2 * Guard::kTrialsPerAddress);
  ordinaryPlayerLogsIn();
  // A flood from many addresses meets the cap of all trials together.
  int more = Guard::kTrialsPerAddress;
  for (int a = 2; more < Guard::kTrialsInAll; ++a) {
    auto c = from("127.0.5." + std::to_string(a));
    for (int i = 0; i < Guard::kTrialsPerAddress && more < Guard::kTrialsInAll; ++i) ASSERT_EQ(trial(*c), 105);
    more += Guard::kTrialsPerAddress;
  }
  EXPECT_EQ(trial(*from("127.0.7.1")), -ec::kTooMany);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("trial logins from 127.0.5.1 reached its cap (5 in 600 s)"), std::string::npos) << log;
  EXPECT_NE(log.find("trial logins from every address reached its cap (300 in 600 s)"), std::string::npos);
  ordinaryPlayerLogsIn();
  // Ten minutes on, a device starts again.
  setClock(kNoon + Guard::kTrialWindow + 60);  // past the window, however long the flood took
  EXPECT_EQ(trial(*flooder), 105);
}

TEST_F(LoginGuardTest, WrongPasswordsAreCappedPerUserAndPerAddress) {
  setClock(kNoon);
  EXPECT_EQ(channelLogin(*http, "victim", "right"), 1);  // the user is made with its password
  testing::internal::CaptureStderr();
  auto guesser = from("127.0.6.1");
  for (int i = 0; i < Guard::kFailuresPerUser; ++i) ASSERT_EQ(channelLogin(*guesser, "victim", "guess" + std::to_string(i)), -ec::kBadLogin);
  // Capped: not even checked, right or wrong, from anywhere, until the window has passed.
  EXPECT_EQ(channelLogin(*guesser, "victim", "guess-more"), -ec::kTooMany);
  EXPECT_EQ(channelLogin(*from("127.0.6.2"), "victim", "right"), -ec::kTooMany);
  ordinaryPlayerLogsIn();
  // One address guessing at many users meets its own cap: its next login is refused, whoever's.
  auto sweeper = from("127.0.6.3");
  for (int i = 0; i < Guard::kFailuresPerAddress; ++i) {
    const std::string user = "user-" + std::to_string(i);
    ASSERT_EQ(channelLogin(*http, user, "pw"), 1);
    ASSERT_EQ(channelLogin(*sweeper, user, "nope"), -ec::kBadLogin);
  }
  EXPECT_EQ(channelLogin(*sweeper, "user-0", "pw"), -ec::kTooMany);
  EXPECT_EQ(channelLogin(*from("127.0.6.4"), "user-0", "pw"), 1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("failed channel logins of user victim reached its cap (10 in 600 s)"), std::string::npos) << log;
  EXPECT_NE(log.find("failed channel logins from 127.0.6.3 reached its cap (20 in 600 s)"), std::string::npos);
  ordinaryPlayerLogsIn();

  setClock(kNoon + Guard::kFailureWindow + 60);  // past every window, however long the floods took
  EXPECT_EQ(channelLogin(*guesser, "victim", "right"), 1);
  EXPECT_EQ(channelLogin(*sweeper, "user-0", "pw"), 1);
}

TEST_F(LoginGuardTest, ALoginAfterADayAwayGivesFullStrengthAndCombatPoints) {
  setClock(kNoon);
  signIn("away");
  edit([](zyn_server::Player& p) {
    p.profile.set_strength(2);
    p.profile.set_combat(1);
    zyn_server::Progress::regenerate(p, kNoon);  // the refill clocks start now
  });
  setClock(kNoon + 86400);
  const game::m_sessions_create back = signIn("away");
  EXPECT_EQ(back.strength(), 30);
  EXPECT_EQ(back.combat(), 12);
  EXPECT_EQ(back.strength_seconds(), 0);
  EXPECT_EQ(me().profile.strength(), 30);  // and so it is stored
}

}  // namespace
}  // namespace server_test
