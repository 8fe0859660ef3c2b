// A brand-new account holds what the tutorial's steps use from its making, and, named and given its
// first hero as role creation does, each request those steps make succeeds, in the tutorial's order,
// in a world of the seeded players as zyn plays it.
#include <httplib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Mailbox.h"
#include "tools/server/Progress.h"
#include "tools/server/Seeds.h"
#include "tools/server/TaskProgress.h"
#include "tools/server/Tutorial.h"

namespace server_test {
namespace {

class NewPlayerTutorialTest : public ServerFixture {
 protected:
  NewPlayerTutorialTest() { seedPlayers = true; }
  // Signs in as a player the world does not know yet (no starter kit), names it and picks the hero.
  void createRole(const std::string& user, int firstHero) {
    login(user);
    ASSERT_EQ(post("/users/set_name", {{"name", user}}).id, 108);
    ASSERT_EQ(post("/users/init", {{"card_type", std::to_string(firstHero)}}).id, 107);
  }
  // Signs in as the channel user, a new account when the world does not know it yet.
  game::m_sessions_create login(const std::string& user) {
    httplib::Params form{{"userId", user}, {"channel", "local"}, {"token", server->channelLogin(user, "pw")},
                         {"productCode", "zyn"}};
    auto res = http->Post("/sessions", form);
    game::m_sessions_create s;
    EXPECT_TRUE(res && res->status == 200);
    if (!res) return s;
    game::m_message env;
    EXPECT_TRUE(env.ParseFromString(res->body));
    EXPECT_TRUE(s.ParseFromString(env.data()));
    userId = user;
    playerId = s.id();
    token = s.token();
    const std::string cookie = res->get_header_value("Set-Cookie");
    session = cookie.substr(0, cookie.find(';'));
    beat = 0;
    return s;
  }
  static int expAtLevel(int level) {
    int exp = 0;
    for (int l = 1; l < level; ++l) exp += zyn_server::Progress::playerLevelNeed(l);
    return exp;
  }
  int firstStage() {
    int first = 0;
    server->world()->write([&](zyn_server::Transaction& tx) {
      for (const auto& row : tx.tables().table("stage").rows())
        if (first == 0 || row.id() < first) first = row.id();
    });
    return first;
  }
  static int partsOf(const zyn_server::Player& p, int skill, const zyn_server::StaticTables& t) {
    int n = 0;
    for (const auto& row : t.table("partskill").rows())
      if (row.integer("target_skill") == skill && zyn_server::Holdings::count(p, row.id()) > 0) ++n;
    return n;
  }
};

constexpr int kFirstHeroes[] = {28, 97, 168, 244};

TEST_F(NewPlayerTutorialTest, ANewAccountHoldsWhatTheTutorialUsesFromItsMaking) {
  // Before role creation: the lists the login asks for then are the client's until the next login.
  login("rookie");
  const zyn_server::Player p = me();
  EXPECT_EQ(p.profile.newbie_step(), 0);
  EXPECT_EQ(p.cards.cards_size(), 0);
  const auto props = get("/props").as<game::m_props_index>();
  ASSERT_EQ(props.props_size(), 1) << "the bag's gift pack, in the login's list";
  EXPECT_EQ(props.props(0).prop_type(), zyn_server::Seeds::kNewPlayerPack);
  EXPECT_EQ(zyn_server::Holdings::count(p, zyn_server::Seeds::kNewPlayerPack), 1);
  ASSERT_EQ(p.equips.equips_size(), 1) << "a spare weapon";
  EXPECT_EQ(p.equips.equips(0).position(), 0);
  EXPECT_EQ(p.equips.equips(0).equip_type() / 1000, 2);
  ASSERT_EQ(p.skills.skills_size(), 1) << "a skill to feed";
  EXPECT_EQ(p.ghosts.card_ghosts_size(), 1) << "souls to recruit a hero with";
  server->world()->write([&](zyn_server::Transaction& tx) {
    EXPECT_EQ(partsOf(p, 1025, tx.tables()), 2) << "two of the first fragment skill's four fragments";
  });
  const auto box = get("/messages").as<game::m_messages_index>();
  ASSERT_EQ(box.messages_size(), 1);
  EXPECT_EQ(box.messages(0).message_type(), zyn_server::Mailbox::kReward);
  EXPECT_EQ(box.messages(0).gift_type(), zyn_server::Seeds::kWelcomeMailPack);

  // Role creation adds the hero and nothing more.
  ASSERT_EQ(post("/users/set_name", {{"name", "rookie"}}).id, 108);
  ASSERT_EQ(post("/users/init", {{"card_type", "28"}}).id, 107);
  const zyn_server::Player named = me();
  EXPECT_EQ(named.profile.newbie_step(), 2);
  EXPECT_EQ(named.cards.cards_size(), 1);
  EXPECT_EQ(named.props.SerializeAsString(), p.props.SerializeAsString());
  EXPECT_EQ(named.equips.equips_size(), 1);

  // The seeded players that start past role creation get nothing more.
  server->world()->write([&](zyn_server::Transaction& tx) {
    zyn_server::Player other = tx.create("someone");
    EXPECT_EQ(other.props.props_size() + other.equips.equips_size() + other.skills.skills_size(), 0);
  });
}

// The requests of the tutorial's steps in their order, for each first hero: every one succeeds with
// the account's own gold, silver and strength, and the fights of the tutorial are won.
TEST_F(NewPlayerTutorialTest, EveryRequestOfTheTutorialSucceedsForANewPlayer) {
  for (int hero : kFirstHeroes) {
    SCOPED_TRACE("first hero " + std::to_string(hero));
    createRole("h" + std::to_string(hero), hero);
    const int stage = firstStage();
    auto expectOk = [&](const char* step, const Reply& r, int id) {
      EXPECT_EQ(r.id, id) << step << ": error " << r.error();
      return r.id == id;
    };
    // Steps 3 and 14: two campaign fights, won.
    Reply fight = post("/tasks", {{"task_type", std::to_string(stage)}, {"type", "0"}});
    if (expectOk("step 3", fight, 601)) {
      EXPECT_GE(fight.as<game::m_tasks_create>().battle().rank(), 1) << "step 3's fight";
    }
    // Step 6: the market's top recruit, free for a new player, brings a whole hero.
    const Reply recruit = post("/explorations", {{"type", "3"}});
    if (expectOk("step 6", recruit, 901)) {
      // Its reward roll adds to the souls the tutorial recruits from, whose list's first row the
      // souls steps point at.
      const auto drawn = recruit.as<game::m_explorations_create>();
      int souls = 0;
      server->world()->write([&](zyn_server::Transaction& tx) { souls = zyn_server::Seeds::tutorialSoulsHero(tx.tables()); });
      ASSERT_EQ(drawn.gifts_size(), 1);
      EXPECT_EQ(drawn.gifts(0).gift_type(), souls);
    }
    // Steps 10-11: the recruit into the line-up.
    std::string reserve;
    const zyn_server::Player recruited = me();
    for (const auto& c : recruited.cards.cards())
      if (c.position() == 0) reserve = c.id();
    ASSERT_FALSE(reserve.empty()) << "the recruit is in the reserve";
    expectOk("step 11", post("/teams/update_cards", {{"card_id", reserve}}), 202);
    fight = post("/tasks", {{"task_type", std::to_string(stage + 1)}, {"type", "0"}});
    if (expectOk("step 14", fight, 601)) {
      const auto won = fight.as<game::m_tasks_create>();
      EXPECT_GE(won.battle().rank(), 1) << "step 14's fight";
      // Steps 15-16 lead through one gift: the first clear's weapon, and nothing else.
      ASSERT_EQ(won.gifts_size(), 1);
      EXPECT_EQ(won.gifts(0).gift_type() / 1000, 2);
    }
    // The level-up that step 37 closes comes with the first robbery, not before.
    EXPECT_EQ(me().profile.level(), 1) << "after the campaign's two fights";
    // Step 20: the spare weapon on the first hero.
    const std::string weapon = me().equips.equips(0).id();
    expectOk("step 20", post("/teams/update_equips", {{"equip_id", weapon}, {"position", "1"}}), 204);
    // Step 24: the bag's gift pack opened.
    expectOk("step 24", post("/gifts", {{"type", std::to_string(zyn_server::Seeds::kNewPlayerPack)}}), 704);
    // Step 31: the weapon upgraded.
    expectOk("step 31", post("/equips/" + weapon, {{"_method", "put"}}), 301);
    // Steps 34-44: two robberies, each taking a missing fragment, then the skill made.
    for (const char* frag : {"9003", "9004"}) {
      SCOPED_TRACE(frag);
      const Reply l = send("GET", "/fragments/list", {{"frag_types[]", frag}});
      if (!expectOk("steps 34/39", l, 1401)) continue;
      // Seeded players hold these fragments; the tutorial's opponents are computer ones all the same.
      const auto opponents = l.as<game::m_fragments_list>();
      for (const game::FragUser& u : opponents.users()) EXPECT_EQ(u.id(), "") << u.name();
      const Reply robbery = post("/fragments", {{"type", "0"}});
      if (!expectOk("steps 35/41", robbery, 1402)) continue;
      const auto r = robbery.as<game::m_fragments_create>();
      EXPECT_GE(r.battle().rank(), 1) << "the robbery is won";
      EXPECT_EQ(r.gift().gift_type(), std::atoi(frag)) << "and takes the fragment";
      EXPECT_EQ(me().profile.level(), 2) << "after the robbery";
    }
    expectOk("step 44", post("/skills", {{"skill_type", "1025"}}), 402);
    // Step 51: the spare skill fed into the one made.
    std::string made, fodder;
    const zyn_server::Player withSkills = me();
    for (const auto& s : withSkills.skills.skills()) (s.skill_type() == 1025 ? made : fodder) = s.id();
    ASSERT_FALSE(made.empty());
    ASSERT_FALSE(fodder.empty());
    expectOk("step 51", post("/skills/" + made, {{"_method", "put"}, {"skills[]", fodder}}), 401);
    // Step 56: the reward mail taken.
    const auto box = get("/messages").as<game::m_messages_index>();
    ASSERT_GE(box.messages_size(), 1);
    expectOk("step 56",
             post("/messages/" + std::to_string(box.messages(0).id()),
                  {{"_method", "put"}, {"message_type", std::to_string(box.messages(0).message_type())}}),
             1202);
    // Step 62: a hero recruited from its souls.
    const game::CardGhost souls = me().ghosts.card_ghosts(0);
    expectOk("step 62",
             post("/card_ghosts/" + souls.id(),
                  {{"_method", "delete"}, {"type", "0"}, {"card_type", std::to_string(souls.card_type())}}),
             503);
    // Steps 66-72 start when the player reaches level 5, where the altar's first attribute opens; the
    // campaign's fights between steps 64 and 66 bring it there. Step 71: the rest of the souls offered.
    EXPECT_EQ(post("/teams/upgrade", {{"type", "2"}, {"card_ghosts[][id]", me().ghosts.card_ghosts(0).id()},
                                      {"card_ghosts[][num]", "1"}}).error(),
              zyn_server::error_code::kNotAllowed)
        << "the altar is shut below level 5";
    edit([](zyn_server::Player& p) {
      p.profile.set_level(5);
      p.profile.set_exp(expAtLevel(5));
    });
    const game::CardGhost rest = me().ghosts.card_ghosts(0);
    expectOk("step 71",
             post("/teams/upgrade", {{"type", "2"}, {"card_ghosts[][id]", rest.id()},
                                     {"card_ghosts[][num]", std::to_string(rest.num())}}),
             205);
    // Step 73: the arena's ladder, which ends the tutorial; step 83: the activities.
    expectOk("step 73", get("/ranks"), 1001);
    expectOk("step 83", get("/milestones"), 21001);
  }
}

// The altar's steps wait for level 5: while the tutorial runs, each task or milestone claimed brings
// the experience to the next level's start, one level a claim (the game raises one level per
// experience gift), and nothing more once the player stands at level 5. Each level reached brings
// its silver, as the game's level-up pop-up adds it to the game's copy (2L² + 2L).
TEST_F(NewPlayerTutorialTest, EachClaimDuringTheTutorialRaisesOneLevelUpToTheAltars) {
  createRole("climber", 28);
  edit([&](zyn_server::Player& p) {
    p.profile.set_level(2);
    p.profile.set_exp(expAtLevel(2) + 10);
    const int64_t today = server->world()->clock().today();
    using Deed = zyn_server::TaskProgress::Deed;
    for (Deed d : {Deed::StageWon, Deed::StageWon, Deed::StageWon, Deed::Recruited, Deed::SkillFed})
      zyn_server::TaskProgress::count(p, today, d);
  });
  struct Claim {
    const char* path;
    const char* field;
    int type;
    int reply;
    int levelAfter;
    bool experience;
    int silver;  // the reward's and the level's
  } claims[] = {
      {"/daily_tasks/get_award", "daily_task_type", 30003, 21004, 3, true, 300 + 24},
      {"/milestones/get_award", "milestone_type", 31001, 21002, 4, true, 500 + 40},
      {"/daily_tasks/get_award", "daily_task_type", 30005, 21004, 5, true, 200 + 60},
      {"/daily_tasks/get_award", "daily_task_type", 30001, 21004, 5, false, 0},
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.type);
    const int expBefore = me().profile.exp(), silverBefore = me().profile.silver();
    const Reply r = post(c.path, {{c.field, std::to_string(c.type)}});
    ASSERT_EQ(r.id, c.reply) << r.error();
    const auto gifts = c.reply == 21004 ? r.as<game::m_daily_tasks_get_award>().gifts()
                                        : r.as<game::m_milestones_get_award>().gifts();
    const bool hasExp = !gifts.empty() && gifts.rbegin()->gift_type() == zyn_server::Holdings::kPlayerExp;
    EXPECT_EQ(hasExp, c.experience);
    if (hasExp) {
      EXPECT_EQ(gifts.rbegin()->num(), expAtLevel(c.levelAfter) - expBefore);
    }
    EXPECT_EQ(me().profile.level(), c.levelAfter);
    EXPECT_EQ(me().profile.silver() - silverBefore, c.silver);
  }
}

// A drawn login prize would sit in the lists the tutorial's steps point at (souls, skills, pieces):
// a player in the tutorial has none pending, one pending from role creation included, and draws
// again once the tutorial is over.
TEST_F(NewPlayerTutorialTest, NoLoginPrizeIsPendingDuringTheTutorial) {
  createRole("novice", 97);
  EXPECT_EQ(login("novice").remain_award(), 0);
  EXPECT_EQ(post("/users/get_award", {{"a", "1"}}).error(), zyn_server::error_code::kNothingToClaim);
  setClock(server->world()->clock().now() + 86400);
  EXPECT_EQ(login("novice").remain_award(), 0);
  edit([](zyn_server::Player& p) { p.profile.set_newbie_step(zyn_server::Tutorial::kDone); });
  setClock(server->world()->clock().now() + 86400);
  EXPECT_EQ(login("novice").remain_award(), 3);  // the third day in a row
  EXPECT_EQ(post("/users/get_award", {{"a", "1"}}).id, 113);
}

}  // namespace
}  // namespace server_test
