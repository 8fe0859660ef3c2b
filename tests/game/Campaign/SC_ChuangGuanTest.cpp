/*
 * Drives the campaign screen through taps and prepared server replies, from the chapter strip and
 * stage map to fights, sweeps, refills, resets, the cool-down and drinks. A test first sets the
 * player record and the task, counter and drink lists, because enter() builds the stage list reply
 * from them. It then opens a stage's dialog, taps a button, checks which request went out and
 * answers it; a reply finds no taker until its request has been sent. Results are read from the
 * screen and from state shared with it: PlayerRecord, DataContainer and the attempt counters
 * behind GuanKaLayer.
 */
#include "game/Scene/SC_ChuangGuan.h"

#include <regex>

#include "CampaignFixture.h"
#include "core/Record/Hero.h"
#include "game/Common/Alert.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/BuyTiZhanlayer.h"
#include "game/Layer/GuanKaLayer.h"
#include "game/Layer/LevelsLayer.h"
#include "game/Layer/StoryLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/FightScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"

namespace {

using campaign_test::CampaignFixture;

class SC_ChuangGuanTest : public CampaignFixture {
 protected:
  // Looks among the running scene's children on each call, so it gives null once the dialog has
  // closed or while another scene, such as the battle, is running. Call it afresh after each step
  // and don't hold on to the pointer.
  GuanKaLayer* dialog() const { return dynamic_cast<GuanKaLayer*>(onScene("GuanKaLayer")); }
  std::string dialogText(const char* name) const {
    auto* label = dialog() ? dynamic_cast<engine::LabelWidget*>(dialog()->getWidgetByName(name)) : nullptr;
    return label ? label->getStringValue() : std::string("<none>");
  }
  // Plays the pushed battle to its end; false when it never pops.
  bool battleEnds() {
    // The running scene is looked up again at each check, because the battle sits on top of the
    // campaign screen and its end shows only as another scene running. The limit makes a stuck
    // battle fail the test instead of hanging it.
    return harness.runUntil([this] { return !dynamic_cast<FightScene*>(harness.runningScene()); }, 60 * 120);
  }
};

// The task type is the last stage cleared, and the map goes one stage beyond it. With 3 cleared,
// stage 4 is the next one. With 4, the last of chapter 0, the next is 102, so chapter 1 opens and
// becomes the one shown.
TEST_F(SC_ChuangGuanTest, ChaptersOpenUpToTheNextStageAndTheMapShowsTheirStages) {
  struct Case {
    int taskType;
    int highest;
    std::vector<int> stagesShown;
  } cases[] = {
      {0, 0, {2}},          // a new player: only the first stage of the first chapter
      {3, 0, {2, 3, 4}},    // two stages cleared: the third is the next one
      {4, 1, {102}},        // the first chapter cleared: the second is open and shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taskType);
    SC_ChuangGuan* screen = enter(c.taskType);
    EXPECT_EQ(screen->getHighestChapter(), c.highest);
    EXPECT_EQ(screen->getShownChapter(), c.highest);
    for (int chapter = 0; chapter < 2; ++chapter) {
      // A closed chapter still has its button; only its touch is off. With task type 3 the button
      // of chapter 0 answers and that of chapter 1 does not.
      engine::Widget* button = driver.find(SC_ChuangGuan::chapterButtonName(chapter));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->isTouchEnabled(), chapter <= c.highest) << chapter;
    }
    for (int stage : c.stagesShown) EXPECT_NE(driver.find(LevelsLayer::stageButtonName(stage)), nullptr) << stage;
    EXPECT_EQ(driver.find(LevelsLayer::stageButtonName(c.stagesShown.back() + 1)), nullptr);
    ASSERT_NE(screen->getLevels()->getMarker(), nullptr);
    EXPECT_EQ(screen->getChapterLabel(c.highest)->getColor(), engine::Color3B(255, 241, 83));
  }
}

