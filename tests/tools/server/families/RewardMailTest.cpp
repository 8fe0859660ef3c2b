// The reward mails the world posts on its own: the arena's ranking reward by place and the siege
// ranking reward by the siege rule table when a day turns, the crusade's silver once it has ended;
// each taken once for its contents.
#include <cstdlib>
#include <string>

#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Mailbox.h"
#include "tools/server/RewardMail.h"
#include "tools/server/XmlTable.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;
constexpr int64_t kDayOne = 1'800'000'000;

class RewardMailTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    setClock(kDayOne);
    signIn("mail-user");  // the login settles the day: nothing is due on the first one
  }
  void sql(const std::string& text) {
    server->world()->write([&](zyn_server::Transaction& tx) { tx.sql(text).run(); });
  }
  void nextDay() {
    day += 1;
    setClock(kDayOne + 86400 * day);
  }
  game::m_messages_index mail() { return get("/messages").as<game::m_messages_index>(); }
  // The mails of a kind, oldest first.
  std::vector<game::Message> ofKind(int kind) {
    std::vector<game::Message> out;
    const game::m_messages_index box = mail();
    for (const game::Message& m : box.messages())
      if (m.message_type() == kind) out.push_back(m);
    return out;
  }
  Reply take(const game::Message& m) {
    return send("POST", "/messages/" + std::to_string(m.id()),
                {{"_method", "put"}, {"message_type", std::to_string(m.message_type())}});
  }
  int64_t day = 0;
};

TEST_F(RewardMailTest, TheArenaRankingRewardComesOnceADayForThePlaceHeld) {
  sql("INSERT INTO arena(place, player_id) VALUES(300, '" + playerId + "')");
  EXPECT_TRUE(ofKind(zyn_server::Mailbox::kRankingReward).empty()) << "the first day only starts the count";

  struct Case {
    int place, pack;
  } cases[] = {{1, 6201}, {7, 6202}, {100, 6203}, {300, 6204}, {1001, 6205}};
  size_t posted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    sql("DELETE FROM arena WHERE player_id = '" + playerId + "'");
    sql("INSERT INTO arena(place, player_id) VALUES(" + std::to_string(c.place) + ", '" + playerId + "')");
    nextDay();
    const auto rewards = ofKind(zyn_server::Mailbox::kRankingReward);
    ASSERT_EQ(rewards.size(), ++posted);
    EXPECT_EQ(rewards.back().gift_type(), c.pack);
    EXPECT_EQ(rewards.back().content(), "arena place " + std::to_string(c.place));
    EXPECT_EQ(rewards.back().open(), 0);
    EXPECT_GE(rewards.back().timestamp(), kDayOne + 86400 * day);  // the server's clock runs on from there
    EXPECT_LT(rewards.back().timestamp(), kDayOne + 86400 * day + 60);
  }
  // Asking again the same day, or logging in again, posts nothing more.
  signIn("mail-user");
  EXPECT_EQ(ofKind(zyn_server::Mailbox::kRankingReward).size(), posted);

  // Place 7's reward: 100 gold and 10000 silver, once.
  const game::Message second = ofKind(zyn_server::Mailbox::kRankingReward)[1];
  const zyn_server::Player before = me();
  const Reply r = take(second);
  ASSERT_EQ(r.id, 1202);
  const auto got = r.as<game::m_messages_update>();
  ASSERT_EQ(got.gifts_size(), 2);
  EXPECT_EQ(me().profile.gold(), before.profile.gold() + 100);
  EXPECT_EQ(me().profile.silver(), before.profile.silver() + 10000);
  EXPECT_EQ(take(second).error(), ec::kNothingToClaim);
  EXPECT_EQ(me().profile.gold(), before.profile.gold() + 100);

  // Kept across a restart: taken stays taken, and the day is not settled twice.
  restart();
  const auto kept = ofKind(zyn_server::Mailbox::kRankingReward);
  ASSERT_EQ(kept.size(), posted);
  EXPECT_EQ(kept[1].open(), 1);
  EXPECT_EQ(take(kept[1]).error(), ec::kNothingToClaim);

  // A player off the ladder gets no arena reward.
  sql("DELETE FROM arena WHERE player_id = '" + playerId + "'");
  nextDay();
  EXPECT_EQ(ofKind(zyn_server::Mailbox::kRankingReward).size(), posted);
}

