/*
 * Drives the market's recruit page through its buttons and simulated replies, and checks the
 * labels, prices and requests that follow. The tests enter the screen and give it a state with
 * recruitState: tier one's used free draws, then the remaining seconds of tiers one, two and
 * three. Tests of a draw tap a tier's button, inspect the request and answer it with a hero from
 * newHero. A test that taps again after a draw must call closeResult first, because the result
 * overlay takes the touches.
 */
#include "MarketFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LoadingLayer.h"
#include "game/Layer/ZhaomuResultLayer.h"
#include "tests/support/KeyRecorder.h"

namespace {

class RecruitTest : public market_test::MarketFixture {
 protected:
  // A recruit reply with one new hero (not souls).
  static game::m_explorations_create newHero(int type) {
    // No gifts or items are added, so the result overlay has no highlight to run and shows just
    // the card.
    game::m_explorations_create r;
    game::CardGift* card = r.add_cards();
    card->set_id("c-new");
    card->set_card_type(type);
    card->set_ghost(false);
    return r;
  }
  std::string status(int tier) { return screen->getStatusLabel(tier)->getStringValue(); }
  // A hidden label reads as an empty string, so comparing with "" checks that no countdown is on
  // screen, whatever text the label still holds.
  std::string countdown(int tier) {
    engine::LabelWidget* l = screen->getCountdownLabel(tier);
    return l->isVisible() ? l->getStringValue() : "";
  }
  // Plays the result overlay to its card and closes it by its button.
  void closeResult() {
    // The close button is not there while the card is being revealed, so the reveal has to run out
    // first. The frame after the tap lets the panel leave. A failed assertion here returns from
    // this helper, not from the test that called it.
    harness->runFor(5.5);
    ASSERT_TRUE(driver.tap("zhaomu_close"));
    harness->runFrames(1);
    ASSERT_EQ(driver.find("zhaomu_panel"), nullptr);
  }
  SC_ShiJing* screen = nullptr;
};

TEST_F(RecruitTest, RecruitButtonsWaitForTheStateAndCountdownsGetTheirMargin) {
  screen = enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getBackground(), "SJ27.png");
  EXPECT_TRUE(visible("lay_XunFang"));
  EXPECT_FALSE(visible("ShiJing_Drag"));
  EXPECT_FALSE(driver.tap("btn_yi"));  // disabled until the state arrives
  EXPECT_EQ(sent("/explorations", 1).size(), 0u);

  ASSERT_TRUE(recruitState(0, 0, 30, 0));
  EXPECT_EQ(screen->getCountdown(1), 0);  // a countdown of 0 stays 0
  EXPECT_EQ(status(1), text("A520") + " 5/5");
  // A running wait is shown with a margin of five seconds: 30 from the server reads as 35.
  EXPECT_EQ(countdown(2), "0:00:35");
  EXPECT_EQ(status(2), text("A581"));
  EXPECT_EQ(status(3), text("A520") + " 1/1");
  EXPECT_TRUE(visible("img_free_1"));
  // Price panel and free badge are opposites: tier one has no wait and draws left, so it shows the
  // badge; tier two is waiting, so it shows its price.
  EXPECT_FALSE(visible("pnl_1"));
  EXPECT_TRUE(visible("pnl_2"));
  EXPECT_FALSE(visible("img_free_2"));
  EXPECT_TRUE(screen->isTicking());
}

TEST_F(RecruitTest, TheLastFreeTierOneDrawMakesTheNextOneCostTenGold) {
  screen = enter();
  ASSERT_TRUE(recruitState(4, 0, 0, 0));
  EXPECT_EQ(status(1), text("A520") + " 1/5");

  ASSERT_TRUE(driver.tap("btn_yi"));
  auto draws = sent("/explorations", 1);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_TRUE(hasField(draws[0].body, "type=1"));
  // A free draw is told from a paid one by the missing use_gold field.
  EXPECT_EQ(draws[0].body.find("use_gold"), std::string::npos);
  EXPECT_TRUE(LoadingLayer::isShowing());

  ASSERT_TRUE(answer("/explorations", 901, newHero(28)));
  EXPECT_FALSE(LoadingLayer::isShowing());
  // No second state has been answered yet, so this count comes from handling the draw's own reply:
  // 4 + 1 = 5.
  EXPECT_EQ(screen->getFreeDrawsUsed(), 5);
  EXPECT_EQ(status(1), text("A511"));
  EXPECT_EQ(countdown(1), "");
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getGoldNum(), 1000);  // free
  EXPECT_NE(driver.find("zhaomu_panel"), nullptr);
  EXPECT_EQ(sent("/explorations", 0).size(), 2u);  // the state is asked for again
  closeResult();

  ASSERT_TRUE(driver.tap("btn_yi"));
  draws = sent("/explorations", 1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(hasField(draws[1].body, "use_gold=1"));
  // Created after the free draw, so the count below covers the paid draw alone.
  tests::KeyRecorder changed{msgkey::kPlayerChanged};
  ASSERT_TRUE(answer("/explorations", 901, newHero(1)));
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getGoldNum(), 990);
  EXPECT_EQ(changed.count(msgkey::kPlayerChanged), 1);
}

