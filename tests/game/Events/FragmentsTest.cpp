/*
 * Follows a skill's fragments from the list to a compounded skill or to a robbery. The same cell
 * button serves both: a complete group is sent to /skills, while one with a gap asks
 * /fragments/list for opponents, and that reply opens the robbery screen. The answer to a fight
 * plays a battle and leads back to the fragment screen, where a success or failure panel tells the
 * outcome. A pending result blocks the list until its panel is closed.
 */
#include "game/Common/LoadingLayer.h"
#include "game/Layer/FightResult.h"
#include "game/Layer/ResultLayer.h"
#include "game/Scene/FightScene.h"
#include "core/Record/Skill.h"
#include "core/Net/DataContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "tests/game/Events/CrusadeFixture.h"

namespace {

using events_test::CrusadeFixture;

class FragmentsTest : public CrusadeFixture {
 protected:
  void SetUp() override {
    CrusadeFixture::SetUp();
    // The base SetUp sets level 20, so this has to come after it.
    rec->setLevel(10);  // no crusade page
  }
  // Opponent i has level 20 + i and the id "r" plus i. Only opponent 0 has two heroes instead of
  // three, so a hidden third head can be checked.
  static game::m_fragments_list opponents(int count) {
    game::m_fragments_list list;
    for (int i = 0; i < count; ++i) {
      game::FragUser* u = list.add_users();
      u->set_level(20 + i);
      u->set_name("rival " + std::to_string(i));
      u->set_frag_type(9004);
      u->set_id("r" + std::to_string(i));
      for (int h = 0; h < (i == 0 ? 2 : 3); ++h) u->add_cards(1);  // hero 1 is of star 3
    }
    return list;
  }
  // A rank of 1 is a win and -1 a loss; a gift of 0 leaves the gift out of the reply.
  static game::m_fragments_create fightReply(int rank, int gift, bool exist = true) {
    game::m_fragments_create r;
    *r.mutable_battle() = fight_test::duelOfTwo().battle(rank);
    if (gift) {
      r.mutable_gift()->set_gift_type(gift);
      r.mutable_gift()->set_id("won");
      r.mutable_gift()->set_num(1);
    }
    // Set only for a fragment that is already gone; otherwise the field stays unset.
    if (!exist) r.set_exist(false);
    return r;
  }
  // From the fragment screen to the robbery screen for skill 1025 (three of its four fragments held).
  sc_fight_pskill* openRobbery(sc_experience* screen, int rivals = 3) {
    part_skill_item_layer* cell = cellOf(screen, 1025);
    // A fatal ASSERT needs a function that returns void, so this helper expects and returns null;
    // the callers check the pointer. It is also null when the running scene is not the robbery
    // screen.
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    EXPECT_TRUE(driver.tap(cell->getActionButton()));
    // Only the missing fragment is asked for, so the group must be held without 9004 when this is
    // called.
    EXPECT_NE(lastBody("/fragments/list", kHttpGet).find("9004"), std::string::npos);
    EXPECT_TRUE(answer("/fragments/list", kHttpGet, 1401, opponents(rivals)));
    settle();
    return dynamic_cast<sc_fight_pskill*>(harness.runningScene());
  }
  // A fight reply: the robbery screen pops, the battle plays to its end, its result panel is closed.
  void fightBack(const game::m_fragments_create& reply) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(answer("/fragments", kHttpPost, 1402, reply));
    settle();
    ASSERT_NE(dynamic_cast<FightScene*>(harness.runningScene()), nullptr);
    ASSERT_TRUE(battleEnds());
    ASSERT_TRUE(driver.tap("bt_close"));
    settle();
  }
};