TEST_F(SC_ChuangGuanTest, AChapterTapShowsItsStagesWithTheirStars) {
  // Set before enter(), which copies the list into its reply. Stage 2 is left out on purpose, to
  // show what a cleared stage without an entry gets.
  tasks = {{102, 1}};
  SC_ChuangGuan* screen = enter(102);  // stage 102 cleared with one star; 103 is next
  ASSERT_TRUE(driver.tap(SC_ChuangGuan::chapterButtonName(0)));
  EXPECT_EQ(screen->getShownChapter(), 0);
  engine::Widget* stage2 = driver.find(LevelsLayer::stageButtonName(2));
  ASSERT_NE(stage2, nullptr);
  int stars = 0;
  // rfind with position 0 matches only names that begin with img_star, and each match adds one to
  // the sum.
  for (engine::Node* child : stage2->getChildren()) stars += child->getName().rfind("img_star", 0) == 0;
  EXPECT_EQ(stars, 3);  // absent from the task list: three stars
  ASSERT_TRUE(driver.tap(SC_ChuangGuan::chapterButtonName(1)));
  stars = 0;
  for (engine::Node* child : driver.find(LevelsLayer::stageButtonName(102))->getChildren())
    stars += child->getName().rfind("img_star", 0) == 0;
  EXPECT_EQ(stars, 1);
}

// Follows one win through its stages: the reply updates the record at once, the battle plays, the
// result panel shows, and only closing that panel brings the gifts.
TEST_F(SC_ChuangGuanTest, AWonFirstClearStoresTheResultPushesTheBattleAndQueuesTheGifts) {
  SC_ChuangGuan* screen = enter(0);
  ASSERT_TRUE(openStage(2));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText("lb_times"), "0/5");
  ASSERT_TRUE(driver.tap("zhanBtn"));
  EXPECT_EQ(dialog(), nullptr);  // the dialog closes on sending
  EXPECT_EQ(sentTo("/tasks", kHttpPost), 1);
  EXPECT_NE(lastBody("/tasks").find("task_type=2"), std::string::npos);
  EXPECT_TRUE(LoadingLayer::isShowing());

  // The checks up to the settle() below run before the battle scene is up: the cleared stage, the
  // attempt count and the strength (30 to 29) change with the reply, not when the battle ends.
  ASSERT_TRUE(answer("/tasks", kHttpPost, 601, fightReply(3, {{2001, 1}})));
  EXPECT_FALSE(LoadingLayer::isShowing());
  EXPECT_EQ(rec->getTaskType(), 2);
  EXPECT_EQ(GuanKaLayer::getCoutnterNum(2), 1);
  EXPECT_EQ(rec->getFightPowerNum(), 29);
  EXPECT_NE(DataContainer::getInstance()->getBattleReport(), nullptr);
  settle();
  ASSERT_NE(dynamic_cast<FightScene*>(harness.runningScene()), nullptr);

  ASSERT_TRUE(battleEnds());
  EXPECT_EQ(harness.runningScene(), screen);
  // The one request is the one enter() answered. The map gains stage 3 from the record alone,
  // without a new list.
  EXPECT_EQ(sentTo("/tasks", kHttpGet), 1);  // the return from the battle asks for no stage list
  ASSERT_NE(onScene("FightResult"), nullptr);  // the result panel waited underneath
  EXPECT_NE(driver.find(LevelsLayer::stageButtonName(3)), nullptr);  // the map moved on
  ASSERT_TRUE(driver.tap("bt_close"));
  harness.runFrames(2);
  ChuangGuanGift* gifts = nullptr;
  // The popup is found by type among the screen's children. It is kept because the tap below
  // removes it and its parent is asked for afterwards.
  for (engine::Node* child : screen->getChildren())
    if (auto* g = dynamic_cast<ChuangGuanGift*>(child)) gifts = keep(g);
  ASSERT_NE(gifts, nullptr);
  EXPECT_FALSE(gifts->isSweep());
  ASSERT_TRUE(driver.tap("btn_right"));  // the weapon's card, then the walk ends
  harness.runFrames(1);
  EXPECT_EQ(gifts->getParent(), nullptr);

  // The campaign entered again from elsewhere is a new screen: it asks for its stages again and
  // draws them (the fight of the one before does not make it a return).
  mgr->changeSceneToscene(SS_ChuangGuan, SC_ChuangGuan::create(), false);
  settle();
  EXPECT_EQ(sentTo("/tasks", kHttpGet), 2);
  game::m_tasks_index list;
  list.set_seconds(0);
  // The list is empty, so stage 3 can be drawn only because the record still holds 2 as the last
  // stage cleared. The reply goes to the second request, the first being answered already.
  ASSERT_TRUE(answer("/tasks", kHttpGet, 602, list));
  EXPECT_NE(driver.find(LevelsLayer::stageButtonName(3)), nullptr);
}

