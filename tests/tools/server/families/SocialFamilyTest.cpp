// Mail and relations between two players over HTTP.
#include <algorithm>

#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Mailbox.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

// Two players share one server and one HTTP client, so a test plays one side at a time: signIn()
// switches the fixture's player id, token, session and counter, and every later request, edit() or
// me() acts as that player. Mail and relations live in the server's world, which is how one side
// sees what the other did.
class SocialFamilyTest : public ServerFixture {
 protected:
  // Each edit() must follow its own signIn(), because it changes whoever signed in last. Tests
  // therefore start as Bob unless they sign in again.
  void SetUp() override {
    ServerFixture::SetUp();
    alice = signIn("alice").id();
    edit([](zyn_server::Player& p) { p.profile.set_name("Alice"); });
    bob = signIn("bob").id();
    edit([](zyn_server::Player& p) {
      p.profile.set_name("Bob");
      p.profile.set_level(7);
    });
  }
  game::m_messages_index mail() { return get("/messages").as<game::m_messages_index>(); }
  game::m_relations_index friends() { return get("/relations").as<game::m_relations_index>(); }
  // Player ids from the session replies, used in paths and forms; signIn() takes the user names
  // instead.
  std::string alice, bob;
};

TEST_F(SocialFamilyTest, MessagesAndFriendRequestsReachTheOtherPlayer) {
  signIn("alice");
  EXPECT_EQ(post("/messages", {{"user_id", bob}, {"content", "hello there"}}).id, 1203);
  EXPECT_EQ(post("/relations", {{"user_id", bob}}).id, 1303);

  signIn("bob");
  auto box = mail();
  ASSERT_EQ(box.messages_size(), 2);
  EXPECT_EQ(box.messages(0).message_type(), zyn_server::Mailbox::kMessage);
  EXPECT_EQ(box.messages(0).sender_id(), alice);
  EXPECT_EQ(box.messages(0).content(), "hello there");
  // The list runs oldest first, so the request sent after the message is at index 1. It is copied
  // because its id is needed for both answers below.
  const game::Message request = box.messages(1);
  EXPECT_EQ(request.message_type(), zyn_server::Mailbox::kFriendRequest);
  EXPECT_EQ(request.content(), "Alice");
  EXPECT_EQ(request.open(), 0);

  // The first answer settles the request; repeating the same form must find nothing left to
  // accept.
  const Reply accepted = post("/relations/accept", {{"message_id", std::to_string(request.id())}, {"type", "0"}});
  ASSERT_EQ(accepted.id, 1304);
  EXPECT_EQ(accepted.as<game::m_relations_accept>().name(), "Alice");
  EXPECT_EQ(post("/relations/accept", {{"message_id", std::to_string(request.id())}, {"type", "0"}}).error(),
            ec::kNothingToClaim);
  ASSERT_EQ(friends().users_size(), 1);
  EXPECT_EQ(friends().users(0).id(), alice);

  // Bob's acceptance has to show on Alice's side too, with the name and level set in SetUp().
  signIn("alice");
  auto mine = friends();
  ASSERT_EQ(mine.users_size(), 1);
  EXPECT_EQ(mine.users(0).name(), "Bob");
  EXPECT_EQ(mine.users(0).level(), 7);
  // A friend is not found by the search; removing works from either side.
  EXPECT_EQ(post("/relations/search", {{"key", "Bo"}}).as<game::m_relations_search>().users_size(), 0);
  EXPECT_EQ(send("POST", "/relations/" + bob, {{"_method", "delete"}}).id, 1305);
  EXPECT_EQ(friends().users_size(), 0);
  const auto found = post("/relations/search", {{"key", "Bo"}}).as<game::m_relations_search>();
  // Exactly one hit relies on seedPlayers being false: no seeded player can share the name.
  ASSERT_EQ(found.users_size(), 1);
  EXPECT_EQ(found.users(0).id(), bob);
  // The key is a plain text, not a pattern.
  EXPECT_EQ(post("/relations/search", {{"key", "%"}}).as<game::m_relations_search>().users_size(), 0);
  EXPECT_EQ(post("/relations/search", {{"key", ""}}).as<game::m_relations_search>().users_size(), 1);
}