TEST_F(RecruitTest, TiersTwoAndThreeAreFreeOnceThenPaidWhileTheirCountdownRuns) {
  screen = enter();
  ASSERT_TRUE(recruitState(0, 0, 0, 0));
  struct Case {
    // The waits are in seconds: 86400 is 24 hours and 259200 is 72 hours. The gold runs from 1000
    // to 900 after tier two and to 600 after tier three.
    const char* button;
    int tier;
    int countdownAfter;
    int paidGold;
  } cases[] = {{"btn_er", 2, 86400, 100}, {"btn_san", 3, 259200, 300}};
  int gold = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Requests pile up over the loop, so the check is relative: 0 before tier two's free draw, 2
    // before tier three's.
    const size_t before = sent("/explorations", 1).size();
    ASSERT_TRUE(driver.tap(c.button));
    ASSERT_EQ(sent("/explorations", 1).size(), before + 1);
    EXPECT_EQ(sent("/explorations", 1).back().body.find("use_gold"), std::string::npos);
    ASSERT_TRUE(answer("/explorations", 901, newHero(1)));
    EXPECT_EQ(screen->getCountdown(c.tier), c.countdownAfter - 1);  // shown once already
    closeResult();

    ASSERT_TRUE(driver.tap(c.button));
    EXPECT_TRUE(hasField(sent("/explorations", 1).back().body, "use_gold=1"));
    ASSERT_TRUE(answer("/explorations", 901, newHero(6)));
    gold -= c.paidGold;
    EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getGoldNum(), gold);
    closeResult();
  }
}

TEST_F(RecruitTest, ACountdownNeverShowsMoreThanTheWaitItCounts) {
  screen = enter();
  // Far from the whole wait the margin stays.
  ASSERT_TRUE(recruitState(0, 595, 100, 259100));
  // With the margin: 595 + 5 = 600 s, 100 + 5 = 105 s, and 259100 + 5 = 259105 s, which is 71 h 58
  // min 25 s.
  EXPECT_EQ(countdown(1), "0:10:00");
  EXPECT_EQ(countdown(2), "0:01:45");
  EXPECT_EQ(countdown(3), "71:58:25");
  // Longer than the 105 seconds shown for tier two, margin included, so its next draw is free.
  harness->runFor(106.0);
  ASSERT_TRUE(driver.tap("btn_er"));
  EXPECT_EQ(sent("/explorations", 1).back().body.find("use_gold"), std::string::npos);  // free by now
  ASSERT_TRUE(answer("/explorations", 901, newHero(1)));
  // The state asked again after the draw arrives two seconds later: the server waits 86,398 s more.
  harness->runFor(2.0);
  ASSERT_TRUE(recruitState(0, 0, 86398, 0));
  // 86398 + 5 would read 24:00:03, more than the whole wait, so the shown value is held at 86400.
  EXPECT_EQ(countdown(2), "24:00:00");
  harness->runFor(1.05);
  EXPECT_EQ(countdown(2), "23:59:59");
}

TEST_F(RecruitTest, APaidDrawWithoutEnoughGoldOpensTheRechargeAlertAndSendsNothing) {
  // One gold short of tier two's price of 100. The 40 second wait in the state below is what makes
  // the draw a paid one.
  PlayerRecord::GetSingletonPtr()->setGoldNum(99);
  screen = enter();
  ASSERT_TRUE(recruitState(5, 0, 40, 0));
  ASSERT_TRUE(driver.tap("btn_er"));
  EXPECT_EQ(sent("/explorations", 1).size(), 0u);
  EXPECT_TRUE(shows(text("A160")));
}

TEST_F(RecruitTest, ACountdownReachingZeroSwitchesItsPriceOffAndItsFreeBadgeOnAtOnce) {
  screen = enter();
  ASSERT_TRUE(recruitState(5, 0, 0, 1));  // tier 3 shows 6 seconds
  EXPECT_EQ(countdown(3), "0:00:06");
  // Showing a value also takes one off it, so the stored count runs one behind the text: 6 is
  // shown and 5 is kept. When the label reads 0:00:01 the count is already 0, and that switches
  // the price and the badge.
  EXPECT_EQ(screen->getCountdown(3), 5);
  EXPECT_TRUE(visible("pnl_3"));
  EXPECT_FALSE(visible("img_free_3"));
  harness->runFor(4.0);
  EXPECT_EQ(countdown(3), "0:00:02");
  EXPECT_TRUE(visible("pnl_3"));
  harness->runFor(1.0);  // shows its last second and reaches 0
  EXPECT_EQ(countdown(3), "0:00:01");
  EXPECT_FALSE(visible("pnl_3"));
  EXPECT_TRUE(visible("img_free_3"));
  harness->runFor(1.0);
  // Tiers one and two came with no wait, so tier three was the last one keeping the tick alive.
  EXPECT_FALSE(screen->isTicking());  // nothing left to count down
  EXPECT_EQ(status(3), text("A520") + " 1/1");
}

}  // namespace
