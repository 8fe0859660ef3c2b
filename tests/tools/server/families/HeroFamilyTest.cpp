// Skill feeding and composing, equipment sale, inheritance, the re-roll and hero souls over HTTP,
// on the starter kit (see TeamFamilyTest).
#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Progress.h"

namespace server_test {
namespace {

namespace ec = zyn_server::error_code;

class HeroFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    signIn("hero-user");
  }
  game::Card cardOf(int type) {
    const zyn_server::Player p = me();
    for (const auto& c : p.cards.cards())
      if (c.card_type() == type) return c;
    return {};
  }
  std::string skillId(int type) {
    const zyn_server::Player p = me();
    for (const auto& s : p.skills.skills())
      if (s.skill_type() == type) return s.id();
    return {};
  }
  std::string equipId(int type) {
    const zyn_server::Player p = me();
    for (const auto& e : p.equips.equips())
      if (e.equip_type() == type) return e.id();
    return {};
  }
  std::string ghostId(int type) {
    const zyn_server::Player p = me();
    for (const auto& g : p.ghosts.card_ghosts())
      if (g.card_type() == type) return g.id();
    return {};
  }
  int held(int type) {
    const zyn_server::Player p = me();
    for (const auto& pr : p.props.props())
      if (pr.prop_type() == type) return pr.num();
    for (const auto& f : p.fragments.fragments())
      if (f.frag_type() == type) return f.num();
    for (const auto& g : p.ghosts.card_ghosts())
      if (g.card_type() == type) return g.num();
    return 0;
  }
};

TEST_F(HeroFamilyTest, FeedingRaisesTheSkillAndUsesUpWhatWasFed) {
  // 1002 (star 2, base experience 10) fed to 1001 (star 2): 10 experience is level 2 (from 4).
  const std::string target = skillId(1001);
  const Reply r = send("POST", "/skills/" + target, {{"_method", "put"}, {"skills[]", skillId(1002)}});
  ASSERT_EQ(r.id, 401);
  const auto up = r.as<game::m_skills_update>();
  EXPECT_EQ(up.level(), 2);
  EXPECT_FLOAT_EQ(up.exp(), 10.0f);
  EXPECT_EQ(skillId(1002), "");

  // A hero's own skill (hero 1: 1005, star 2) is fed through its hero.
  give(1007, 1);
  const Reply own = post("/skills/talent", {{"card_id", cardOf(1).id()}, {"skills[]", skillId(1007)}});
  ASSERT_EQ(own.id, 403);
  EXPECT_EQ(own.as<game::m_skills_talent>().level(), 3);  // 1007's base experience 15 passes 12
  EXPECT_EQ(cardOf(1).skill_level(), 3);
}

TEST_F(HeroFamilyTest, ComposeNeedsEveryFragmentOfTheSkill) {
  EXPECT_EQ(post("/skills", {{"skill_type", "1025"}}).error(), ec::kNotAllowed);
  for (int f : {9001, 9002, 9003}) give(f, 1);
  EXPECT_EQ(post("/skills", {{"skill_type", "1025"}}).error(), ec::kNotAllowed);  // 9004 missing
  give(9004, 1);
  const Reply r = post("/skills", {{"skill_type", "1025"}});
  ASSERT_EQ(r.id, 402);
  const auto made = r.as<game::m_skills_create>();
  ASSERT_EQ(made.gifts_size(), 1);
  EXPECT_EQ(made.gifts(0).gift_type(), 1025);
  EXPECT_EQ(skillId(1025), made.gifts(0).id());
  EXPECT_EQ(held(9001), 1);  // one of each fragment is spent: the starter kit's 9001 is left
  EXPECT_EQ(held(9004), 0);
}

TEST_F(HeroFamilyTest, SaleAndInheritanceAndReroll) {
  // The spare weapon sells for its table price (level 1 adds nothing).
  ASSERT_EQ(post("/equips/sold", {{"equips[]", equipId(2002)}}).id, 303);
  EXPECT_EQ(me().profile.silver(), 1000 + 400);
  EXPECT_EQ(equipId(2002), "");

  // Hero 12 passes its experience to hero 9 with rune 6068 (rate 10000 / 100); the level is held
  // at three times the player level.
  give(6068, 1);
  edit([](zyn_server::Player& p) {
    for (auto& c : *p.cards.mutable_cards())
      if (c.card_type() == 12) c.set_exp(100);
  });
  const Reply in = send("POST", "/cards/" + cardOf(12).id(),
                        {{"_method", "delete"}, {"card_id", cardOf(9).id()}, {"prop_type", "6068"}});
  ASSERT_EQ(in.id, 501);
  EXPECT_EQ(in.as<game::m_cards_destroy>().level(), 3);
  EXPECT_EQ(in.as<game::m_cards_destroy>().exp(), 10000);
  EXPECT_EQ(cardOf(9).potential(), 30);
  EXPECT_EQ(cardOf(12).card_type(), 0);  // gone
  EXPECT_EQ(held(6068), 0);

  // Re-roll: five charms for one draw; the proposal stays within the potential and applies once.
  give(6072, 5);
  const std::string hero = cardOf(9).id();
  const Reply roll = send("POST", "/cards/" + hero, {{"_method", "put"}, {"type", "0"}});
  ASSERT_EQ(roll.id, 502);
  const auto d = roll.as<game::m_cards_update>();
  EXPECT_LE(d.attack() + d.defense() + d.blood() + d.force(), 30);
  EXPECT_GE(d.attack(), 0);  // nothing below 0 added points
  EXPECT_EQ(held(6072), 0);
  ASSERT_EQ(post("/cards/" + hero + "/apply_change", {{"a", "1"}}).id, 504);
  EXPECT_EQ(cardOf(9).attack(), d.attack());
  EXPECT_EQ(cardOf(9).blood(), d.blood());
  EXPECT_EQ(post("/cards/" + hero + "/apply_change", {{"a", "1"}}).error(), ec::kNothingToClaim);
}