TEST_F(SocialFamilyTest, RewardMailIsClaimedOnceAndKeptAcrossARestart) {
  server->world()->write([&](zyn_server::Transaction& tx) {
    zyn_server::Mailbox::post(tx, bob, "", zyn_server::Mailbox::kReward, "welcome", 6084);
  });
  // The mail was written straight to the world, so reading it after the restart shows it came from
  // the world file. restart() signs Bob in again, as he was last.
  restart();
  const auto box = mail();
  ASSERT_EQ(box.messages_size(), 1);
  const std::string path = "/messages/" + std::to_string(box.messages(0).id());
  const Reply r = send("POST", path, {{"_method", "put"}, {"message_type", "2"}});
  ASSERT_EQ(r.id, 1202);
  const auto got = r.as<game::m_messages_update>();
  ASSERT_EQ(got.gifts_size(), 2);
  EXPECT_EQ(got.gifts(1).gift_type(), 21002);
  // This is Bob's whole balance, not the amount gained, so gold he held before the claim counts
  // too.
  EXPECT_EQ(me().profile.gold(), 150);
  EXPECT_EQ(mail().messages(0).open(), 1);
  EXPECT_EQ(send("POST", path, {{"_method", "put"}, {"message_type", "2"}}).error(), ec::kNothingToClaim);

  // Another player cannot claim it.
  signIn("alice");
  // The mail is already taken, yet the answer is kNotOwned and not kNothingToClaim: ownership is
  // decided first.
  EXPECT_EQ(send("POST", path, {{"_method", "put"}, {"message_type", "2"}}).error(), ec::kNotOwned);
}

TEST_F(SocialFamilyTest, AnotherPlayersLineUpWithItsFates) {
  // Hero 3 has a fate with hero 1 in the line-up (fate 6: life +5 %); the starter line-up has both.
  const Reply r = get("/users/" + alice);
  ASSERT_EQ(r.id, 116);
  const auto shown = r.as<game::m_users_show>();
  ASSERT_EQ(shown.cards_size(), 3);
  EXPECT_EQ(shown.equips_size(), 4);  // the first hero's pieces
  ASSERT_EQ(shown.card_fates_size(), 3);
  // card_fates runs parallel to cards, so index i means the same hero in both.
  for (int i = 0; i < shown.cards_size(); ++i) {
    const auto& f = shown.card_fates(i).fates();
    const bool hasSix = std::find(f.begin(), f.end(), 6) != f.end();
    // Comparing the two booleans checks both directions: hero 3 must have the fate and the others
    // must not.
    EXPECT_EQ(hasSix, shown.cards(i).card_type() == 3) << "hero " << shown.cards(i).card_type();
  }
  EXPECT_EQ(get("/users/p999").error(), ec::kNotOwned);
  // This path has the same shape as a player's page, so "sync" must not be looked up as a player
  // id.
  EXPECT_EQ(get("/users/sync").id, 117);  // the player's own requests stay as they were
}

TEST_F(SocialFamilyTest, Refusals) {
  signIn("alice");
  const std::vector<Refusal> cases = {
      {"a message of 21 characters", "/messages", {{"user_id", bob}, {"content", std::string(21, 'a')}}, ec::kBadForm},
      {"an empty message", "/messages", {{"user_id", bob}, {"content", ""}}, ec::kBadForm},
      {"a message to nobody", "/messages", {{"user_id", "p999"}, {"content", "hi"}}, ec::kNotOwned},
      {"befriending oneself", "/relations", {{"user_id", alice}}, ec::kNotOwned},
      {"answering a mail that is not one's own", "/relations/accept", {{"message_id", "1"}, {"type", "0"}}, ec::kNotOwned},
      {"removing a stranger", "/relations/" + bob, {{"_method", "delete"}}, ec::kNotOwned},
  };
  expectRefused(cases);
  // Twenty characters of UTF-8 text are one message.
  std::string twenty;
  // Each pass adds three bytes that form one character, so the text is 60 bytes long; a limit of
  // 20 counted in bytes would refuse it.
  for (int i = 0; i < 20; ++i) twenty += "\xe5\x90\x8d";
  EXPECT_EQ(post("/messages", {{"user_id", bob}, {"content", twenty}}).id, 1203);
}

}  // namespace
}  // namespace server_test
