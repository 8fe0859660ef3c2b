/*
 * Plays the crusade from its count-down to the fallen boss against the fake server. A test enters
 * the fragment screen, answers the state (1501) and often the last ranking (1503), then taps an
 * attack and answers it (1502). That reply updates the totals and the player's silver, opens the
 * result panel and starts a battle scene. The result and ranking panels are children of the
 * fragment screen and lie under the battle, so they are looked up there and closed once it has
 * ended. The first test checks the battle report by itself, without any screen.
 */
#include "core/Record/Hero.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LoadingLayer.h"
#include "game/Layer/CheckOtherHero.h"
#include "game/Layer/FightResult.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/FightScene.h"
#include "tests/game/Events/CrusadeFixture.h"

namespace {

using events_test::CrusadeFixture;

class CrusadeTest : public CrusadeFixture {
 protected:
  // A layer on the fragment screen (the battle may be over it).
  template <class T>
  T* onScene() const {
    // Searches the direct children of the fragment screen instead of the running scene, which may
    // be the battle. The first child of the wanted type is returned, or null when the screen or
    // the panel is missing.
    engine::Scene* scene = sc_experience::peekInstance();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
  }
  void dismissAlert() {
    if (engine::Node* layer = kiro::Alert::getAlertLayer()) {
      // The list is copied first, since closing an alert can change the layer's children during
      // the loop.
      const auto children = layer->getChildren();
      for (engine::Node* child : children)
        if (auto* alert = dynamic_cast<kiro::Alert*>(child)) alert->closeAlert();
    }
    harness.runFrames(2);
  }
};

TEST_F(CrusadeTest, TheBuiltReportSetsTheLineUpAgainstTheBossAndClosesWithItsBlow) {
  lineUp(5, 20);
  game::BattleRound round;
  game::BattleEvent* e = round.add_events();
  e->set_position(2);
  e->set_skill_type(1001);
  game::BattleFight* f = e->add_fights();
  f->set_position(1);
  f->set_damage(345);
  // This 7 must not reach the report: the boss's fights are given the full 100000000 instead.
  f->set_blood(7);
  // With 0 the report carries the player's own renown, while the 42 passed below is taken as it
  // is.
  const game::BattleReport report = ZhengTaoLayer::buildReport(round, 0);

  EXPECT_EQ(report.attack().name(), rec->getName());
  EXPECT_EQ(report.attack().renown(), rec->getRenown());
  EXPECT_EQ(ZhengTaoLayer::buildReport(round, 42).attack().renown(), 42);
  ASSERT_EQ(report.attack().soldiers_size(), 5);
  ASSERT_EQ(report.defense().soldiers_size(), 5);
  EXPECT_EQ(report.defense().name(), "Iron Monk");
  for (int i = 0; i < 5; ++i) {
    // Both sides share one numbering: the attackers stand at 0, 2, 4, 6 and 8, the defenders at 1,
    // 3, 5, 7 and 9. Position 1 is therefore the boss, the only defender of card type 224.
    EXPECT_EQ(report.attack().soldiers(i).position(), 2 * i);
    EXPECT_EQ(report.defense().soldiers(i).position(), 2 * i + 1);
    EXPECT_EQ(report.defense().soldiers(i).card_type(), i == 0 ? 224 : 8059);
    EXPECT_EQ(report.defense().soldiers(i).blood(), 100000000);
  }
  ASSERT_EQ(report.rounds_size(), 1);
  const game::BattleRound& played = report.rounds(0);
  // One event was sent and two are played: the closing blow is appended after the server's own
  // events.
  ASSERT_EQ(played.events_size(), 2);
  EXPECT_EQ(played.events(0).skill_type(), 1001);
  EXPECT_EQ(played.events(0).fights(0).damage(), 345);
  EXPECT_EQ(played.events(0).fights(0).blood(), 100000000);  // the boss never shows a life
  const game::BattleEvent& closing = played.events(1);
  EXPECT_EQ(closing.position(), 1);
  EXPECT_EQ(closing.skill_type(), 1026);
  ASSERT_EQ(closing.fights_size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(closing.fights(i).position(), 2 * i);
    EXPECT_EQ(closing.fights(i).damage(), 999999);
    // The blow carries damage only. An unset blood differs from a blood of 0, so the field's
    // presence is checked, not its value.
    EXPECT_FALSE(closing.fights(i).has_blood());
  }
  // A round with no events still ends on the boss's blow.
  const game::BattleReport empty = ZhengTaoLayer::buildReport(game::BattleRound(), 0);
  ASSERT_EQ(empty.rounds(0).events_size(), 1);
  EXPECT_EQ(empty.rounds(0).events(0).skill_type(), 1026);
}

TEST_F(CrusadeTest, TheCountDownOpensTheCrusadeAndAnAttackIsPlayedThenWaited) {
  lineUp(2, 20);
  sc_experience* screen = enterFragments();
  ZhengTaoLayer* crusade = ZhengTaoLayer::peekInstance();
  ASSERT_NE(crusade, nullptr);
  ASSERT_TRUE(answer("/crusades", kHttpGet, 1501, crusadeState(true, 1, 0)));
  EXPECT_EQ(labelText("txt_time"), "00:00:01");
  EXPECT_FALSE(driver.find("btn_start")->isTouchEnabled());
  EXPECT_FALSE(driver.find("btn_rank")->isTouchEnabled());  // until a ranking arrived
  // Turning the page already runs 30 frames, so the 31 that follow make 61: the 60 of the last
  // second and the one that opens the crusade.
  showCrusadePage(screen);
  harness.runFrames(31);  // the second's last frame, and the one that opens
  EXPECT_FALSE(crusade->isFinished());
  EXPECT_EQ(labelText("txt_time"), "00:00:00");
  ASSERT_NE(crusade->getStartAnimation(), nullptr);
  EXPECT_TRUE(crusade->getStartAnimation()->isVisible());

  ASSERT_TRUE(driver.tap("btn_start"));
  EXPECT_EQ(attacksOfType(0), 1);
  // The boss is left at 70, so the crusade goes on; twelve users fill the ranking of the waiting
  // panel.
  ASSERT_TRUE(answer("/crusades", kHttpPost, 1502, attackReply(70, 1234, 12)));
  EXPECT_EQ(crusade->getTotalDamage(), 1234);
  EXPECT_EQ(crusade->getAttacks(), 1);
  EXPECT_EQ(crusade->getWait(), 60);
  EXPECT_EQ(rec->getCoinNum(), 1000 + 61);  // the silver won
  ZhengTaoOverLayer* over = ZhengTaoOverLayer::peekInstance();
  ASSERT_NE(over, nullptr);
  EXPECT_FLOAT_EQ(over->getRankHeight(), 360);  // twelve rows of 30
  auto* ranking = dynamic_cast<engine::ScrollView*>(over->getWidgetByName("lst_rank"));
  ASSERT_NE(ranking, nullptr);
  // Rows are placed from the top down with y counted from the bottom: the first of twelve is at
  // 360 - 30 = 330, the last at 0.
  EXPECT_FLOAT_EQ(engine::Widget::findWidget(ranking, "damage_0")->getPositionY(), 330);
  EXPECT_FLOAT_EQ(engine::Widget::findWidget(ranking, "damage_11")->getPositionY(), 0);
  // The result panel is put on the fragment screen as soon as the reply arrives, before the battle
  // covers it. The same pointer is read again after the battle.
  auto* result = onScene<FinalFightLayer>();
  ASSERT_NE(result, nullptr);

  // The attack plays in the battle scene, graded as a loss, and comes back to the waiting panel.
  settle();
  auto* battle = dynamic_cast<FightScene*>(harness.runningScene());
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(battleEnds());
  EXPECT_EQ(harness.runningScene(), screen);
  // Reads through the panel itself, so that a widget of the same name in another layer cannot be
  // picked up.
  auto resultText = [result](const char* name) {
    return dynamic_cast<engine::LabelWidget*>(result->getWidgetByName(name))->getStringValue();
  };
  EXPECT_EQ(resultText("txt_damage"), "Damage 1234");
  EXPECT_EQ(resultText("txt_name"), "Silver");
  EXPECT_EQ(resultText("txt_num"), "x61");
  ASSERT_TRUE(driver.tap("btn_ok"));
  EXPECT_EQ(onScene<FinalFightLayer>(), nullptr);

  // Waiting: the panel counts down, the paid attacks show; at 0 the attack is free again.
  EXPECT_FALSE(over->isReviveFree());
  EXPECT_TRUE(driver.find("btn_rebirth")->isVisible());
  // 61 seconds of 60 frames, one second more than the wait of 60.
  harness.runFrames(60 * 61);
  EXPECT_EQ(crusade->getWait(), 0);
  // The crusade's page has a txt_time of its own, so this one is taken from the waiting panel.
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(over->getWidgetByName("txt_time"))->getStringValue(), "0");
  EXPECT_TRUE(over->isReviveFree());
  EXPECT_FALSE(driver.find("btn_rebirth")->isVisible());
  const int gold = rec->getGoldNum();
  // Once the wait is over this button sends type 0, as the start button does; during the wait it
  // sends the paid type 1.
  ASSERT_TRUE(driver.tap("btn_revive"));
  EXPECT_EQ(attacksOfType(0), 2);
  EXPECT_EQ(rec->getGoldNum(), gold);  // free
}

