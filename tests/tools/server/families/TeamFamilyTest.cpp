// The line-up and the altar over HTTP. The starter kit: heroes 1, 3, 6 at places 1-3, heroes 9 and
// 12 in the reserve, 5 souls each of heroes 28 and 41, the first hero wearing 2001/3001/4001/5001,
// a spare weapon 2002, skills 1001 and 1002 in the bag.
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

// The cases post forms to the /teams routes and read the stored player back with me(), so the
// reply and the saved state are both checked. The lookups here turn a type into the id the forms
// take, or into the position where the thing lies now. Heroes stand at places, while pieces and
// skills lie in slots numbered four to a place: slot s belongs to place (s - 1) / 4 + 1, so 5 is
// the first slot of place 2 and 17 the first of place 5.
class TeamFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    signIn("team-user");
  }
  // The pointer reaches into p, so p must outlive its use; null means the player has no such hero.
  const game::Card* card(const zyn_server::Player& p, int type) {
    for (const auto& c : p.cards.cards())
      if (c.card_type() == type) return &c;
    return nullptr;
  }
  // Returns a copy of the id, since the hero it is read from goes away with the local p. A hero
  // the player lacks gives an empty string.
  std::string cardId(int type) {
    const zyn_server::Player p = me();
    const game::Card* c = card(p, type);
    return c ? c->id() : std::string();
  }
  std::string equipId(int type) {
    const zyn_server::Player p = me();
    for (const auto& e : p.equips.equips())
      if (e.equip_type() == type) return e.id();
    return {};
  }
  // Where the first piece / skill of a type lies; -1 when there is none.
  int equipAt(int type) {
    const zyn_server::Player p = me();
    for (const auto& e : p.equips.equips())
      if (e.equip_type() == type) return e.position();
    return -1;
  }
  std::string skillId(int type) {
    const zyn_server::Player p = me();
    for (const auto& s : p.skills.skills())
      if (s.skill_type() == type) return s.id();
    return {};
  }
  int skillAt(int type) {
    const zyn_server::Player p = me();
    for (const auto& s : p.skills.skills())
      if (s.skill_type() == type) return s.position();
    return -1;
  }
};

TEST_F(TeamFamilyTest, OrdersFollowTheSentSequence) {
  // Each value names a place, and where it stands in the list becomes that hero's order: 3, 1, 2
  // puts hero 6 (place 3) first, hero 1 (place 1) second and hero 3 (place 2) third.
  ASSERT_EQ(post("/teams/update_orders", {{"orders[]", "3"}, {"orders[]", "1"}, {"orders[]", "2"}}).id, 201);
  const zyn_server::Player p = me();
  EXPECT_EQ(card(p, 6)->orderable(), 1);
  EXPECT_EQ(card(p, 1)->orderable(), 2);
  EXPECT_EQ(card(p, 3)->orderable(), 3);
  EXPECT_EQ(card(p, 6)->position(), 3);  // places stay
}

TEST_F(TeamFamilyTest, HeroTakesOverThePlaceAndWhatIsWornThere) {
  // Hero 9 comes from the reserve and old_card_id names the hero who leaves. The newcomer inherits
  // both place and order, and hero 1 drops to position 0, the reserve.
  ASSERT_EQ(post("/teams/update_cards", {{"card_id", cardId(9)}, {"position", "1"}, {"old_card_id", cardId(1)}}).id, 202);
  zyn_server::Player p = me();
  EXPECT_EQ(card(p, 9)->position(), 1);
  EXPECT_EQ(card(p, 9)->orderable(), 1);
  EXPECT_EQ(card(p, 1)->position(), 0);
  EXPECT_EQ(equipAt(2001), 1);  // still at place 1, now hero 9's

  // A fourth place opens at level 4.
  EXPECT_EQ(post("/teams/update_cards", {{"card_id", cardId(12)}, {"position", "4"}}).error(), ec::kNotAllowed);
  // The same request is sent again after this, so the level alone separates the refusal from the
  // success.
  edit([](zyn_server::Player& q) { q.profile.set_level(4); });
  ASSERT_EQ(post("/teams/update_cards", {{"card_id", cardId(12)}, {"position", "4"}}).id, 202);
  EXPECT_EQ(card(me(), 12)->position(), 4);
}

