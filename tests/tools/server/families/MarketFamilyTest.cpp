// Recruitment tiers and their free-draw clocks, the store and gift packs, and using what the bag
// holds, over HTTP. The starter kit holds 5 each of consumables 6001, 6014 and 6019, and 100 gold.
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;
// A Unix time in seconds that falls at 08:00 UTC, not at midnight. Adding 86400 therefore lands at
// the same hour of the next day, well away from a change of date.
constexpr int64_t kDay = 1'800'000'000;

// Every test starts with a new player at the same clock, with the kit's gold untouched and no draw
// made, so the amounts below can be exact.
class MarketFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(kDay);
    signIn("market-user");
  }
  game::m_explorations_index state() { return get("/explorations").as<game::m_explorations_index>(); }
  // Reads the player again on each call, so a count taken after a request includes what that
  // request gave or used.
  int held(int type) {
    const zyn_server::Player p = me();
    return zyn_server::Holdings::count(p, type);
  }
};

TEST_F(MarketFamilyTest, FreeDrawsWaitOnTheirClocksAndPaidOnesCostGold) {
  auto s = state();
  EXPECT_EQ(s.exploration_1_count(), 0);
  // One sum covers all three clocks: with no negative countdown it is 0 only if each tier is free
  // at once.
  EXPECT_EQ(s.exploration_1_seconds() + s.exploration_2_seconds() + s.exploration_3_seconds(), 0);

  const Reply first = post("/explorations", {{"type", "1"}});
  ASSERT_EQ(first.id, 901);
  const auto drawn = first.as<game::m_explorations_create>();
  ASSERT_EQ(drawn.cards_size(), 1);
  EXPECT_TRUE(drawn.cards(0).ghost());
  // The drawn hero is random. Only 28 and 41 already have souls in the kit, 5 each, so drawing 3
  // souls of hero 28 must leave 8, while 3 of a hero without kit souls must leave 3.
  const int kit = drawn.cards(0).card_type() == 28 || drawn.cards(0).card_type() == 41 ? 5 : 0;  // starter souls
  EXPECT_EQ(held(drawn.cards(0).card_type()), drawn.cards(0).num() + kit);
  s = state();
  EXPECT_EQ(s.exploration_1_count(), 1);
  expectCountdown(s.exploration_1_seconds(), 600);

  EXPECT_EQ(post("/explorations", {{"type", "1"}}).error(), ec::kNotAllowed);  // not free yet
  EXPECT_EQ(post("/explorations", {{"type", "1"}, {"use_gold", "1"}}).id, 901);
  // Only the paid draw was charged, 100 - 10; the refused one before it cost nothing.
  EXPECT_EQ(me().profile.gold(), 90);
  // use_gold asks for the paid draw even though tier 2's free one has not been used, and the 90
  // gold left do not cover it.
  EXPECT_EQ(post("/explorations", {{"type", "2"}, {"use_gold", "1"}}).error(), ec::kNoGold);

  // Tier 3's free draw brings a whole hero (or its souls when owned) and a roll over six heroes.
  const auto top = post("/explorations", {{"type", "3"}}).as<game::m_explorations_create>();
  ASSERT_EQ(top.cards_size(), 1);
  EXPECT_EQ(top.items_size(), 6);
  ASSERT_EQ(top.gifts_size(), 1);
  // index() points into the six rolled items, and the gift handed over has to be the item it
  // points to.
  EXPECT_EQ(top.gifts(0).gift_type(), top.items(top.index()).gift_type());
  // 259200 seconds are three days, against ten minutes for tier 1.
  expectCountdown(state().exploration_3_seconds(), 259200);

  // The tier-1 count starts again the next day.
  setClock(kDay + 86400 + 700);
  EXPECT_EQ(state().exploration_1_count(), 0);
  restart();
  // The clock has moved on by 87100 seconds since the draw, so 172100 of the 259200 must remain.
  // Checking after the restart shows that the waiting time is kept in the world and not just in
  // memory.
  expectCountdownAcrossSetClock(state().exploration_3_seconds(), 259200 - 86400 - 700);
}

