// The crusade over HTTP: its opening hours from the server's clock, attacks on the boss that every
// player shares, the wait and the paid attacks, the felling blow and the ranking.
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;
constexpr int64_t kDay = 20000;  // a day number; the crusade opens at 20:00 UTC
constexpr int64_t kOpen = kDay * 86400 + 20 * 3600;

class CrusadeFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(kOpen - 3600);
    bob = signIn("bob").id();
    edit([](zyn_server::Player& p) { p.profile.set_name("Bob"); });
    alice = signIn("alice").id();
    edit([](zyn_server::Player& p) { p.profile.set_name("Alice"); });
  }
  game::m_crusades_index state() { return get("/crusades").as<game::m_crusades_index>(); }
  Reply attack(int type) { return post("/crusades", {{"type", std::to_string(type)}}); }
  void bossLife(int64_t life) {
    server->world()->write([&](zyn_server::Transaction& tx) {
      tx.sql("UPDATE crusades SET life = ? WHERE day = ?").bind(1, life).bind(2, kDay).run();
    });
  }
  std::string alice, bob;
};

TEST_F(CrusadeFamilyTest, OpensOnTheClockAndEveryPlayerStrikesTheSameBoss) {
  auto s = state();
  EXPECT_FALSE(s.finished());
  expectCountdown(s.seconds(), 3600);
  EXPECT_EQ(attack(0).error(), ec::kNotAllowed);

  setClock(kOpen + 5);
  s = state();
  EXPECT_EQ(s.seconds(), 0);
  EXPECT_EQ(s.level(), 1);
  EXPECT_EQ(s.blood(), 100);
  const Reply r = attack(0);
  ASSERT_EQ(r.id, 1502);
  const auto hit = r.as<game::m_crusades_create>();
  EXPECT_GT(hit.damage(), 0);
  EXPECT_FALSE(hit.last());
  ASSERT_EQ(hit.battle().events_size(), 3);  // the starter line-up, one action each
  for (const auto& e : hit.battle().events()) EXPECT_EQ(e.position() % 2, 0);
  ASSERT_EQ(hit.users_size(), 1);
  EXPECT_EQ(hit.users(0).name(), "Alice");
  EXPECT_EQ(hit.gifts(0).gift_type(), 21001);
  expectCountdown(state().wait(), 60);
  EXPECT_EQ(attack(0).error(), ec::kNotAllowed);
  EXPECT_EQ(attack(1).id, 1502);  // at once for 2 gold
  EXPECT_EQ(me().profile.gold(), 98);
  EXPECT_EQ(state().total_count(), 2);
  const auto stronger = attack(2).as<game::m_crusades_create>();
  EXPECT_EQ(stronger.battle().events_size(), 6);  // for 20 gold the line-up strikes twice
  EXPECT_EQ(me().profile.gold(), 78);

  const int left = state().blood();
  EXPECT_LT(left, 100);
  signIn("bob");
  EXPECT_EQ(state().blood(), left);  // the same boss
  bossLife(1);
  const auto felled = attack(0).as<game::m_crusades_create>();
  EXPECT_TRUE(felled.last());
  EXPECT_EQ(felled.blood(), 0);
  EXPECT_EQ(felled.damage(), 1);
  ASSERT_TRUE(felled.has_top());
  EXPECT_EQ(felled.top().last_user().id(), bob);
  EXPECT_EQ(felled.top().users_size(), 2);
  EXPECT_EQ(felled.top().users(0).id(), alice);  // the most damage first
  EXPECT_EQ(felled.rank(), 2);
  EXPECT_TRUE(state().finished());
  EXPECT_EQ(attack(0).error(), ec::kNotAllowed);

  restart();
  const auto top = get("/crusades/top").as<game::m_crusades_top>();
  EXPECT_EQ(top.level(), 1);
  EXPECT_EQ(top.last_user().name(), "Bob");
  // The next day's boss is a level stronger.
  setClock(kOpen + 86400 + 5);
  EXPECT_EQ(state().level(), 2);
  EXPECT_FALSE(state().finished());
}

TEST_F(CrusadeFamilyTest, ClosesAfterItsHour) {
  setClock(kOpen + 3600 + 10);
  const auto s = state();
  EXPECT_TRUE(s.finished());
  expectCountdown(s.seconds(), 86400 - 3610);
  EXPECT_EQ(attack(2).error(), ec::kNotAllowed);
  EXPECT_EQ(me().profile.gold(), 100);
  EXPECT_EQ(post("/crusades", {{"type", "5"}}).error(), ec::kBadForm);
  EXPECT_EQ(get("/crusades/top").as<game::m_crusades_top>().users_size(), 0);
}

}  // namespace
}  // namespace server_test