// Starting from 3 makes stage 4 both the next stage and the last of its chapter, the case that
// queues a story.
TEST_F(SC_ChuangGuanTest, TheChaptersLastStageRunsTheChapterEndStoryAfterTheResultPanel) {
  SC_ChuangGuan* screen = enter(3);
  ASSERT_TRUE(openStage(4));
  ASSERT_TRUE(driver.tap("zhanBtn"));
  ASSERT_TRUE(answer("/tasks", kHttpPost, 601, fightReply(2)));
  // The story is set when the reply arrives, waits through the battle and the result panel, and
  // drops back to 0 once closing the panel has started it.
  EXPECT_EQ(screen->getPendingStory(), 10001);
  settle();
  ASSERT_TRUE(battleEnds());
  ASSERT_NE(driver.find(SC_ChuangGuan::chapterButtonName(1)), nullptr);
  EXPECT_TRUE(driver.find(SC_ChuangGuan::chapterButtonName(1))->isTouchEnabled());  // the strip gained it
  EXPECT_EQ(screen->getShownChapter(), 0);  // the shown chapter stays selected
  ASSERT_TRUE(driver.tap("bt_close"));
  harness.runFrames(2);
  ASSERT_NE(StoryLayer::peekInstance(), nullptr);
  EXPECT_NE(StoryLayer::getInstance()->getParent(), nullptr);
  EXPECT_EQ(screen->getPendingStory(), 0);
}

TEST_F(SC_ChuangGuanTest, AReplayAllowsSkippingAndALossLeavesTheMapAlone) {
  SC_ChuangGuan* screen = enter(3);
  ASSERT_TRUE(openStage(2));
  ASSERT_TRUE(driver.tap("zhanBtn"));
  // A negative rank is a lost fight. The task type stays at 3 and the counter at 0, yet the battle
  // is still pushed and played to its end.
  ASSERT_TRUE(answer("/tasks", kHttpPost, 601, fightReply(-2)));
  EXPECT_EQ(rec->getTaskType(), 3);
  EXPECT_EQ(GuanKaLayer::getCoutnterNum(2), 0);  // a loss counts no attempt locally
  EXPECT_EQ(screen->getPendingStory(), 0);
  settle();
  auto* fight = dynamic_cast<FightScene*>(harness.runningScene());
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(battleEnds());
}

// Every offer gives 10 points for 20 gold. The count is measured against the maximum: 1 of 3 opens
// the refill dialog, 3 of 3 leaves none. An upgrade level of 0 also sets upgrade_max to 0, and
// then the VIP label stays hidden.
game::m_strengths_need refillOffer(int count, int maxCount, int upgradeLevel) {
  game::m_strengths_need offer;
  offer.set_num(10);
  offer.set_need_gold(20);
  offer.set_count(count);
  offer.set_max_count(maxCount);
  offer.set_upgrade_level(upgradeLevel);
  offer.set_upgrade_max(upgradeLevel ? 8 : 0);
  return offer;
}