TEST_F(CrusadeTest, PaidAttacksSpendTheirGoldOrOpenTheRechargeAlert) {
  lineUp(1, 20);
  enterFragments();
  ZhengTaoLayer* crusade = openCrusade(sc_experience::peekInstance(), 40);
  ASSERT_NE(crusade, nullptr);
  // A wait left: the start button shows the waiting panel, nothing is sent.
  ASSERT_TRUE(driver.tap("btn_start"));
  EXPECT_EQ(attacksOfType(0), 0);
  ASSERT_NE(ZhengTaoOverLayer::peekInstance(), nullptr);
  settle();
  ZhengTaoOverLayer* over = ZhengTaoOverLayer::peekInstance();
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(over->getWidgetByName("txt_time"))->getStringValue(), "40");

  // Reviving costs 2 gold and is sent as type 1, rebirth costs 20 and is sent as type 2. Each is
  // tried one gold short and then with the exact price. An unchanged goldAfter marks a refusal,
  // which must raise the alert and send nothing.
  struct Case {
    const char* button;
    int gold;
    int type;
    int goldAfter;
  } cases[] = {{"btn_revive", 1, 1, 1}, {"btn_rebirth", 19, 2, 19}, {"btn_revive", 2, 1, 0}, {"btn_rebirth", 20, 2, 0}};
  // Indexed by attack type. The counts of attacksOfType are cumulative, so a refusal is checked
  // against what was sent before it: the first case expects 0 of type 1, the third expects 1.
  int sent[3] = {0, 0, 0};
  for (const Case& c : cases) {
    rec->setGoldNum(c.gold);
    ASSERT_TRUE(driver.tap(c.button)) << c.button;
    const bool pays = c.goldAfter != c.gold;
    if (pays) ++sent[c.type];
    EXPECT_EQ(attacksOfType(c.type), sent[c.type]) << c.button << " with " << c.gold;
    EXPECT_EQ(rec->getGoldNum(), c.goldAfter);
    EXPECT_EQ(kiro::Alert::isShowing(), !pays) << c.button << " with " << c.gold;
    dismissAlert();
    // The paid attacks are never answered here, so the loading layer is closed by hand before the
    // next button is tapped.
    LoadingLayer::close();
    settle();
  }
  ASSERT_TRUE(driver.tap("btn_back"));
  EXPECT_EQ(ZhengTaoOverLayer::peekInstance(), nullptr);
}