TEST_F(RewardMailTest, TheSiegeRankingRewardGoesToTheFirstThreeOfEachGroup) {
  struct Case {
    const char* what;
    int group, ahead;  // the player's group and the players of that group with a better run
    int pack;          // 0: no reward
  } cases[] = {
      {"first of the eight-hero group", 3, 0, zyn_server::RewardMail::siegePack(8, 1)},
      {"third of the five-hero group", 0, 2, zyn_server::RewardMail::siegePack(5, 3)},
      {"second of the six-hero group", 1, 1, zyn_server::RewardMail::siegePack(6, 2)},
      {"fourth: nothing", 2, 3, 0},
  };
  size_t posted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM siege_best");
    sql("INSERT INTO siege_best(player_id, grp, round, star) VALUES('" + playerId + "', " + std::to_string(c.group) +
        ", 10, 30)");
    for (int i = 0; i < c.ahead; ++i)
      sql("INSERT INTO siege_best(player_id, grp, round, star) VALUES('p-ahead" + std::to_string(i) + "', " +
          std::to_string(c.group) + ", 10, " + std::to_string(31 + i) + ")");
    // Better players of another group do not count.
    sql("INSERT INTO siege_best(player_id, grp, round, star) VALUES('p-elsewhere', " + std::to_string((c.group + 1) % 4) +
        ", 40, 99)");
    nextDay();
    const auto rewards = ofKind(zyn_server::Mailbox::kDeedReward);
    if (c.pack == 0) {
      EXPECT_EQ(rewards.size(), posted);
      continue;
    }
    ASSERT_EQ(rewards.size(), ++posted);
    EXPECT_EQ(rewards.back().gift_type(), c.pack);
    EXPECT_EQ(rewards.back().content(), "siege rank " + std::to_string(c.ahead + 1));
  }

  // The eight-hero group's first place pays the rule table's 128 gold and 12000 silver.
  const game::Message first = ofKind(zyn_server::Mailbox::kDeedReward).front();
  const zyn_server::Player before = me();
  ASSERT_EQ(take(first).id, 1202);
  EXPECT_EQ(me().profile.gold(), before.profile.gold() + 128);
  EXPECT_EQ(me().profile.silver(), before.profile.silver() + 12000);
  EXPECT_EQ(take(first).error(), ec::kNothingToClaim);
}

TEST_F(RewardMailTest, TheCrusadeRewardComesOnceTheCrusadeHasEnded) {
  const int64_t today = kDayOne / 86400;
  auto crusade = [&](int64_t d, bool fell, int ahead) {
    sql("INSERT INTO crusades(day, level, life, max_life, fell_at, last_user) VALUES(" + std::to_string(d) + ", 1, " +
        (fell ? "0" : "50") + ", 100, " + (fell ? "1" : "0") + ", 'p-other')");
    sql("INSERT INTO crusade_hits(day, player_id, damage, count, silver, first_at, next_at) VALUES(" + std::to_string(d) +
        ", '" + playerId + "', 500, 1, 0, 0, 0)");
    for (int i = 0; i < ahead; ++i)
      sql("INSERT INTO crusade_hits(day, player_id, damage, count, silver, first_at, next_at) VALUES(" +
          std::to_string(d) + ", 'p-ahead" + std::to_string(i) + "', " + std::to_string(600 + i) + ", 1, 0, 0, 0)");
  };
  auto silverMails = [&] { return ofKind(zyn_server::Mailbox::kSilverReward); };

  // Today's boss still stands: nothing yet. Once the day is over, the 12th place gets 1000 silver.
  crusade(today, false, 11);
  EXPECT_TRUE(silverMails().empty());
  nextDay();
  ASSERT_EQ(silverMails().size(), 1u);
  EXPECT_EQ(silverMails()[0].content(), "1000");
  EXPECT_EQ(silverMails().size(), 1u) << "posted once";

  // A boss felled on the day pays at once: second place, 10000 silver, taken once.
  crusade(today + 1, true, 1);
  const auto mails = silverMails();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[1].content(), "10000");
  const int silver = me().profile.silver();
  ASSERT_EQ(take(mails[1]).id, 1202);
  EXPECT_EQ(me().profile.silver(), silver + 10000);
  EXPECT_EQ(take(mails[1]).error(), ec::kNothingToClaim);
  EXPECT_EQ(me().profile.silver(), silver + 10000);
  restart();
  EXPECT_EQ(silverMails().size(), 2u);
}

// The siege reward packs are the rule table's rows: a change to one without the other shows here.
TEST(RewardMailPacks, EverySiegeRuleRowHasItsPackWithTheSameGoldAndSilver) {
  const std::string xml = std::string(std::getenv("ZYN_SOURCE_DIR")) + "/res-src/xml/";
  zyn_server::XmlTable rules, packs;
  ASSERT_TRUE(rules.load(xml + "weijiao_rule.xml"));
  ASSERT_TRUE(packs.load(xml + "gifts.xml"));
  int checked = 0;
  for (const zyn_server::XmlTable::Row& rule : rules.rows()) {
    for (const auto& item : rule.items) {
      const int rank = std::atoi(item.at("rank").c_str());
      SCOPED_TRACE(std::to_string(rule.integer("type")) + "/" + std::to_string(rank));
      const zyn_server::XmlTable::Row* pack = packs.find("type", zyn_server::RewardMail::siegePack(rule.integer("type"), rank));
      ASSERT_NE(pack, nullptr);
      int gold = 0, silver = 0;
      for (const auto& content : pack->items) {
        const int n = std::atoi(content.at("num").c_str());
        if (content.at("type") == "21002") gold += n;
        else if (content.at("type") == "21001") silver += n;
        else ADD_FAILURE() << "a siege pack holds only gold and silver";
      }
      EXPECT_EQ(gold, std::atoi(item.at("yuanbao").c_str()));
      EXPECT_EQ(silver, std::atoi(item.at("coin").c_str()));
      ++checked;
    }
  }
  EXPECT_EQ(checked, 12);
}

}  // namespace
}  // namespace server_test
