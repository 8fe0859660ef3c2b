// The arena ladder over HTTP: the rows a player sees, challenges against computer keepers and other
// players, the day's allowance, score exchange and milestones.
#include "ReportReplay.h"
#include "ServerFixture.h"
#include "tools/server/Battles.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Mailbox.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

// Each test starts at a fixed time with Alice signed in. The helpers that take no player, such as
// ladder(), edit() and me(), act for whoever signed in last, so a test that switches players has
// to sign in again before it looks at the first one.
class ArenaFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);
    alice = signIn("alice").id();
    edit([](zyn_server::Player& p) { p.profile.set_name("Alice"); });
  }
  game::m_ranks_index ladder() { return get("/ranks").as<game::m_ranks_index>(); }
  void placeAt(const std::string& id, int place) {
    // Both the player's old row and the row of whoever holds the place are removed first, so
    // neither the player nor the place can appear twice. The holder is not moved elsewhere but
    // loses the row. One transaction covers all of it.
    server->world()->write([&](zyn_server::Transaction& tx) {
      tx.sql("DELETE FROM arena WHERE player_id = ? OR place = ?").bind(1, id).bind(2, place).run();
      tx.sql("INSERT INTO arena(place, player_id) VALUES(?, ?)").bind(1, place).bind(2, id).run();
    });
  }
  std::string alice;
};

TEST_F(ArenaFamilyTest, LadderShowsTheTopAndThePlacesWithinReach) {
  const auto l = ladder();
  EXPECT_EQ(l.rank(), 300);
  EXPECT_EQ(l.max_rank(), 300);
  EXPECT_EQ(l.count(), 0);
  std::vector<std::pair<int, int>> rows;
  for (const auto& u : l.users()) rows.emplace_back(u.rank(), u.type());
  // Pairs of place and type: the top three, then five places in steps of 15 above Alice's 300 (285
  // down to 225), then the two just below her.
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 2}, {3, 2}, {285, 1}, {270, 1},
                                                     {255, 1}, {240, 1}, {225, 1}, {301, 0}, {302, 0}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(l.awards_size(), 7);
  EXPECT_EQ(l.users(0).cards_size(), 5);  // the best keepers field five heroes
  const auto shown = get("/ranks/1").as<game::m_ranks_show>();
  EXPECT_EQ(shown.cards_size(), 5);
}