TEST_F(CrusadeTest, TheBlowThatFellsTheBossShowsTheFinalRankingAndEndsTheCrusade) {
  lineUp(1, 20);
  enterFragments();
  ZhengTaoLayer* crusade = openCrusade(sc_experience::peekInstance());
  ASSERT_TRUE(driver.tap("btn_start"));
  game::m_crusades_create felled = attackReply(0, 50, 2);
  felled.set_last(true);
  game::CrusadeTop* top = felled.mutable_top();
  top->set_level(3);
  top->set_seconds(1200);
  addUser(top->mutable_users(), "u0", 900);
  addUser(top->mutable_users(), "", 400);  // a player gone since: no line-up to look at
  // The last blow is kept apart from the users and takes the first row, so two users make three
  // rows.
  game::CrusadeUser* last = top->mutable_last_user();
  last->set_id("me");
  last->set_name("Hero");
  last->set_level(20);
  last->set_damage(50);
  felled.set_total_seconds(600);
  felled.set_total_count(4);
  felled.set_total_damage(3050);
  felled.set_rank(2);
  game::Gift* silver = felled.add_total_gifts();
  silver->set_gift_type(21001);
  silver->set_num(150);
  // Entering the screen has already asked for a ranking, so the request caused by the boss's fall
  // is checked as one more than this count.
  const int rankingsAsked = sentTo("/crusades/top", kHttpGet);
  ASSERT_TRUE(answer("/crusades", kHttpPost, 1502, felled));

  EXPECT_TRUE(crusade->isFinished());
  EXPECT_EQ(ZhengTaoOverLayer::peekInstance(), nullptr);
  EXPECT_EQ(sentTo("/crusades/top", kHttpGet), rankingsAsked + 1);
  auto* ranking = onScene<ZhengTaoRankLayer>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_FLOAT_EQ(ranking->getListHeight(), 676);
  auto* list = dynamic_cast<engine::ScrollView*>(ranking->getWidgetByName("lst_rank"));
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getSize().height, 845);
  // Rows are 169 apart, starting below the top of the 845 high container: 845 - 169 = 676, then
  // 507 and 338.
  const float rows[] = {676, 507, 338};
  for (int k = 0; k < 3; ++k)
    EXPECT_FLOAT_EQ(engine::Widget::findWidget(list, "rank_" + std::to_string(k))->getPositionY(), rows[k]) << k;
  // After the last blow the ranking has its title as an image; opened by its button it shows the
  // text title instead.
  EXPECT_FALSE(ranking->getWidgetByName("txt_title")->isVisible());
  EXPECT_TRUE(ranking->getWidgetByName("img_title")->isVisible());
  auto* tip = dynamic_cast<engine::LabelWidget*>(ranking->getWidgetByName("txt_tip"));
  // 600 seconds give the 10 minutes. Silver is reported by itself, so the only gift won leaves the
  // items at 0.
  EXPECT_EQ(tip->getStringValue(), "10 min, 4 attacks, 3050 damage, 150 silver, 0 items, rank 2");
  auto* lastRow = dynamic_cast<ZhengTaoRankItem*>(engine::Widget::findWidget(list, "rank_0"));
  ASSERT_NE(lastRow, nullptr);
  EXPECT_EQ(lastRow->getPlayerId(), "me");
  // The row of the last blow has an icon in place of a rank number and shows its damage in red.
  EXPECT_FALSE(engine::Widget::findWidget(lastRow, "txt_rank")->isVisible());
  EXPECT_TRUE(engine::Widget::findWidget(lastRow, "img_icon")->isVisible());
  EXPECT_EQ(engine::Widget::findWidget(lastRow, "txt_damage")->getColor(), engine::Color3B(255, 0, 0));
  // Row 0 is the last blow, so rank_2 is the second user, the one with the empty id.
  EXPECT_FALSE(engine::Widget::findWidget(engine::Widget::findWidget(list, "rank_2"), "btn_team")->isTouchEnabled());

  // The report of the last blow plays; then attacking again is refused on the spot.
  settle();
  ASSERT_TRUE(battleEnds());
  // Both panels have a btn_close, so the first is reached through its own panel; once that is
  // gone, the name alone finds the ranking's.
  ASSERT_TRUE(driver.tap(onScene<FinalFightLayer>()->getWidgetByName("btn_close")));  // the attack's result
  ASSERT_TRUE(driver.tap("btn_close"));  // the ranking
  EXPECT_EQ(onScene<ZhengTaoRankLayer>(), nullptr);
  // More than a second passes, which shows that a tick of the clock does not enable the button
  // again.
  harness.runFrames(61);
  EXPECT_FALSE(driver.find("btn_start")->isTouchEnabled());
}

