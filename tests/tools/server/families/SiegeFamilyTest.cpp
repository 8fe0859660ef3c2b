// A siege run over HTTP: rounds against chosen opponents, stars, bonus offers, the stage reward,
// the run's end on a lost fight, the start bonus of the next run, the day's runs and the ranking.
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

class SiegeFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(1'800'000'000);
    signIn("sieger");
    edit([](zyn_server::Player& p) { p.profile.set_name("Sieger"); });
    strength(100000);
  }
  void strength(int attack) {
    edit([&](zyn_server::Player& p) {
      for (auto& c : *p.cards.mutable_cards()) {
        c.set_attack(attack);
        c.set_blood(attack >= 1000 ? 1000000 : -1000);
      }
    });
  }
  game::m_sieges_index state() { return get("/sieges").as<game::m_sieges_index>(); }
  // Fights the next round against the opponent at an index; the outcome's rank.
  int fightRound(int index) {
    const int round = state().round() + 1;
    EXPECT_EQ(get("/sieges/" + std::to_string(round)).as<game::m_sieges_show>().users_size(), 3);
    const Reply r = post("/sieges/battle", {{"type", std::to_string(index)}});
    EXPECT_EQ(r.id, 1108);
    return r.as<game::m_sieges_battle>().rank();
  }
};

TEST_F(SiegeFamilyTest, ARunFromStartToItsEnd) {
  auto s = state();
  EXPECT_EQ(s.remain_siege(), 3);
  EXPECT_EQ(s.step(), 0);
  ASSERT_EQ(post("/sieges", {{"a", "1"}}).id, 1103);
  EXPECT_EQ(state().step(), 2);  // no stars last time: no start bonus

  // Two wins against the weakest opponent (one star per rank point), the third against the strongest
  // (three per rank point).
  int stars = 0;
  for (int index : {2, 2, 0}) {
    const int rank = fightRound(index);
    ASSERT_GE(rank, 1);
    stars += rank * (3 - index);
  }
  s = state();
  EXPECT_EQ(s.round(), 3);
  EXPECT_EQ(s.star(), stars);
  ASSERT_GE(stars, 9);
  EXPECT_EQ(s.step(), 3);  // offers after the third round

  const auto offers = get("/sieges/extra").as<game::m_sieges_extra>();
  ASSERT_EQ(offers.extras_size(), 3);
  EXPECT_EQ(offers.extras(2).num(), 9);
  const auto bonus = post("/sieges/exchange_extra", {{"type", "2"}}).as<game::m_sieges_exchange_extra>();
  EXPECT_EQ(bonus.attack() + bonus.defense() + bonus.blood() + bonus.force(), 9);
  EXPECT_EQ(state().used_star(), 9);

  for (int index : {2, 2}) {
    const int rank = fightRound(index);
    ASSERT_GE(rank, 1);
    stars += rank;
  }
  EXPECT_EQ(state().step(), 4);  // the stage reward after the fifth
  const auto award = get("/sieges/award").as<game::m_sieges_award>();
  ASSERT_EQ(award.gifts_size(), 1);
  EXPECT_EQ(award.stage_star(), stars);
  EXPECT_EQ(award.gifts(0).num(), stars * 200);
  const int silver = me().profile.silver();
  ASSERT_EQ(post("/sieges/get_award", {{"a", "1"}}).id, 1106);
  EXPECT_EQ(me().profile.silver(), silver + stars * 200);
  EXPECT_EQ(state().step(), 2);

  // A lost fight ends the run; its stars open a start bonus on the next one.
  strength(1);
  EXPECT_LT(fightRound(0), 1);
  s = state();
  EXPECT_EQ(s.step(), 0);
  EXPECT_EQ(s.siege_last_star(), stars);
  EXPECT_EQ(s.siege_round(), 5);
  EXPECT_EQ(s.rank(), 1);
  EXPECT_EQ(s.remain_siege(), 2);
  ASSERT_EQ(post("/sieges", {{"a", "1"}}).id, 1103);
  EXPECT_EQ(state().step(), 1);
  EXPECT_EQ(post("/sieges/addition", {{"type", "1"}}).as<game::m_sieges_addition>().attack(), stars / 3);

  const auto top = send("GET", "/sieges/top", {{"type", "0"}}).as<game::m_sieges_top>();
  ASSERT_EQ(top.users_size(), 1);
  EXPECT_EQ(top.users(0).name(), "Sieger");
  EXPECT_EQ(top.users(0).siege_round(), 5);
  EXPECT_EQ(top.users(0).days(), 1);
  restart();
  EXPECT_EQ(state().attack(), stars / 3);
}