TEST_F(FragmentsTest, ACompleteGroupIsCompoundedAndTheListRebuilt) {
  // Two of the four fragments for skill 1025 and all three for skill 1052, so one group has a gap
  // and the other is complete.
  hold({9001, 9002, 9005, 9006, 9007});
  sc_experience* screen = enterFragments();
  ASSERT_EQ(screen->getCells().size(), 2u);
  part_skill_item_layer* complete = cellOf(screen, 1052);
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(complete->GetUIWidget("own_ps_num"))->getStringValue(), "3");
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(complete->GetUIWidget("need_ps_num"))->getStringValue(), "3");
  ASSERT_TRUE(driver.tap(complete->getActionButton()));
  EXPECT_NE(lastBody("/skills").find("skill_type=1052"), std::string::npos);
  EXPECT_EQ(sentTo("/fragments/list", kHttpGet), 0);

  game::m_skills_create made;
  game::Gift* g = made.add_gifts();
  g->set_gift_type(1052);
  g->set_id("s9");
  g->set_num(1);
  ASSERT_TRUE(answer("/skills", kHttpPost, 402, made));
  EXPECT_NE(onScene("ResultLayer"), nullptr);
  // The screen does not rely on its own count after compounding: it asks the server for the list
  // again.
  EXPECT_EQ(sentTo("/fragments", kHttpGet), 1);
  // The server's list no longer holds the spent fragments: one group left.
  game::m_fragments_index left;
  for (int f : {9001, 9002}) {
    game::Fragment* fr = left.add_fragments();
    fr->set_id("f" + std::to_string(f));
    fr->set_frag_type(f);
    fr->set_num(1);
  }
  ASSERT_TRUE(answer("/fragments", kHttpGet, 801, left));
  // The cells are rebuilt from the reply, so the cell pointer taken before it is not used any
  // more.
  ASSERT_EQ(screen->getCells().size(), 1u);
  EXPECT_EQ(cellOf(screen, 1052), nullptr);
}

TEST_F(FragmentsTest, TheRobberyScreenShowsItsOpponentsAndAsksForOthers) {
  hold({9001, 9002, 9003});
  sc_experience* screen = enterFragments();
  sc_fight_pskill* robbery = openRobbery(screen, 2);
  ASSERT_NE(robbery, nullptr);
  EXPECT_EQ(robbery->getNeeded(), std::vector<int>{9004});
  EXPECT_EQ(labelText("player_name_0"), "rival 0");
  EXPECT_EQ(labelText("pskill_name"), "Flame page 4");
  LayerBase* l = robbery->getLayout();
  // Two heroes: the third head and frame are hidden; a hero of star 3 is framed by S_wk8.
  EXPECT_TRUE(l->GetUIWidget("avatar_01")->isVisible());
  // The digits are the opponent and then the hero: 02 is the third hero of opponent 0, and 10
  // below is the first of opponent 1.
  EXPECT_FALSE(l->GetUIWidget("avatar_02")->isVisible());
  EXPECT_FALSE(l->GetUIWidget("hero_frame_02")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(l->GetUIWidget("hero_frame_10"))->getTextureFile(), "S_wk8.png");
  EXPECT_FALSE(l->GetUIWidget("fight_2_btn")->isVisible());  // no third opponent

  ASSERT_TRUE(driver.tap("fight_1_btn"));
  EXPECT_NE(lastBody("/fragments").find("type=1"), std::string::npos);
  // The opponent's index is sent as the type and also kept as the fight id, while the name is kept
  // for the result panel.
  EXPECT_EQ(DataContainer::getInstance()->getFightId(), 1);
  EXPECT_EQ(sc_experience::getDuoBaoName(), "rival 1");
  LoadingLayer::close();
  ASSERT_TRUE(driver.tap("changing_btn"));
  ASSERT_TRUE(answer("/fragments/list", kHttpGet, 1401, opponents(3)));
  // A new list of opponents makes the earlier choice void, so the stored name is emptied.
  EXPECT_EQ(sc_experience::getDuoBaoName(), "");
  EXPECT_TRUE(l->GetUIWidget("fight_2_btn")->isVisible());

  // Without combat points a fight asks for the refill instead.
  rec->setPowerNUm(0);
  // A fight was already sent above, so the count is taken here and must not grow.
  const int fights = sentTo("/fragments", kHttpPost);
  ASSERT_TRUE(driver.tap("fight_2_btn"));
  EXPECT_EQ(sentTo("/fragments", kHttpPost), fights);
  EXPECT_EQ(sentTo("/combats/need", kHttpGet), 1);

  ASSERT_TRUE(driver.tap("back_btn"));
  settle();
  EXPECT_EQ(harness.runningScene(), screen);
  // Back on the fragment screen its keys are heard again: the next list opens a new robbery screen.
  LoadingLayer::close();
  EXPECT_NE(openRobbery(screen), nullptr);
}