TEST_F(CrusadeTest, TheLastRankingGivesTheNewsLineAndOpensARivalsLineUp) {
  lineUp(1, 20);
  enterFragments();
  ASSERT_TRUE(answer("/crusades", kHttpGet, 1501, crusadeState(true, 3000, 0)));
  game::m_crusades_top top;
  top.set_level(4);
  // 1500 seconds are the 25 minutes of both the news line and the ranking's tip.
  top.set_seconds(1500);
  for (const char* id : {"a", "", "c", "d"}) addUser(top.mutable_users(), id, 10);
  // The player of the last blow is also the fourth user. The news line names him only as the one
  // who felled the boss, because its list ends with the third row.
  top.mutable_last_user()->set_id("d");
  top.mutable_last_user()->set_name("name d");
  top.mutable_last_user()->set_level(9);
  top.mutable_last_user()->set_damage(10);
  ASSERT_TRUE(answer("/crusades/top", kHttpGet, 1503, top));
  // The first three rows are named but one without an id.
  EXPECT_EQ(labelText("txt_tip"), "Top: name a,name c, fell in 25 min to name d!");
  showCrusadePage(sc_experience::peekInstance());
  ASSERT_TRUE(driver.tap("btn_rank"));
  auto* ranking = onScene<ZhengTaoRankLayer>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_TRUE(ranking->getWidgetByName("txt_title")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(ranking->getWidgetByName("txt_tip"))->getStringValue(),
            "Level 4 fell in 25 min, last blow name d won. next at 20:00");
  EXPECT_FLOAT_EQ(ranking->getListHeight(), 676);  // four rows: 4 x 169
  // Row 0 belongs to the last blow, so rank_1 is user "a" and its button asks for /users/a.
  ASSERT_TRUE(driver.tap(engine::Widget::findWidget(ranking->getWidgetByName("lst_rank"), "rank_1")
                             ->getWidgetByName("btn_team")));
  EXPECT_EQ(sentTo("/users/a", kHttpGet), 1);
  ASSERT_TRUE(answer("/users/a", kHttpGet, 116, rivalLineUp<game::m_users_show>()));
  auto* lineUp = onScene<CheckOtherHero>();
  ASSERT_NE(lineUp, nullptr);
  ASSERT_EQ(lineUp->getHeroes().size(), 1u);
  EXPECT_EQ(lineUp->getHeroes()[0]->GetID(), 28);
  // Removed by hand, so that the tap on btn_close reaches the ranking below.
  lineUp->removeFromParent();
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_EQ(onScene<ZhengTaoRankLayer>(), nullptr);
}