TEST_F(HeroFamilyTest, SoulsRecruitAndAwaken) {
  // Hero 28 (star 5) costs 30 souls to recruit; the kit has 5.
  const std::string stack = ghostId(28);
  auto recruit = [&] {
    return send("POST", "/card_ghosts/" + stack, {{"_method", "delete"}, {"type", "0"}, {"card_type", "28"}});
  };
  EXPECT_EQ(recruit().error(), ec::kNotAllowed);
  give(28, 25 + 45);
  const Reply r = recruit();
  ASSERT_EQ(r.id, 503);
  EXPECT_EQ(cardOf(28).id(), r.as<game::m_card_ghosts_destroy>().id());
  EXPECT_EQ(cardOf(28).position(), 0);
  EXPECT_EQ(held(28), 45);
  EXPECT_EQ(recruit().error(), ec::kNotAllowed);  // owned now

  // Awakening from stage 0 costs 45 souls and gives 25 potential.
  const Reply a = send("POST", "/card_ghosts/" + stack, {{"_method", "delete"}, {"type", "1"}, {"card_id", cardOf(28).id()}});
  ASSERT_EQ(a.id, 503);
  EXPECT_EQ(cardOf(28).stage(), 1);
  EXPECT_EQ(cardOf(28).potential(), 25);
  EXPECT_EQ(ghostId(28), "");  // the stack is used up
}

TEST_F(HeroFamilyTest, Refusals) {
  const std::string s1 = skillId(1001), s2 = skillId(1002);
  const std::vector<Refusal> cases = {
      {"feeding a skill to itself", "/skills/" + s1, {{"_method", "put"}, {"skills[]", s1}}, ec::kNotOwned},
      {"feeding nothing", "/skills/" + s1, {{"_method", "put"}}, ec::kBadForm},
      {"feeding an unknown skill", "/skills/" + s1, {{"_method", "put"}, {"skills[]", "s999"}}, ec::kNotOwned},
      {"selling a worn piece", "/equips/sold", {{"equips[]", equipId(2001)}}, ec::kNotAllowed},
      {"inheriting without a rune", "/cards/" + cardOf(12).id(),
       {{"_method", "delete"}, {"card_id", cardOf(9).id()}, {"prop_type", "6068"}}, ec::kNotOwned},
      {"giving up a line-up hero", "/cards/" + cardOf(1).id(),
       {{"_method", "delete"}, {"card_id", cardOf(9).id()}, {"prop_type", "6068"}}, ec::kNotAllowed},
      {"re-roll without charms", "/cards/" + cardOf(1).id(), {{"_method", "put"}, {"type", "1"}}, ec::kNotOwned},
      {"accepting no re-roll", "/cards/" + cardOf(1).id() + "/apply_change", {{"a", "1"}}, ec::kNothingToClaim},
      {"awakening another hero with these souls", "/card_ghosts/" + ghostId(28),
       {{"_method", "delete"}, {"type", "1"}, {"card_id", cardOf(1).id()}}, ec::kNotOwned},
  };
  expectRefused(cases);
  EXPECT_NE(skillId(1002), "");
  EXPECT_EQ(s2, skillId(1002));
}


// Seeded heroes hold exactly the experience of their level: the level the experience table gives
// back is theirs, one point less is the level below, so their bar starts at 0 of the step.
class SeededHeroesTest : public ServerFixture {
 protected:
  SeededHeroesTest() { seedPlayers = true; }
};

TEST_F(SeededHeroesTest, HoldTheExperienceOfTheirLevel) {
  for (const char* user : {"seed-midgame", "seed-tutorial"}) {
    signIn(user);
    const zyn_server::Player p = me();
    ASSERT_GT(p.cards.cards_size(), 0) << user;
    int aboveOne = 0;
    server->world()->write([&](zyn_server::Transaction& tx) {
      const zyn_server::StaticTables& t = tx.tables();
      for (const game::Card& c : p.cards.cards()) {
        const zyn_server::TextTable::Row* row = t.row("hero", c.card_type());
        ASSERT_NE(row, nullptr) << c.card_type();
        const int star = row->integer("star");
        EXPECT_EQ(zyn_server::Progress::heroLevelByExp(t, c.exp(), star), c.level()) << user << " " << c.card_type();
        if (c.level() <= 1 || star <= 1) continue;
        ++aboveOne;
        EXPECT_EQ(zyn_server::Progress::heroLevelByExp(t, c.exp() - 1, star), c.level() - 1)
            << user << " " << c.card_type();
      }
    });
    EXPECT_GT(aboveOne, 0) << user;
  }
}

}  // namespace
}  // namespace server_test