TEST_F(FragmentsTest, ARobberyWonTakesTheFragmentAndItsPanelShares) {
  hold({9001, 9002, 9003});
  sc_experience* screen = enterFragments();
  ASSERT_NE(openRobbery(screen), nullptr);
  ASSERT_TRUE(driver.tap("fight_2_btn"));
  EXPECT_NE(lastBody("/fragments").find("type=2"), std::string::npos);
  fightBack(fightReply(1, 9004));
  EXPECT_EQ(harness.runningScene(), screen);

  LayerBase* success = screen->getSuccessPanel();
  ASSERT_TRUE(success->isVisible());
  EXPECT_FALSE(screen->getFailurePanel()->isVisible());
  EXPECT_EQ(labelText("pskill_name"), "Flame page 4");
  // The three fragments held plus the one just won.
  EXPECT_EQ(labelText("pskill_own"), "Owned 4");
  EXPECT_EQ(labelText("info"), "Flame page 4 (Flame page 4) for " + Skill(1025).GetName() + ", 4 needed");
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(cellOf(screen, 1025)->GetUIWidget("own_ps_num"))->getStringValue(),
            "4");
  EXPECT_EQ(sc_experience::getDuoBaoName(), "rival 2");
  // The list is blocked until the panel goes.
  EXPECT_TRUE(screen->isResultPending());
  // The tap itself must fail, since the list takes no touches while the result is pending.
  EXPECT_FALSE(driver.tap(cellOf(screen, 1025)->getActionButton()));
  // Sharing also closes the panel, which releases the list and clears both the rival's name and
  // the won fragment's.
  ASSERT_TRUE(driver.tap("share_btn"));
  EXPECT_FALSE(success->isVisible());
  EXPECT_FALSE(screen->isResultPending());
  EXPECT_EQ(sc_experience::getDuoBaoName(), "");
  EXPECT_EQ(screen->getWonName(), "");
  // Now complete, the group compounds.
  ASSERT_TRUE(driver.tap(cellOf(screen, 1025)->getActionButton()));
  EXPECT_NE(lastBody("/skills").find("skill_type=1025"), std::string::npos);
}

TEST_F(FragmentsTest, ARobberyLostShowsTheFailurePanelAndFightsAgain) {
  hold({9001, 9002, 9003});
  sc_experience* screen = enterFragments();
  ASSERT_NE(openRobbery(screen), nullptr);
  ASSERT_TRUE(driver.tap("fight_0_btn"));
  fightBack(fightReply(-1, 0));
  LayerBase* failure = screen->getFailurePanel();
  ASSERT_TRUE(failure->isVisible());
  EXPECT_EQ(labelText("info_text_area"), "Lost");

  // Fighting again sends the same opponent; a win without a fragment, and a fragment already gone.
  struct Case {
    // Both replies are wins without a gift; only the unset or false exist field decides which text
    // is shown.
    game::m_fragments_create reply;
    const char* shown;
  } cases[] = {{fightReply(1, 0), "Won, nothing taken"}, {fightReply(1, 0, false), "Already gone"}};
  for (const Case& c : cases) {
    const int fights = sentTo("/fragments", kHttpPost);
    ASSERT_TRUE(driver.tap("re_fight_btn"));
    EXPECT_EQ(sentTo("/fragments", kHttpPost), fights + 1);
    EXPECT_NE(lastBody("/fragments").find("type=0"), std::string::npos);
    // The panel goes at the tap, before any answer, so its being visible after the fight belongs
    // to the new result.
    EXPECT_FALSE(failure->isVisible());
    fightBack(c.reply);
    EXPECT_EQ(harness.runningScene(), screen);
    ASSERT_TRUE(failure->isVisible());
    EXPECT_EQ(labelText("info_text_area"), c.shown);
  }
  ASSERT_TRUE(driver.tap(failure->GetUIWidget("close_btn")));
  EXPECT_FALSE(failure->isVisible());
  EXPECT_FALSE(screen->isResultPending());
}

}  // namespace
