/*
 * Checks the screen that spends a hero's soul stack to raise its stage. Each test puts a hero and
 * a stack in the record, opens the screen on them, taps a button and, where a request went out,
 * answers it. Hero, stack and labels are compared only after the answer, because the tap alone
 * changes none of them.
 */
#include "game/Scene/SC_Juexing.h"

#include "HeroesFixture.h"
#include "core/Net/DataContainer.h"

namespace {

class SC_JuexingTest : public heroes_test::HeroesFixture {
 protected:
  // Hero and stack are set before the push, and one frame lets the pushed scene become the running
  // one.
  SC_Juexing* open(Hero* hero, Ghost* stack) {
    SC_Juexing* screen = keep(SC_Juexing::create());
    screen->setHero(hero);
    screen->setGhost(stack);
    mgr->PushState(screen);
    harness.runFrames(1);
    return screen;
  }
  bool answerBreak(const std::string& stackId, const std::string& heroId) {
    game::m_card_ghosts_destroy reply;
    reply.set_id(heroId);
    // The level is 5 in every reply, yet the tests expect stage 10 and stage 1, so the new stage
    // does not come from this field.
    reply.set_level(5);
    return answer("/card_ghosts/" + stackId, 503, reply);
  }
};

TEST_F(SC_JuexingTest, SixStarHeroAtStageNineAwakensToTenAndCannotGoFurther) {
  Hero* hero = reserve(300, 20, "h300");
  hero->SetStage(9);
  hero->SetPotential(100);
  Ghost* stack = souls("g300", 300, 215);
  open(hero, stack);
  EXPECT_EQ(label("txt_stage"), "Stage 9");
  EXPECT_EQ(label("txt_juexing"), "Needs 210 souls");
  EXPECT_EQ(label("txt_yuanshen"), "Holds 215 souls");
  EXPECT_FALSE(driver.find("txt_qianli_add")->isVisible());

  ASSERT_TRUE(driver.tap("btn_ok"));
  ASSERT_EQ(sentTo("/card_ghosts/g300"), 1);
  EXPECT_EQ(lastForm("/card_ghosts/g300"), "_method=delete&card_id=h300&type=1");
  ASSERT_TRUE(answerBreak("g300", "h300"));

  EXPECT_EQ(hero->GetStage(), 10);
  EXPECT_EQ(hero->GetPotential(), 100 + 112775);
  // 215 souls held less the 210 needed.
  EXPECT_EQ(stack->getCount(), 5);
  EXPECT_EQ(label("txt_stage"), "Stage 10");
  EXPECT_EQ(label("txt_qianli"), "Potential " + std::to_string(100 + 112775));
  EXPECT_EQ(label("txt_yuanshen"), "Holds 5 souls");
  EXPECT_TRUE(driver.find("txt_qianli_add")->isVisible());
  EXPECT_EQ(label("txt_qianli_add"), "(+112775)");
  // Stage 10 is the top, whatever the stack holds.
  stack->setCount(500);
  open(hero, stack);
  EXPECT_FALSE(driver.tap("btn_ok"));
  EXPECT_EQ(sentTo("/card_ghosts/"), 1);
}

TEST_F(SC_JuexingTest, TooFewSoulsKeepConfirmShutAndTheLastStackIsUsedUp) {
  Hero* hero = reserve(1, 5, "h1");  // 3 stars: stage 0 to 1 takes 15 souls
  Ghost* stack = souls("g1", 1, 14);
  SC_Juexing* screen = open(hero, stack);
  EXPECT_FALSE(driver.tap("btn_ok"));
  EXPECT_EQ(sentTo("/card_ghosts/"), 0);

  stack->setCount(15);
  // Changing the count alone does not reach the screen; setting the stack again makes it judge the
  // button anew.
  screen->setGhost(stack);
  ASSERT_TRUE(driver.tap("btn_ok"));
  ASSERT_TRUE(answerBreak("g1", "h1"));
  EXPECT_EQ(hero->GetStage(), 1);
  EXPECT_EQ(hero->GetPotential(), 25);
  // 15 - 15 leaves nothing, so the stack is dropped from the record and the screen. It is looked
  // up by id, since the old pointer must not be used any more.
  EXPECT_EQ(rec->GetGhostByUniqueId("g1"), nullptr);
  EXPECT_EQ(screen->getGhost(), nullptr);
  EXPECT_EQ(label("txt_yuanshen"), "Holds 0 souls");
  EXPECT_EQ(label("txt_qianli_add"), "(+25)");
  EXPECT_FALSE(driver.tap("btn_ok"));
}

TEST_F(SC_JuexingTest, AReplyForAnotherPlayersHeroChangesNothingButTheBonusLabel) {
  Hero* hero = reserve(1, 5, "h1");
  hero->SetStage(2);
  Ghost* stack = souls("g1", 1, 100);
  open(hero, stack);
  ASSERT_TRUE(driver.tap("btn_ok"));
  ASSERT_TRUE(answerBreak("g1", "not-mine"));
  EXPECT_EQ(hero->GetStage(), 2);
  EXPECT_EQ(stack->getCount(), 100);
  // The bonus follows the hero on screen: +50 from stage 2, against +25 from stage 0.
  EXPECT_EQ(label("txt_qianli_add"), "(+50)");
}

TEST_F(SC_JuexingTest, CancelReturnsToTheSoulsTab) {
  Hero* hero = reserve(1, 5, "h1");
  open(hero, souls("g1", 1, 3));
  // Starts at another value, so the 3 below can only come from cancel.
  DataContainer::getInstance()->setWuJiangType(1);
  ASSERT_TRUE(driver.tap("btn_cancel"));
  harness.runFrames(1);
  EXPECT_EQ(DataContainer::getInstance()->getWuJiangType(), 3);
  EXPECT_EQ(mgr->GetCurrentSceneState(), kRootState);
}

}  // namespace