TEST_F(SC_ChuangGuanTest, ShortStrengthAsksForTheRefillOfferAndTheRefillAddsTenPoints) {
  rec->setFightPowerNum(0);
  rec->setGoldNum(100);
  enter(0);
  ASSERT_TRUE(openStage(2));
  ASSERT_TRUE(driver.tap("zhanBtn"));
  // With no strength the tap sends no fight; it asks for the refill offer instead.
  EXPECT_EQ(sentTo("/tasks", kHttpPost), 0);
  ASSERT_EQ(sentTo("/strengths/need", kHttpGet), 1);
  ASSERT_NE(dialog(), nullptr);  // the stage dialog stays under the refill

  ASSERT_TRUE(answer("/strengths/need", kHttpGet, 1901, refillOffer(1, 3, 0)));
  ASSERT_NE(driver.find("shurBtn"), nullptr);
  EXPECT_FALSE(driver.find("Label_vip")->isVisible());
  ASSERT_TRUE(driver.tap("shurBtn"));
  // sentTo() compares the end of the URL, so the earlier request to /strengths/need is not counted
  // here.
  EXPECT_EQ(sentTo("/strengths", kHttpPost), 1);
  game::m_strengths_create bought;
  bought.set_ok(1);
  ASSERT_TRUE(answer("/strengths", kHttpPost, 1902, bought));
  EXPECT_EQ(rec->getFightPowerNum(), 10);  // ten points whatever the offer showed
  // The price comes from the offer: 100 less 20 leaves 80.
  EXPECT_EQ(rec->getGoldNum(), 80);
  EXPECT_EQ(driver.find("shurBtn"), nullptr);

  ASSERT_TRUE(driver.tap("zhanBtn"));  // strength is back: the fight goes out
  EXPECT_EQ(sentTo("/tasks", kHttpPost), 1);
}

TEST_F(SC_ChuangGuanTest, ARefillWithoutTheGoldOpensTheRechargeAlertAndNoRefillLeftOnlyAToast) {
  rec->setFightPowerNum(0);
  // Five gold is short of the offer's 20, so the tap on the refill button must raise the alert and
  // send nothing. The upgrade level of 5 is what makes the label read VIP5.
  rec->setGoldNum(5);
  enter(0);
  ASSERT_TRUE(openStage(2));
  ASSERT_TRUE(driver.tap("zhanBtn"));
  ASSERT_TRUE(answer("/strengths/need", kHttpGet, 1901, refillOffer(1, 3, 5)));
  EXPECT_TRUE(driver.find("Label_vip")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(driver.find("Label_vip"))->getStringValue(), "VIP5");
  ASSERT_TRUE(driver.tap("shurBtn"));
  EXPECT_EQ(sentTo("/strengths", kHttpPost), 0);
  EXPECT_TRUE(kiro::Alert::isShowing());
}

TEST_F(SC_ChuangGuanTest, NoRefillLeftTodayShowsAToastInsteadOfTheDialog) {
  rec->setFightPowerNum(0);
  enter(0);
  ASSERT_TRUE(openStage(2));
  ASSERT_TRUE(driver.tap("zhanBtn"));
  // All three refills are used, so the offer's reply must not open the dialog, whatever gold the
  // player has.
  ASSERT_TRUE(answer("/strengths/need", kHttpGet, 1901, refillOffer(3, 3, 0)));
  EXPECT_EQ(driver.find("shurBtn"), nullptr);
  EXPECT_NE(ToastLayer::getInstance(), nullptr);
}

TEST_F(SC_ChuangGuanTest, ExhaustedAttemptsOfferAResetThatTheServerConfirms) {
  // Stage 2 allows five fights a day, so five counted leaves none. It lies below the task type 3
  // given to enter(), so it is already cleared.
  counters = {{2, 5}};
  enter(3);
  ASSERT_TRUE(openStage(2));
  EXPECT_TRUE(dialog()->getWidgetByName("imageYanBao")->isVisible());
  EXPECT_FALSE(dialog()->getWidgetByName("bt_lianzhan")->isVisible());
  ASSERT_TRUE(driver.tap("zhanBtn"));
  EXPECT_EQ(sentTo("/tasks", kHttpPost), 0);
  ASSERT_TRUE(kiro::Alert::isShowing());
  ASSERT_TRUE(driver.tap("btn_ok"));  // the alert's OK
  // The reset is looked for one frame after the alert's OK, not straight after the tap.
  harness.runFrames(1);
  ASSERT_EQ(sentTo("/tasks/nowait", kHttpPost), 1);
  EXPECT_NE(lastBody("/tasks/nowait").find("type=0"), std::string::npos);
  game::m_tasks_nowait reset;
  reset.set_ok(1);
  // Read after the request went out and before its answer, so the drop of 50 is shown to come with
  // the server's confirmation. The dialog stays open and has to swap its two widgets in place.
  const int gold = rec->getGoldNum();
  ASSERT_TRUE(answer("/tasks/nowait", kHttpPost, 604, reset));
  EXPECT_EQ(GuanKaLayer::getCoutnterNum(2), 0);
  EXPECT_EQ(rec->getGoldNum(), gold - 50);
  EXPECT_FALSE(dialog()->getWidgetByName("imageYanBao")->isVisible());
  EXPECT_TRUE(dialog()->getWidgetByName("bt_lianzhan")->isVisible());
}