TEST_F(MarketFamilyTest, StoreAndPacksChargeGoldAndDeliver) {
  const auto store = get("/stores").as<game::m_stores_index>();
  ASSERT_GE(store.items_size(), 1);
  EXPECT_EQ(store.items(0).gift_type(), 6014);
  EXPECT_EQ(store.items(0).discount(), 20);
  EXPECT_EQ(get("/packages").as<game::m_packages_index>().items(0).discount(), 80);
  const Reply r = post("/stores", {{"prop_type", "6014"}, {"num", "2"}});
  ASSERT_EQ(r.id, 1601);
  const auto bought = r.as<game::m_stores_create>();
  ASSERT_EQ(bought.gifts_size(), 1);
  EXPECT_EQ(bought.gifts(0).num(), 2);
  EXPECT_EQ(held(6014), 7);
  // Two at the discounted price of 20 each leave 60 gold, too little for the pack at 80, hence the
  // refill before the next purchase.
  EXPECT_EQ(me().profile.gold(), 100 - 2 * 20);

  // A gift pack sells at four times the store price.
  edit([](zyn_server::Player& p) { p.profile.set_gold(100); });
  const Reply pack = post("/packages", {{"prop_type", "6014"}, {"num", "1"}});
  ASSERT_EQ(pack.id, 1604);
  EXPECT_EQ(me().profile.gold(), 100 - 80);
  // The pack adds one more to the seven held after the store purchase.
  EXPECT_EQ(held(6014), 8);
}

TEST_F(MarketFamilyTest, BagUseCreditsAsTheBagDoes) {
  // Strength is set to a known value first, so that the gain of 10 from one 6014 can be read off
  // exactly.
  edit([](zyn_server::Player& p) { p.profile.set_strength(20); });
  // The request goes out as a POST whose _method field turns it into a delete, and one piece is
  // used up: 5 becomes 4.
  ASSERT_EQ(send("POST", "/props/6014", {{"_method", "delete"}}).id, 702);
  EXPECT_EQ(me().profile.strength(), 30);
  EXPECT_EQ(held(6014), 4);

  // A treasure box gives silver; a gift pack opens into its table's contents.
  ASSERT_EQ(post("/treasures", {{"type", "6001"}}).id, 703);
  // The test fixes no amount for the box, only that silver rises above the 1000 the player started
  // with.
  EXPECT_GT(me().profile.silver(), 1000);
  EXPECT_EQ(held(6001), 4);
  give(6084, 1);
  const Reply g = post("/gifts", {{"type", "6084"}});
  ASSERT_EQ(g.id, 704);
  const auto opened = g.as<game::m_gifts_create>();
  ASSERT_EQ(opened.gifts_size(), 2);
  EXPECT_EQ(opened.gifts(0).gift_type(), 2001);
  EXPECT_EQ(opened.gifts(1).gift_type(), 21002);
  // Nothing earlier in this test spends gold, so 150 is the starting 100 plus 50 out of the pack.
  EXPECT_EQ(me().profile.gold(), 150);
  EXPECT_EQ(held(6084), 0);
}

TEST_F(MarketFamilyTest, Refusals) {
  // The gold cases are set just past the player's 100: six items at 20 come to 120, and two packs
  // at 80 to 160. One player goes through the whole list, so a case that wrongly went through
  // could upset the ones after it.
  const std::vector<Refusal> cases = {
      {"unknown tier", "/explorations", {{"type", "4"}}, ec::kBadForm},
      {"not for sale", "/stores", {{"prop_type", "6001"}, {"num", "1"}}, ec::kNotAllowed},
      {"count out of range", "/stores", {{"prop_type", "6014"}, {"num", "0"}}, ec::kBadForm},
      {"more than the gold pays for", "/stores", {{"prop_type", "6014"}, {"num", "6"}}, ec::kNoGold},
      {"pack too dear", "/packages", {{"prop_type", "6014"}, {"num", "2"}}, ec::kNoGold},
      {"a pack the shop does not sell", "/packages", {{"prop_type", "6071"}, {"num", "1"}}, ec::kNotAllowed},
      {"using what is not held", "/props/6016", {{"_method", "delete"}}, ec::kNotOwned},
      {"using what the bag does not use", "/props/6001", {{"_method", "delete"}}, ec::kNotAllowed},
      {"a box not held", "/treasures", {{"type", "6002"}}, ec::kNotOwned},
      {"many boxes without VIP days", "/treasures", {{"type", "6001"}, {"use_vip", "1"}}, ec::kNoGold},
      {"a pack not held", "/gifts", {{"type", "6094"}}, ec::kNotOwned},
      {"not a pack", "/gifts", {{"type", "6014"}}, ec::kBadForm},
  };
  expectRefused(cases);
  // No refusal may have charged anything, including those turned down for lack of gold.
  EXPECT_EQ(me().profile.gold(), 100);
}

}  // namespace
}  // namespace server_test
