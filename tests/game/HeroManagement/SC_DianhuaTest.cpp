/*
 * Walks through the re-roll of a hero: choosing a mode, confirming, the server's answer, and
 * keeping or dropping the result. push() opens the screen for a hero, reroll() taps through to the
 * request, and answerReroll() plays the server and brings up the result screen. The answer carries
 * changes, not new values, and they reach the hero only after a second request to keep them has
 * been answered. The charms and gold, in contrast, are already spent when the result is shown.
 */
#include "game/Scene/SC_Dianhua.h"

#include "HeroManagementFixture.h"
#include "game/Common/Alert.h"
#include "game/Scene/SC_DianhuaResult.h"

namespace {

using heromgmt_test::HeroManagementFixture;

class SC_DianhuaTest : public HeroManagementFixture {
 protected:
  SC_Dianhua* push(Hero* hero) {
    SC_Dianhua* screen = SC_Dianhua::create();
    // The hero is set before the screen is pushed, so it is there when the screen first shows its
    // values.
    screen->setHero(hero);
    mgr->PushState(screen);
    settle();
    return screen;
  }
  // Taps a mode and confirms; true when the re-roll request went out.
  bool reroll(const char* modeButton, const std::string& uid) {
    // Compares with the count before the taps, so the answer is right even when the same hero was
    // re-rolled earlier in the test.
    const int before = sentTo("/cards/" + uid);
    EXPECT_TRUE(driver.tap(modeButton));
    EXPECT_TRUE(driver.tap("btn_ok"));
    return sentTo("/cards/" + uid) > before;
  }
  bool answerReroll(const std::string& uid, int blood, int attack, int defense, int force) {
    game::m_cards_update reply;
    reply.set_blood(blood);
    reply.set_attack(attack);
    reply.set_defense(defense);
    reply.set_force(force);
    // Gives back whether the answer was accepted; settle() lets the screen change finish before
    // the caller looks at it.
    const bool ok = answer("/cards/" + uid, 502, reply);
    settle();
    return ok;
  }
};

TEST_F(SC_DianhuaTest, EachModeSendsItsRequestAndSpendsItsCharmsAndGold) {
  Hero* hero = reserve(28, 1, "r28");
  // A single re-roll costs 5 charms and the larger one 50; the gold modes take 1 or 10 gold on
  // top. So 6 charms and 1 gold leave 1 and 0, and the plain mode leaves its 3 gold untouched.
  struct Case {
    const char* button;
    int charms, gold;
    std::string form;
    int charmsAfter, goldAfter;
  } cases[] = {
      {"btn_dianhua", 5, 0, "_method=put&type=0", 0, 0},
      {"btn_dianhuas", 50, 3, "_method=put&type=1", 0, 3},
      {"btn_jing_dianhua", 6, 1, "_method=put&type=0&use_gold=1", 1, 0},
      {"btn_jing_dianhuas", 60, 10, "_method=put&type=1&use_gold=1", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The stack left by the previous case is removed so that this case starts with exactly its own
    // number.
    if (Consumable* held = rec->getConsumableByType(6072)) rec->removeConsumable(held);
    charms(c.charms);
    rec->setGoldNum(c.gold);
    SC_Dianhua* screen = push(hero);
    EXPECT_EQ(shown("txt_dianhuafu"), "Charms: " + std::to_string(c.charms));
    ASSERT_TRUE(reroll(c.button, "r28"));
    EXPECT_EQ(lastForm("/cards/r28"), c.form);
    EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find(c.button))->getNormalTexture(), "Gy60.png");
    ASSERT_TRUE(answerReroll("r28", 1, 2, 3, 4));
    // The price is paid before the player has chosen to keep or drop, and dropping below does not
    // bring it back.
    EXPECT_EQ(charmsHeld(), c.charmsAfter);
    EXPECT_EQ(rec->getGoldNum(), c.goldAfter);
    ASSERT_NE(dynamic_cast<SC_DianhuaResult*>(harness.runningScene()), nullptr);
    EXPECT_EQ(shown("txt_paiyangdan_v"), std::to_string(c.charmsAfter));
    ASSERT_TRUE(driver.tap("btn_cancel"));  // drop
    settle();
    ASSERT_EQ(harness.runningScene(), screen);
    EXPECT_EQ(shown("txt_dianhuafu"), "Charms: " + std::to_string(c.charmsAfter));
    ASSERT_TRUE(driver.tap("btn_exit"));
    settle();
  }
}