// Stage 3 allows 30 fights a day and 3 are used, which leaves 27. With 4 strength the sweep is 4
// fights; with 40, neither limit is reached and it stops at 10.
TEST_F(SC_ChuangGuanTest, ASweepSendsAsManyFightsAsAttemptsAndStrengthAllowAndListsThem) {
  struct Case {
    int strength;
    int fights;
  } cases[] = {{4, 4}, {40, 10}};
  // Two heroes in the line-up: the sweep lists what each one gained.
  for (int id : {1, 3}) {
    // The heroes are added once, ahead of the loop, with distinct unique ids. Adding them inside
    // it would break the count of two checked at the end of each pass.
    Hero* hero = new Hero();
    hero->SetID(id);
    hero->setUniqueId("sweeper" + std::to_string(id));
    rec->AddHero(hero);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    counters = {{3, 3}};
    // Set again in each pass, before enter(), because the sweep of the pass before has already
    // changed the player's state.
    rec->setFightPowerNum(c.strength);
    SC_ChuangGuan* screen = enter(4);
    // With task type 4 the screen opens on chapter 1, while stage 3 belongs to chapter 0, so its
    // map has to be brought up first.
    ASSERT_TRUE(driver.tap(SC_ChuangGuan::chapterButtonName(0)));
    ASSERT_TRUE(openStage(3));
    // Requests pile up over both passes, so only the growth since here can be checked. The sweep
    // posts the fight and also gets the stage list from the same path; the method alone tells the
    // two apart.
    const int tasksBefore = sentTo("/tasks", kHttpPost);
    const int listsBefore = sentTo("/tasks", kHttpGet);
    ASSERT_TRUE(driver.tap("bt_lianzhan"));
    EXPECT_EQ(sentTo("/tasks", kHttpPost), tasksBefore + 1);
    EXPECT_EQ(sentTo("/tasks", kHttpGet), listsBefore + 1);
    EXPECT_NE(lastBody("/tasks").find("type=1"), std::string::npos);
    EXPECT_EQ(DataContainer::getInstance()->getLianNum(), c.fights);
    EXPECT_FALSE(LoadingLayer::isShowing());

    const int coins = rec->getCoinNum();
    ASSERT_TRUE(answer("/tasks", kHttpPost, 601, fightReply(3, {{6001, 2}, {2001, 1}})));
    harness.runFrames(1);
    EXPECT_EQ(dynamic_cast<FightScene*>(harness.runningScene()), nullptr);  // no battle for a sweep
    ChuangGuanGift* gifts = nullptr;
    for (engine::Node* child : screen->getChildren())
      if (auto* g = dynamic_cast<ChuangGuanGift*>(child)) gifts = keep(g);
    ASSERT_NE(gifts, nullptr);
    EXPECT_TRUE(gifts->isSweep());
    // Coins grow by 120 for each fight: 480 for the sweep of 4, 1200 for that of 10. The single
    // reply stands for the whole sweep.
    EXPECT_EQ(rec->getCoinNum(), coins + c.fights * 120);
    for (int j = 0; j < c.fights; ++j) EXPECT_NE(driver.find("sweep_row" + std::to_string(j)), nullptr) << j;
    // Gift rows count from zero, so the two gifts of the reply end at sweep_gift1.
    EXPECT_NE(driver.find("sweep_gift1"), nullptr);
    EXPECT_EQ(driver.find("sweep_gift2"), nullptr);
    // Each fight's heroes: "<name> +<experience>", a comma and a space between them, none after the last.
    auto* heroLine = dynamic_cast<engine::LabelWidget*>(driver.find("sweep_heroes0"));
    ASSERT_NE(heroLine, nullptr);
    std::string heroes;
    for (int h = 0; h < rec->GetHeroNum(); ++h)
      heroes += std::string(heroes.empty() ? "" : ", ") + rec->GetHero(h)->GetHeroName() + " +";
    // The digits after each plus sign are dropped, so "A +12, B +7" becomes "A +, B +". This
    // checks names, order and separators without fixing the experience each hero gains.
    const std::string shown = std::regex_replace(heroLine->getStringValue(), std::regex("\\+[0-9]+"), "+");
    EXPECT_EQ(shown, heroes) << heroLine->getStringValue();
    EXPECT_EQ(rec->GetHeroNum(), 2);
    ASSERT_TRUE(driver.tap("bt_sure"));
    harness.runFrames(1);
    EXPECT_EQ(gifts->getParent(), nullptr);
  }
}