TEST_F(ArenaFamilyTest, WinningTakesThePlaceAndScoreBuysRewards) {
  champion();
  const Reply r = post("/ranks", {{"rank", "285"}});
  ASSERT_EQ(r.id, 1003);
  const auto fought = r.as<game::m_ranks_create>();
  // The reply's rank and report are put into a Battle so that the fight can be replayed against
  // the shipped tables; an empty text means the replay found no problem.
  game::Battle b;
  b.set_rank(fought.rank());
  *b.mutable_report() = fought.report();
  EXPECT_EQ(sim_test::replayProblem(b, shippedTables()), "");
  ASSERT_GE(fought.rank(), 1);
  auto l = ladder();
  EXPECT_EQ(l.rank(), 285);
  EXPECT_EQ(l.max_rank(), 285);
  EXPECT_EQ(l.count(), 1);
  EXPECT_EQ(l.score(), 10);
  EXPECT_EQ(me().profile.combat(), 11);

  // Another player who beats Alice takes her place and she gets word of it.
  const std::string bob = signIn("bob").id();
  edit([](zyn_server::Player& p) { p.profile.set_name("Bob"); });
  champion();
  // From 300 the place 285 is within reach, as it was for Alice. The form also names her as the
  // holder Bob expects to meet there.
  placeAt(bob, 300);
  ASSERT_EQ(post("/ranks", {{"rank", "285"}, {"user_id", alice}}).as<game::m_ranks_create>().rank() >= 1, true);
  EXPECT_EQ(ladder().rank(), 285);
  // Signing in again makes the next requests Alice's: she has dropped to 300, the place Bob
  // attacked from.
  signIn("alice");
  EXPECT_EQ(ladder().rank(), 300);
  const auto mail = get("/messages").as<game::m_messages_index>();
  ASSERT_EQ(mail.messages_size(), 2);
  EXPECT_EQ(mail.messages(0).message_type(), zyn_server::Mailbox::kArena);
  EXPECT_EQ(mail.messages(0).content(), "Bob");
  // and a notice of the place she holds now, which leads to the arena.
  EXPECT_EQ(mail.messages(1).message_type(), zyn_server::Mailbox::kArenaNotice);
  EXPECT_EQ(mail.messages(1).content(), "300");

  // Score: every full 200 is exchanged; the milestone of 1000 is reached, 50 is not.
  EXPECT_EQ(post("/ranks/exchange", {{"a", "1"}}).error(), ec::kNothingToClaim);
  // 450 holds two full 200s: 400 is spent, 50 stays, and the first gift of 4000 covers both
  // exchanges.
  edit([](zyn_server::Player& p) { p.setValue("arena.score", 450); });
  const auto ex = post("/ranks/exchange", {{"a", "1"}}).as<game::m_ranks_exchange>();
  ASSERT_EQ(ex.gifts_size(), 2);
  EXPECT_EQ(ex.gifts(0).num(), 4000);
  EXPECT_EQ(ladder().score(), 50);
  // Her best place of 285 is within 1000 but not within 50. A milestone pays once, so the second
  // claim is refused, and the awards listed drop from seven to six.
  EXPECT_EQ(post("/ranks/gift", {{"type", "1000"}}).as<game::m_ranks_gift>().gifts(0).num(), 300);
  EXPECT_EQ(post("/ranks/gift", {{"type", "1000"}}).error(), ec::kNothingToClaim);
  EXPECT_EQ(post("/ranks/gift", {{"type", "50"}}).error(), ec::kNothingToClaim);
  EXPECT_EQ(ladder().awards_size(), 6);

  // The exchanged ticket gives back the day's challenge.
  const zyn_server::Player before = me();
  EXPECT_EQ(zyn_server::Holdings::count(before, 6067), 2);
  // The removal is sent as a POST whose `_method` field says delete. Using up one ticket takes the
  // count of challenges from 1 back to 0.
  EXPECT_EQ(send("POST", "/props/6067", {{"_method", "delete"}}).id, 702);
  EXPECT_EQ(ladder().count(), 0);
  restart();
  EXPECT_EQ(ladder().rank(), 300);
}

TEST_F(ArenaFamilyTest, Refusals) {
  // The reply is dropped; the cases below count on Alice standing at 300.
  ladder();
  struct Case {
    const char* name;
    std::function<void(zyn_server::Player&)> setUp;
    Fields form;
    int code;
  };
  // Place 285 is within reach, so the cases that ask for it are refused for another reason: a
  // holder other than the one named, a used-up count, or no combat points.
  const std::vector<Case> cases = {
      {"a place out of reach", nullptr, {{"rank", "1"}}, ec::kNotAllowed},
      {"one's own place", nullptr, {{"rank", "300"}}, ec::kNotAllowed},
      {"a place that changed hands", nullptr, {{"rank", "285"}, {"user_id", "p77"}}, ec::kNotAllowed},
      {"the day's challenges used", [](zyn_server::Player& p) { p.setValue("arena.count", 6); }, {{"rank", "285"}}, ec::kNotAllowed},
      {"no combat point", [](zyn_server::Player& p) { p.profile.set_combat(0); }, {{"rank", "285"}}, ec::kNotAllowed},
      {"rank missing", nullptr, {}, ec::kBadForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null setUp tests as false, so those cases skip the edit. The day is written together with
    // the count, so that the count belongs to the clock's current day.
    if (c.setUp) edit([&](zyn_server::Player& p) {
        p.setValue("arena.day", zyn_server::Clock::dayOf(1'800'000'000));
        c.setUp(p);
      });
    EXPECT_EQ(post("/ranks", c.form).error(), c.code);
    // Most cases expect the same code, so a used-up count or empty combat left from one case could
    // make the next pass for the wrong reason.
    edit([](zyn_server::Player& p) {
      p.setValue("arena.count", 0);
      p.profile.set_combat(12);
    });
  }
  // None of the refused challenges moved her.
  EXPECT_EQ(ladder().rank(), 300);
  // VIP 13 allows 17 challenges a day.
  edit([](zyn_server::Player& p) {
    p.profile.set_vip(13);
    // With 16 of 17 used, this is the last challenge allowed; without the VIP level a count of 6
    // was already refused.
    p.setValue("arena.count", 16);
  });
  EXPECT_EQ(post("/ranks", {{"rank", "285"}}).id, 1003);
}

}  // namespace
}  // namespace server_test