TEST_F(SC_DianhuaTest, TooFewCharmsOrTooLittleGoldSendNothing) {
  Hero* hero = reserve(28, 1, "r28");
  enum Outcome { kCharmMessage, kRecharge };
  struct Case {
    const char* button;
    int charms, gold;
    Outcome outcome;
  } cases[] = {
      {"btn_dianhua", 4, 0, kCharmMessage},
      {"btn_dianhuas", 49, 100, kCharmMessage},
      {"btn_jing_dianhua", 0, 5, kCharmMessage},  // no stack at all
      {"btn_jing_dianhua", 5, 0, kRecharge},
      {"btn_jing_dianhuas", 50, 9, kRecharge},  // the gold test comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.charms) + " " + std::to_string(c.gold));
    if (Consumable* held = rec->getConsumableByType(6072)) rec->removeConsumable(held);
    // With 0 no stack is created at all, which is a different state from an empty stack.
    if (c.charms > 0) charms(c.charms);
    rec->setGoldNum(c.gold);
    // Clears an alert left from before, so that isShowing() speaks for this case alone.
    kiro::Alert::setAlertLayer(nullptr);
    push(hero);
    // Both taps go through, but no request may leave and no busy overlay may stay behind.
    EXPECT_FALSE(reroll(c.button, "r28"));
    EXPECT_FALSE(LoadingLayer::isShowing());
    if (c.outcome == kCharmMessage) {
      ASSERT_NE(MessageLayer::peekInstance(), nullptr);
      EXPECT_EQ(MessageLayer::peekInstance()->getMessageLabel()->getStringValue(), "Too few charms");
      ASSERT_TRUE(driver.tap("btn_confirm"));
    } else {
      EXPECT_TRUE(kiro::Alert::isShowing());
      EXPECT_EQ(MessageLayer::peekInstance(), nullptr);
    }
    // A refused re-roll costs nothing.
    EXPECT_EQ(charmsHeld(), c.charms);
    mgr->PopState(true);  // the next case starts on a fresh screen
    settle();
    EXPECT_FALSE(kiro::Alert::isShowing());
  }
}

TEST_F(SC_DianhuaTest, TheResultShowsEachChangeAgainstTheCurrentValue) {
  Hero* hero = reserve(28, 1, "r28");
  charms(5);
  push(hero);
  ASSERT_TRUE(reroll("btn_dianhua", "r28"));
  // The order is life, attack, defence, force. It covers a rise, no change and a fall in one
  // answer.
  ASSERT_TRUE(answerReroll("r28", 7, 0, -3, 2));
  ASSERT_NE(dynamic_cast<SC_DianhuaResult*>(harness.runningScene()), nullptr);
  struct Row {
    const char* left;
    const char* right;
    const char* add;
    int now, change;
  } rows[] = {{"txt_hp_left", "txt_hp_right", "txt_hp_add", 1500, 7},
              {"txt_attack_left", "txt_attack_right", "txt_attack_add", 240, 0},
              {"txt_def_left", "txt_def_right", "txt_def_add", 120, -3},
              {"txt_force_left", "txt_force_right", "txt_force_add", 200, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.left);
    EXPECT_EQ(shown(r.left), std::to_string(r.now));
    // The right column is the current value plus the change, such as 1500 + 7 = 1507 or 120 - 3 =
    // 117.
    EXPECT_EQ(shown(r.right), std::to_string(r.now + r.change));
    auto* add = dynamic_cast<engine::LabelWidget*>(driver.find(r.add));
    // A change of 0 hides its label, so no "+0" appears.
    EXPECT_EQ(add->isVisible(), r.change != 0);
    if (r.change > 0) {
      EXPECT_EQ(add->getStringValue(), "+" + std::to_string(r.change));
      EXPECT_EQ(add->getColor(), engine::Color3B(154, 205, 50));
    } else if (r.change < 0) {
      // A fall brings its own minus sign from the number; only a rise gets a sign put in front.
      EXPECT_EQ(add->getStringValue(), std::to_string(r.change));
      EXPECT_EQ(add->getColor(), engine::Color3B(255, 0, 0));
    }
  }
}