TEST_F(SC_ChuangGuanTest, TheCoolDownTicksOnceASecondAndGatesTheSweep) {
  // The recorder has to exist before enter(), or the first value, 3, could be missed.
  tests::KeyRecorder ticks({msgkey::kStageCoolDown});
  // The message carries a pointer to an int, so the value is turned into text as it arrives.
  ticks.describe = [](int, void* seconds) { return std::to_string(*static_cast<int*>(seconds)); };
  enter(4, 3);
  harness.runFor(6.0);
  std::vector<std::string> shown;
  for (const auto& e : ticks.entries) shown.push_back(e.about);
  // Starting from 3 the count runs past 0 to -1, five messages in all. Six seconds leave time for
  // another, so the exact list also shows that the ticking stops there.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0", "-1"}));

  SC_ChuangGuan* screen = enter(4, 65);
  (void)screen;
  ASSERT_TRUE(driver.tap(SC_ChuangGuan::chapterButtonName(0)));
  ASSERT_TRUE(openStage(2));
  harness.runFor(1.0);
  EXPECT_TRUE(dialog()->getWidgetByName("timeLable")->isVisible());
  // 65 seconds is 1:05, and after one second the minute still reads 01. The seconds are left out
  // of the comparison, so a tick more or less does not matter.
  EXPECT_EQ(dialogText("timeLable").substr(0, 6), "00:01:");
  // VIP 5 and 6 lie on either side of the limit: at 5 the tap gives only a notice, at 6 it offers
  // the paid end. Neither sends a fight.
  rec->setVipLevel(5);
  ASSERT_TRUE(driver.tap("bt_lianzhan"));
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);  // the VIP notice
  EXPECT_EQ(sentTo("/tasks", kHttpPost), 0);
  // Taken away by hand so that it does not stand over the dialog when the sweep button is tapped
  // again.
  MessageLayer::peekInstance()->removeFromParent();
  rec->setVipLevel(6);
  ASSERT_TRUE(driver.tap("bt_lianzhan"));
  EXPECT_TRUE(kiro::Alert::isShowing());  // the paid end of the cool-down
  EXPECT_EQ(sentTo("/tasks", kHttpPost), 0);
}

TEST_F(SC_ChuangGuanTest, ADrinkWaitingOnAChapterIsTakenFromItsButton) {
  // Drinks count chapters from one while the chapter buttons count from zero: entry 1 is found on
  // chapter 0 and goes back to the server as stage=1.
  drinks = {{1, 10}};
  enter(4);
  ASSERT_TRUE(driver.tap(SC_ChuangGuan::chapterButtonName(0)));
  engine::Widget* drink = driver.find("btn_drink");
  ASSERT_NE(drink, nullptr);
  EXPECT_TRUE(drink->isEnabled());
  ASSERT_TRUE(driver.tap("btn_drink"));
  ASSERT_EQ(sentTo("/tasks/drink", kHttpPost), 1);
  EXPECT_NE(lastBody("/tasks/drink").find("stage=1"), std::string::npos);
  game::m_tasks_drink meal;
  meal.set_ok(1);
  const int strength = rec->getFightPowerNum();
  ASSERT_TRUE(answer("/tasks/drink", kHttpPost, 603, meal));
  // The points come with the reply and equal the drink's own number, 10. The drink then leaves the
  // shared list, so it cannot be offered again from there.
  EXPECT_EQ(rec->getFightPowerNum(), strength + 10);
  EXPECT_TRUE(DataContainer::getInstance()->getTaskDrink().empty());
  EXPECT_NE(ToastLayer::getInstance(), nullptr);
}

}  // namespace