// The game asks for the next round's opponents as soon as a round is won: the bonus offers of the
// third round and the stage reward of the fifth are still there after it.
TEST_F(SiegeFamilyTest, TheNextOpponentsShownEarlyKeepTheOffersAndTheReward) {
  ASSERT_EQ(post("/sieges", {{"a", "1"}}).id, 1103);
  for (int round = 1; round <= 5; ++round) {
    ASSERT_GE(fightRound(2), 1) << round;
    ASSERT_EQ(get("/sieges/" + std::to_string(round + 1)).as<game::m_sieges_show>().users_size(), 3) << round;
    if (round == 3) {
      EXPECT_EQ(state().step(), 3);
      ASSERT_EQ(get("/sieges/extra").as<game::m_sieges_extra>().extras_size(), 3);
      ASSERT_EQ(post("/sieges/exchange_extra", {{"type", "0"}}).id, 1110);
    }
  }
  EXPECT_EQ(state().step(), 4);
  EXPECT_EQ(get("/sieges/award").as<game::m_sieges_award>().gifts_size(), 1);
  ASSERT_EQ(post("/sieges/get_award", {{"a", "1"}}).id, 1106);
  EXPECT_EQ(state().step(), 2);
}

// The ranking groups players by the heroes they field, not by all they own.
TEST_F(SiegeFamilyTest, TheRankingGroupCountsTheLineUpOnly) {
  edit([](zyn_server::Player& p) {
    const game::Card first = p.cards.cards(0);
    p.cards.clear_cards();
    for (int i = 0; i < 9; ++i) {
      game::Card* c = p.cards.add_cards();
      *c = first;
      c->set_id("siege-card-" + std::to_string(i));
      c->set_position(i < 6 ? i + 1 : 0);
      c->set_orderable(i < 6 ? i + 1 : 0);
    }
  });
  strength(100000);
  ASSERT_EQ(post("/sieges", {{"a", "1"}}).id, 1103);
  ASSERT_GE(fightRound(2), 1);
  struct Group {
    const char* type;
    int players;
  } groups[] = {{"0", 0}, {"1", 1}, {"3", 0}};
  for (const Group& g : groups)
    EXPECT_EQ(send("GET", "/sieges/top", {{"type", g.type}}).as<game::m_sieges_top>().users_size(), g.players)
        << g.type;
}

TEST_F(SiegeFamilyTest, StepsAndLimitsRefuse) {
  struct Case {
    const char* name;
    std::string method, path;
    Fields form;
    int code;
  };
  const std::vector<Case> before = {
      {"fighting before a run", "POST", "/sieges/battle", {{"type", "0"}}, ec::kNotAllowed},
      {"opponents before a run", "GET", "/sieges/1", {}, ec::kNotAllowed},
      {"a claim without a reward", "POST", "/sieges/get_award", {{"a", "1"}}, ec::kNotAllowed},
      {"a start bonus without last stars", "POST", "/sieges/addition", {{"type", "0"}}, ec::kNotAllowed},
      {"an unknown ranking group", "GET", "/sieges/top", {{"type", "4"}}, ec::kBadForm},
  };
  for (const Case& c : before) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(send(c.method, c.path, c.form).error(), c.code);
  }
  ASSERT_EQ(post("/sieges", {{"a", "1"}}).id, 1103);
  EXPECT_EQ(post("/sieges", {{"a", "1"}}).error(), ec::kNotAllowed);  // a run is going on
  EXPECT_EQ(get("/sieges/2").error(), ec::kNotAllowed);               // not the next round
  EXPECT_EQ(post("/sieges/exchange_extra", {{"type", "0"}}).error(), ec::kNotAllowed);
  // Three runs a day; the fourth waits for the next day.
  strength(1);
  for (int run = 0; run < 3; ++run) {
    if (run > 0) {
      ASSERT_EQ(post("/sieges", {{"a", "1"}}).id, 1103);
    }
    EXPECT_LT(fightRound(0), 1);
  }
  EXPECT_EQ(post("/sieges", {{"a", "1"}}).error(), ec::kNotAllowed);
  setClock(1'800'000'000 + 86400);
  EXPECT_EQ(state().remain_siege(), 3);
}

}  // namespace
}  // namespace server_test