TEST_F(SC_DianhuaTest, KeepingRaisesTheHeroAndTheReRollScreenShowsIt) {
  Hero* hero = reserve(28, 1, "r28");
  hero->SetPotential(100);
  // Enough for two re-rolls at 5 each: 5 must be left after the first, and the second uses them
  // up.
  charms(10);
  SC_Dianhua* screen = push(hero);
  EXPECT_EQ(shown("txt_hp"), "1500");
  EXPECT_EQ(shown("txt_qianli"), "Potential 100");
  ASSERT_TRUE(reroll("btn_dianhua", "r28"));
  ASSERT_TRUE(answerReroll("r28", 7, 1, -3, 2));
  ASSERT_TRUE(driver.tap("btn_ok"));  // keep
  EXPECT_TRUE(LoadingLayer::isShowing());
  EXPECT_EQ(sentTo("/cards/r28/apply_change"), 1);
  EXPECT_EQ(hero->getHpAdd(), 0);  // nothing before the answer
  game::m_cards_apply_change ok;
  ok.set_ok(1);
  // Only this answer applies the changes; until then the busy overlay stays and the hero is as
  // before.
  ASSERT_TRUE(answer("/cards/r28/apply_change", 504, ok));
  settle();
  EXPECT_FALSE(LoadingLayer::isShowing());
  ASSERT_EQ(harness.runningScene(), screen);
  EXPECT_EQ(hero->GetBaseLife(), 1507);
  EXPECT_EQ(hero->GetBaseAttack(), 241);
  EXPECT_EQ(hero->GetBaseDefence(), 117);
  EXPECT_EQ(hero->GetBasePower(), 202);
  // The hero keeps the sum of its re-roll changes apart from its base values, and both have to
  // move together.
  EXPECT_EQ(hero->getHpAdd(), 7);
  EXPECT_EQ(hero->getAttAdd(), 1);
  EXPECT_EQ(hero->getDefAdd(), -3);
  EXPECT_EQ(hero->getQiAdd(), 2);
  EXPECT_EQ(shown("txt_hp"), "1507");
  EXPECT_EQ(shown("txt_def"), "117");
  // The potential falls by the sum of all four changes, 7 + 1 - 3 + 2 = 7, so a loss in one value
  // gives some of it back: 100 - 7 = 93.
  EXPECT_EQ(shown("txt_qianli"), "Potential 93");
  EXPECT_EQ(charmsHeld(), 5);

  // A second re-roll dropped leaves the hero as it is.
  ASSERT_TRUE(reroll("btn_dianhua", "r28"));
  ASSERT_TRUE(answerReroll("r28", 5, 5, 5, 5));
  ASSERT_TRUE(driver.tap("btn_cancel"));
  settle();
  ASSERT_EQ(harness.runningScene(), screen);
  // Still the values of the first re-roll: the four fives were never applied.
  EXPECT_EQ(hero->GetBaseLife(), 1507);
  EXPECT_EQ(hero->getHpAdd(), 7);
  EXPECT_EQ(shown("txt_hp"), "1507");
}

}  // namespace
