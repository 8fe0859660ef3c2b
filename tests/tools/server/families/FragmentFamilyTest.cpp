// Fragment opponents and robbery over HTTP, with the robbery mail and the counter-attack.
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Mailbox.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

// Bob is signed in first and given his fragments, then Alice. As edit(), give() and me() act on
// whoever signed in last, a test starts as Alice and must call signIn("bob") to act as her victim.
class FragmentFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    bob = signIn("bob").id();
    edit([](zyn_server::Player& p) { p.profile.set_name("Bob"); });
    give(9003, 2);
    alice = signIn("alice").id();
    edit([](zyn_server::Player& p) { p.profile.set_name("Alice"); });
  }
  // Asks me() anew on each call, so the count reflects the latest request and belongs to the
  // player signed in now.
  int held(int type) {
    const zyn_server::Player p = me();
    return zyn_server::Holdings::count(p, type);
  }
  std::string alice, bob;
};

TEST_F(FragmentFamilyTest, RobberyTakesAFragmentAndTheMailAllowsACounterAttack) {
  // This list has to be fetched before the attack below, because an index names an entry of the
  // list the player was shown; without one the index is refused, as Refusals checks.
  const auto l = send("GET", "/fragments/list", {{"frag_types[]", "9003"}}).as<game::m_fragments_list>();
  ASSERT_EQ(l.users_size(), 3);
  EXPECT_EQ(l.users(0).id(), bob);
  EXPECT_EQ(l.users(0).name(), "Bob");
  EXPECT_EQ(l.users(0).cards_size(), 3);
  EXPECT_EQ(l.users(1).id(), "");  // computer opponents fill the rest
  EXPECT_EQ(l.users(2).frag_type(), 9003);

  champion();
  // Index 0 is Bob, the first entry of the list just checked.
  const Reply r = post("/fragments", {{"type", "0"}});
  ASSERT_EQ(r.id, 1402);
  const auto won = r.as<game::m_fragments_create>();
  ASSERT_GE(won.battle().rank(), 1);
  ASSERT_TRUE(won.has_gift());
  EXPECT_EQ(won.gift().gift_type(), 9003);
  // Alice held none before, so the one stolen piece is all she has. Bob's count drops from 2 to 1,
  // which is checked once he is signed in.
  EXPECT_EQ(held(9003), 1);
  EXPECT_EQ(me().profile.combat(), 11);

  signIn("bob");
  EXPECT_EQ(held(9003), 1);
  const auto mail = get("/messages").as<game::m_messages_index>();
  ASSERT_EQ(mail.messages_size(), 1);
  EXPECT_EQ(mail.messages(0).message_type(), zyn_server::Mailbox::kRobbed);
  EXPECT_EQ(mail.messages(0).sender_id(), alice);
  EXPECT_EQ(mail.messages(0).gift_type(), 9003);
  // Being robbed also puts the robber among the victim's enemies.
  const auto rel = get("/relations").as<game::m_relations_index>();
  ASSERT_EQ(rel.enemies_size(), 1);
  EXPECT_EQ(rel.enemies(0).name(), "Alice");

  champion();
  // A counter-attack names its target by user_id and frag_type, so Bob needs no opponent list. It
  // takes back Alice's only piece: he goes from 1 to 2 and she is left with 0.
  const auto back = post("/fragments", {{"user_id", alice}, {"frag_type", "9003"}}).as<game::m_fragments_create>();
  ASSERT_GE(back.battle().rank(), 1);
  EXPECT_TRUE(back.has_gift());
  EXPECT_EQ(held(9003), 2);
  // A second counter-attack finds nothing left to take.
  const auto empty = post("/fragments", {{"user_id", alice}, {"frag_type", "9003"}}).as<game::m_fragments_create>();
  EXPECT_FALSE(empty.has_gift());
  // An unset field also reads as false, so its presence is checked before its value.
  EXPECT_TRUE(empty.has_exist());
  EXPECT_FALSE(empty.exist());
}

TEST_F(FragmentFamilyTest, Refusals) {
  struct Case {
    const char* name;
    Fields form;
    int code;
  };
  // Alice is the one signed in, which is why her own id serves as the case of robbing oneself.
  const std::vector<Case> cases = {
      {"an index without a list", {{"type", "0"}}, ec::kNotAllowed},
      {"an unknown player", {{"user_id", "p999"}, {"frag_type", "9003"}}, ec::kNotOwned},
      {"oneself", {{"user_id", alice}, {"frag_type", "9003"}}, ec::kNotOwned},
      {"not a fragment", {{"user_id", bob}, {"frag_type", "6014"}}, ec::kBadForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(post("/fragments", c.form).error(), c.code);
  }
  EXPECT_EQ(send("GET", "/fragments/list", {{"frag_types[]", "6014"}}).error(), ec::kBadForm);
  // The opponent and the fragment are valid here, so having no combat left is what brings the
  // refusal. It comes after the table so that the cases there run with combat in hand.
  edit([](zyn_server::Player& p) { p.profile.set_combat(0); });
  EXPECT_EQ(post("/fragments", {{"user_id", bob}, {"frag_type", "9003"}}).error(), ec::kNotAllowed);
}

}  // namespace
}  // namespace server_test