// Before any boss has fallen the last ranking has no level and no last blow: the panel says that none
// has fallen, then when the next crusade opens.
TEST_F(CrusadeTest, TheRankingBeforeAnyBossFellSaysThatNoneHasFallen) {
  lineUp(1, 20);
  enterFragments();
  ASSERT_TRUE(answer("/crusades", kHttpGet, 1501, crusadeState(true, 3000, 0)));
  // The last user is left unset as well: the tip must do without a name and still end with the
  // next opening.
  game::m_crusades_top none;  // what the server sends before the first boss fell
  none.set_level(0);
  none.set_seconds(0);
  ASSERT_TRUE(answer("/crusades/top", kHttpGet, 1503, none));
  showCrusadePage(sc_experience::peekInstance());
  ASSERT_TRUE(driver.tap("btn_rank"));
  auto* ranking = onScene<ZhengTaoRankLayer>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(ranking->getWidgetByName("txt_tip"))->getStringValue(),
            "None fell yet. next at 20:00");
  ASSERT_TRUE(driver.tap("btn_close"));
}

TEST_F(CrusadeTest, TheCrusadePageIsForPlayersAboveLevelEleven) {
  hold({9001, 9005});
  // The two sides of the limit: 11 still has the fragment page alone, 12 gets the crusade as a
  // second one.
  for (int level : {11, 12}) {
    // The level is set before the screen is entered, since the pages are decided on entry.
    rec->setLevel(level);
    sc_experience* screen = enterFragments();
    EXPECT_EQ(screen->getPageCount(), level == 11 ? 1 : 2) << level;
    EXPECT_EQ(screen->getCrusadePage() != nullptr, level == 12);
    EXPECT_EQ(driver.find("page_icon_1") != nullptr, level == 12);
    EXPECT_FLOAT_EQ(driver.find("page_icon_0")->getPositionX(), 70);
    if (level == 12) {
      // Icons stand 130 apart from 70 on, so the second is at 200.
      EXPECT_FLOAT_EQ(driver.find("page_icon_1")->getPositionX(), 200);
    }
    // Leaving for the main scene lets the next round enter the screen afresh with its own level.
    mgr->changeSceneTo(SS_Main, false);
    harness.runFrames(5);
  }
}

}  // namespace