TEST_F(TeamFamilyTest, SkillsAndPiecesGoToTheirSlots) {
  ASSERT_EQ(post("/teams/update_equips", {{"equip_id", equipId(2002)}, {"position", "5"}}).id, 204);
  ASSERT_EQ(post("/teams/update_skills", {{"skill_id", skillId(1001)}, {"position", "6"}}).id, 203);
  // A learned skill moves on to another slot.
  ASSERT_EQ(post("/teams/update_skills", {{"skill_id", skillId(1001)}, {"position", "7"}}).id, 203);
  EXPECT_EQ(skillAt(1001), 7);
  EXPECT_EQ(equipAt(2002), 5);
  // A second weapon on hero 2 sends the first back to the bag.
  ASSERT_EQ(post("/teams/update_equips", {{"equip_id", equipId(2001)}, {"position", "5"}}).id, 204);
  // 2001 came straight from slot 1 of the first hero. The piece it pushes out goes to position 0,
  // the bag, and is not swapped into slot 1.
  EXPECT_EQ(equipAt(2001), 5);
  EXPECT_EQ(equipAt(2002), 0);
}

TEST_F(TeamFamilyTest, RefusalsLeaveTheLineUpAsItWas) {
  // The ids are looked up while this list is built, before any of its requests is sent. Slot 6 is
  // the armour slot of place 2, slot 10 belongs to place 3, where hero 6 stands, and slot 17 to
  // place 5, where nobody does.
  const std::vector<Refusal> cases = {
      {"orders not the line-up", "/teams/update_orders", {{"orders[]", "1"}, {"orders[]", "1"}, {"orders[]", "2"}}, ec::kBadForm},
      {"orders short", "/teams/update_orders", {{"orders[]", "1"}}, ec::kBadForm},
      {"unknown hero", "/teams/update_cards", {{"card_id", "c999"}, {"position", "1"}}, ec::kNotOwned},
      {"hero already placed", "/teams/update_cards", {{"card_id", cardId(3)}, {"position", "1"}, {"old_card_id", cardId(1)}}, ec::kNotAllowed},
      {"weapon in the armour slot", "/teams/update_equips", {{"equip_id", equipId(2002)}, {"position", "6"}}, ec::kNotAllowed},
      {"piece at an empty place", "/teams/update_equips", {{"equip_id", equipId(2002)}, {"position", "17"}}, ec::kNotAllowed},
      {"skill into the own-skill slot", "/teams/update_skills", {{"skill_id", skillId(1001)}, {"position", "5"}}, ec::kBadForm},
      {"skill that is the hero's own (hero 6 carries 1001)", "/teams/update_skills", {{"skill_id", skillId(1001)}, {"position", "10"}}, ec::kNotAllowed},
      {"unknown skill", "/teams/update_skills", {{"skill_id", "s999"}, {"position", "6"}}, ec::kNotOwned},
      {"altar attribute not open", "/teams/upgrade", {{"type", "2"}, {"cards[]", cardId(9)}}, ec::kNotAllowed},
  };
  // Serialising the three lists whole catches a change in any of their fields, not just in the
  // positions a request names.
  auto state = [&] {
    const zyn_server::Player p = me();
    return p.cards.SerializeAsString() + p.equips.SerializeAsString() + p.skills.SerializeAsString();
  };
  const std::string before = state();
  expectRefused(cases);
  EXPECT_EQ(state(), before);
}

TEST_F(TeamFamilyTest, AltarTakesReserveHeroesAndSoulsForExperience) {
  edit([](zyn_server::Player& p) { p.profile.set_level(5); });
  const zyn_server::Player start = me();
  ASSERT_EQ(start.ghosts.card_ghosts(0).card_type(), 28);
  // Souls are spent by the id of their stack, not by hero type, so the id is kept for the requests
  // below.
  const std::string soulStack = start.ghosts.card_ghosts(0).id();
  // Life (type 2): hero 9 (star 4) gives 27, two souls of hero 28 (star 5) 4 each.
  EXPECT_EQ(post("/teams/upgrade", {{"type", "2"}, {"cards[]", cardId(1)}}).error(), ec::kNotAllowed);  // line-up
  ASSERT_EQ(post("/teams/upgrade", {{"type", "2"}, {"cards[]", cardId(9)}, {"card_ghosts[][id]", soulStack},
                                    {"card_ghosts[][num]", "2"}}).id, 205);
  zyn_server::Player p = me();
  // The refused request for hero 1 must have added nothing, or the total would be above 35.
  EXPECT_EQ(p.profile.blood_exp(), 27 + 8);
  EXPECT_EQ(card(p, 9), nullptr);
  ASSERT_EQ(p.ghosts.card_ghosts_size(), 2);
  EXPECT_EQ(p.ghosts.card_ghosts(0).id(), soulStack);
  // Five souls less two leave 3, which makes the next request, for 4, one too many.
  EXPECT_EQ(p.ghosts.card_ghosts(0).num(), 3);
  // More souls than the stack holds.
  EXPECT_EQ(post("/teams/upgrade", {{"type", "2"}, {"card_ghosts[][id]", soulStack}, {"card_ghosts[][num]", "4"}}).error(),
            ec::kNotOwned);
  restart();
  EXPECT_EQ(me().profile.blood_exp(), 35);
}

}  // namespace
}  // namespace server_test
