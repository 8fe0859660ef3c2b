/*
 * Plays the arena screen the way a player would: taps go through a driver, server replies are fed
 * in by hand, and the checks read labels, rows and the log of sent requests. Most cases build a
 * ladder reply, enter the arena with it and then follow one path, such as a fight, a ticket, a
 * refill or an exchange. Order matters throughout, because a request has to be sent before it can
 * be answered and scene changes need settle() before the running scene is looked at. VIP level and
 * combat points live in the shared record, so cases set them before entering.
 */
#include "game/Scene/SC_Rank.h"

#include "game/Common/LayerBase.h"

#include "game/Common/MenuLayer.h"
#include "game/Common/ToastLayer.h"
#include "EventsFixture.h"
#include "game/Layer/BuyRankcount.h"
#include "game/Layer/BuyTiZhanlayer.h"
#include "game/Layer/CheckOtherHero.h"
#include "core/Record/Hero.h"
#include "game/Layer/ExchangeItem.h"
#include "game/Layer/FightResult.h"
#include "game/Layer/RankItem.h"
#include "game/Layer/RankItemSelf.h"
#include "game/Layer/ResultLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SC_ShiJing.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"

namespace {

using events_test::EventsFixture;

// Starts from 5 combat points and VIP 0, which allows 6 challenges a day; the counts of challenges
// left below are 6 minus the used number in the ladder reply unless a case raises the VIP level.
class SC_RankTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    rec->setPowerNUm(5);
    rec->setVipLevel(0);
  }
  ::testing::AssertionResult challenge(SC_Rank* screen, int rank) {
    // A missing row becomes a failed assertion that names the rank. A tap that does not get
    // through is returned the same way, so a case can also expect the failure while a pop-up
    // covers the row.
    RankItem* row = screen->rowOfRank(rank);
    if (!row) return ::testing::AssertionFailure() << "no row of rank " << rank;
    return driver.tap(row->getActionButton());
  }
  // The rank field of a fight reply carries the result, not a ladder place: the cases pass -1 for
  // a loss and 2 for a win, and the battle report is built from the same number.
  static game::m_ranks_create fightReply(int rank) {
    game::m_ranks_create reply;
    reply.set_rank(rank);
    *reply.mutable_report() = fight_test::duelOfTwo().battle(rank).report();
    return reply;
  }
  // Looks only at the direct children of the arena itself, in child order, and returns null when
  // none is a T.
  template <class T>
  T* onScreen(SC_Rank* screen) const {
    for (engine::Node* child : screen->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
  }
};

TEST_F(SC_RankTest, TheDailyChallengesGrowWithVipOnlyFromThreeToThirteen) {
  // Between VIP 3 and 13 the allowance is the level plus 4, so 3 gives 7 and 13 gives 17. The
  // cases on both sides of that range pin the fall back to 6.
  const std::pair<int, int> cases[] = {{0, 6}, {1, 6}, {2, 6}, {3, 7}, {13, 17}, {14, 6}, {15, 6}};
  for (const auto& [vip, challenges] : cases) EXPECT_EQ(SC_Rank::dailyChallenges(vip), challenges) << vip;
  // The shown time leaves out the current second: at 15:30 the hour is 44 minutes 30 seconds away
  // and the label reads 44:29, so 59:59 already reads zero.
  EXPECT_EQ(SC_Rank::timeToFullHour(15, 30), "00:44:29");
  EXPECT_EQ(SC_Rank::timeToFullHour(59, 59), "00:00:00");
}

TEST_F(SC_RankTest, TheArenaListensWhileShownAndAgainOnItsNextVisit) {
  // The smallest scene the manager can switch to, with a state number of its own, so that the
  // arena is really left.
  struct Elsewhere : SceneBase {
    sceneState_t GetSceneState() override { return 100; }
    void UpdateScene(float) override {}
    void MapTouchKey() override {}
  };
  MessageCenter* hub = MessageCenter::getInstance();
  SC_Rank* first = enterArena(ladder(5, 0, {4, 7}));
  EXPECT_TRUE(hub->observerExit(first, msgkey::kRankList));
  EXPECT_EQ(first->getRows().size(), 2u);

  mgr->changeSceneToscene(100, engine::createAutoreleased<Elsewhere>(), false);
  settle();
  // From here on first serves only as a key for looking up subscriptions and is not dereferenced,
  // since the scene change may have released it.
  EXPECT_FALSE(hub->observerExit(first, msgkey::kRankList));
  EXPECT_FALSE(hub->observerExit(first, msgkey::kExitGame));  // the arena drops every subscription on leaving
  game::m_ranks_index stray = ladder(5, 0, {1, 2, 3});
  hub->publish(msgkey::kRankList, &stray);  // heard by no arena

  SC_Rank* second = enterArena(ladder(3, 1, {2}));
  EXPECT_TRUE(hub->observerExit(second, msgkey::kRankList));
  // One row, not three: the new visit shows its own reply and nothing of the stray one published
  // in between.
  EXPECT_EQ(second->getRows().size(), 1u);
}

TEST_F(SC_RankTest, TheLadderShowsRivalsByRankAroundThePlayersOwnRow) {
  rec->setVipLevel(3);
  // The arguments are the player's rank, the challenges used, the rivals' ranks in reply order and
  // the score. The ranks are given unsorted so that the order checked below has to come from the
  // screen.
  game::m_ranks_index reply = ladder(5, 2, {7, 2, 3}, 450);
  addRival(reply, 3, "twin");      // an equal rank keeps its reply order
  addRival(reply, 6, "", 0);       // a row that cannot be challenged
  addRival(reply, 4, "v4", 2);     // a row whose line-up is viewed
  SC_Rank* screen = enterArena(reply);

  EXPECT_EQ(SC_Rank::getChallengesLeft(), 5);  // VIP 3: 7 a day, 2 used
  EXPECT_EQ(labelText("txt_rank_timesNum"), "5");
  EXPECT_EQ(labelText("txt_rank_Num"), "5");
  EXPECT_EQ(labelText("txt_time"), "00:44:29");
  // The entries hold the six rivals only; the player's own row is kept apart and takes a slot
  // between ranks 4 and 6.
  std::vector<std::string> order;
  for (const game::Rank& e : screen->getEntries()) order.push_back(e.id());
  EXPECT_EQ(order, (std::vector<std::string>{"r2", "r3", "twin", "v4", "", "r7"}));
  ASSERT_EQ(screen->getRows().size(), 6u);

  // Ladder height (6 + 1) x 130 + 34; rows above the player sit at their index, rows below it one lower.
  const float h = screen->ladderHeight();
  EXPECT_EQ(h, 944.0f);
  // Rank 2 has index 0 and sits at 944 - 130 = 814. Rank 7 has index 5 but moves one slot further
  // down past the player's row, to 944 - 780 - 130 = 34.
  EXPECT_EQ(screen->rowOfRank(2)->getPositionY(), h - 130);
  EXPECT_EQ(screen->rowOfRank(7)->getPositionY(), h - 6 * 130 - 130);
  ASSERT_NE(screen->getSelfRow(), nullptr);
  EXPECT_EQ(screen->getSelfRow()->getPositionY(), h - 5 * 130 + 5);  // four rivals above it

  // The kind follows the last argument of addRival: left out it gives a challenge row, 2 a view
  // row, and 0 a row whose button is hidden.
  struct Kind {
    int rank;
    RankItem::RankType kind;
    bool button;
  } kinds[] = {{2, RankItem::kChallenge, true}, {4, RankItem::kView, true}, {6, RankItem::kNone, false}};
  for (const Kind& k : kinds) {
    RankItem* row = screen->rowOfRank(k.rank);
    EXPECT_EQ(row->getKind(), k.kind) << k.rank;
    EXPECT_EQ(row->getActionButton()->isVisible(), k.button) << k.rank;
  }
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(screen->rowOfRank(2)->getWidgetByName("txt_score"))->getStringValue(),
            "+50");
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(screen->getSelfRow()->getWidgetByName("txt_score_now"))
                ->getStringValue(),
            "Score now: 450");

  // The line-up of a viewable row is asked by rank.
  ASSERT_TRUE(driver.tap(screen->rowOfRank(4)->getActionButton()));
  EXPECT_EQ(sentTo("/ranks/4", kHttpGet), 1);
  ASSERT_TRUE(answer("/ranks/4", kHttpGet, 1002, rivalLineUp<game::m_ranks_show>()));
  auto* lineUp = dynamic_cast<CheckOtherHero*>(onScene("CheckOtherHero"));
  ASSERT_NE(lineUp, nullptr);
  ASSERT_EQ(lineUp->getHeroes().size(), 1u);
  EXPECT_EQ(lineUp->getHeroes()[0]->GetID(), 28);
}

// The same tap leads to two orders of events. A loss goes request, battle, return, ladder reload;
// a win goes request, ladder reload, battle.
TEST_F(SC_RankTest, ALostChallengePlaysAtOnceAndAWonOneAfterTheLadderReloads) {
  SC_Rank* screen = enterArena(ladder(10, 0, {8, 9}));
  ASSERT_TRUE(challenge(screen, 9));
  EXPECT_NE(lastBody("/ranks").find("rank=9"), std::string::npos);
  EXPECT_NE(lastBody("/ranks").find("r9"), std::string::npos);

  // The fight raised a renown: its pop-up waits, hidden, until the player is back from the battle.
  game::m_message envelope;
  // Presents travel in the envelope beside the serialised fight reply, not inside it, so this
  // envelope is put together by hand instead of through answer().
  envelope.set_id(1003);
  envelope.set_data(fightReply(-1).SerializeAsString());
  game::Gift* renownGift = envelope.add_presents();
  renownGift->set_gift_type(23001);
  renownGift->set_num(20);
  renownGift->set_level(1);
  ASSERT_TRUE(answerEnvelope("/ranks", kHttpPost, envelope));
  // One of the 5 combat points is gone once the fight reply has been handled, even for a lost
  // fight.
  EXPECT_EQ(rec->getPowerNUm(), 4);
  engine::Node* renown = screen->getChildByTag(SC_Rank::kRenownTag);
  ASSERT_NE(renown, nullptr);
  EXPECT_FALSE(renown->isVisible());
  EXPECT_EQ(sentTo("/ranks", kHttpGet), 1);  // a loss does not reload the ladder first
  settle();
  ASSERT_NE(dynamic_cast<FightScene*>(harness.runningScene()), nullptr);
  ASSERT_TRUE(battleEnds());
  EXPECT_EQ(harness.runningScene(), screen);
  EXPECT_TRUE(renown->isVisible());
  ASSERT_NE(onScreen<FightResult>(screen), nullptr);
  ASSERT_TRUE(driver.tap("bt_close"));
  harness.runFrames(2);
  // -1 means not known yet: the count is dropped when the ladder is asked again, and the reply
  // below brings it back as 6 - 1 = 5.
  EXPECT_EQ(SC_Rank::getChallengesLeft(), -1);  // coming back asks the ladder again
  ASSERT_TRUE(answerLadder(ladder(10, 1, {8, 9})));
  EXPECT_EQ(SC_Rank::getChallengesLeft(), 5);
  // The renown pop-up covers the ladder until the player closes it.
  EXPECT_FALSE(challenge(screen, 8));
  ASSERT_TRUE(driver.tap("close_btn"));
  harness.runFrames(1);
  EXPECT_EQ(screen->getChildByTag(SC_Rank::kRenownTag), nullptr);

  ASSERT_TRUE(challenge(screen, 8));
  ASSERT_TRUE(answer("/ranks", kHttpPost, 1003, fightReply(2)));
  EXPECT_TRUE(screen->hasPendingFight());
  settle();
  EXPECT_EQ(harness.runningScene(), screen);  // the win waits for the reloaded ladder
  // The player's new rank 8 comes from this ladder reply; the 2 in the fight reply was only the
  // result.
  ASSERT_TRUE(answerLadder(ladder(8, 2, {7, 9})));
  EXPECT_FALSE(screen->hasPendingFight());
  EXPECT_EQ(screen->getOwnRank(), 8);
  settle();
  ASSERT_NE(dynamic_cast<FightScene*>(harness.runningScene()), nullptr);
  EXPECT_TRUE(battleEnds());
}

TEST_F(SC_RankTest, WithNoChallengesLeftTheTicketDialogUsesATicketOrLeadsToTheMarket) {
  // Six used out of the six for VIP 0 leaves none, so the tap opens the ticket dialog and no fight
  // request goes out.
  SC_Rank* screen = enterArena(ladder(10, 6, {9}));
  EXPECT_EQ(SC_Rank::getChallengesLeft(), 0);
  ASSERT_TRUE(challenge(screen, 9));
  EXPECT_EQ(sentTo("/ranks", kHttpPost), 0);
  ASSERT_NE(onScene("BuyRankcount"), nullptr);
  EXPECT_EQ(labelText("Text_22"), "0");
  EXPECT_FALSE(driver.find("Bt_use")->isTouchEnabled());  // none held
  ASSERT_TRUE(driver.tap("Bt_close"));
  EXPECT_EQ(onScene("BuyRankcount"), nullptr);

  holdTickets(1);
  ASSERT_TRUE(challenge(screen, 9));
  EXPECT_EQ(labelText("Text_22"), "1");
  ASSERT_TRUE(driver.tap("Bt_use"));
  // The case feeds in no reply after the tap: the use request, the second ladder request, the loss
  // of the ticket and the closing of the dialog are all checked straight away.
  EXPECT_EQ(sentTo("/props/6067", kHttpPost), 1);
  EXPECT_EQ(sentTo("/ranks", kHttpGet), 2);
  EXPECT_EQ(rec->getConsumableByType(6067), nullptr);  // the last one is gone
  EXPECT_EQ(onScene("BuyRankcount"), nullptr);

  ASSERT_TRUE(challenge(screen, 9));
  ASSERT_TRUE(driver.tap("Bt_buy"));
  settle();
  EXPECT_EQ(mgr->getState(), SS_ShiJing);
  auto* market = dynamic_cast<SC_ShiJing*>(mgr->getCurrentScene());
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->getState(), SC_ShiJing::kStateDaoJu);  // the store tab, where tickets are sold
}

TEST_F(SC_RankTest, WithoutCombatPointsTheRefillIsOfferedOrRefused) {
  // All six challenges are still open here, so it is the lack of combat points alone that holds
  // the fight back.
  rec->setPowerNUm(0);
  SC_Rank* screen = enterArena(ladder(10, 0, {9}));
  game::m_combats_need offer;
  // One refill of three has been used, so the purchase layer opens. With the count raised to three
  // of three further down, the same tap ends in a toast instead.
  offer.set_num(1);
  offer.set_need_gold(20);
  offer.set_count(1);
  offer.set_max_count(3);
  offer.set_upgrade_level(0);
  offer.set_upgrade_max(0);
  ASSERT_TRUE(challenge(screen, 9));
  EXPECT_EQ(sentTo("/ranks", kHttpPost), 0);
  ASSERT_TRUE(answer("/combats/need", kHttpGet, 1903, offer));
  EXPECT_NE(onScene("BuyTiZhanlayer"), nullptr);
  ASSERT_TRUE(driver.tap("closeBtn"));

  offer.set_count(3);
  // The tap asks for the refill terms afresh, so the changed count reaches the screen through a
  // new reply.
  ASSERT_TRUE(challenge(screen, 9));
  ASSERT_TRUE(answer("/combats/need", kHttpGet, 1903, offer));
  EXPECT_EQ(onScene("BuyTiZhanlayer"), nullptr);
  EXPECT_NE(ToastLayer::getInstance(), nullptr);
}

TEST_F(SC_RankTest, TheExchangeTabTradesScoreAndReachedMilestones) {
  SC_Rank* screen = enterArena(ladder(120, 0, {119}, 450, 0));
  game::m_ranks_index reply = ladder(120, 0, {119}, 450, 0);
  // Given out of order on purpose: the list has to sort them by size itself.
  for (int m : {500, 5, 100}) reply.add_awards(m);
  ASSERT_TRUE(driver.tap("btn_refresh"));
  ASSERT_TRUE(answerLadder(reply));  // the reloaded ladder carries the milestones

  ASSERT_TRUE(driver.tap("btn_exchange"));
  EXPECT_TRUE(SC_Rank::isExchangeShown());
  EXPECT_FALSE(screen->rowOfRank(119)->getActionButton()->isTouchEnabled());  // the ladder sleeps
  std::vector<ExchangeItem*> rows;
  for (engine::Node* child : screen->getExchangeList()->getInnerContainer()->getChildren())
    if (auto* row = dynamic_cast<ExchangeItem*>(child)) rows.push_back(row);
  ASSERT_EQ(rows.size(), 4u);
  // From the top: the score exchange, then the largest milestone down to the smallest.
  EXPECT_EQ(rows[0]->getMilestone(), 0);
  EXPECT_EQ(rows[1]->getMilestone(), 500);
  EXPECT_EQ(rows[3]->getMilestone(), 5);
  EXPECT_GT(rows[0]->getPositionY(), rows[1]->getPositionY());
  auto des = [](ExchangeItem* row) {
    return dynamic_cast<engine::LabelWidget*>(row->getWidgetByName("txt_des"))->getStringValue();
  };
  // An exchange costs 200 score, so 450 makes two ready.
  EXPECT_EQ(des(rows[0]), "Exchanges ready: 2");
  EXPECT_EQ(des(rows[1]), "Rank 500: 300 gold");
  EXPECT_EQ(des(rows[3]), "");  // not a known milestone: the layout's text
  // max_rank 0: the current rank 120 has reached 500 but not 100 or 5.
  EXPECT_TRUE(rows[1]->getButton()->isTouchEnabled());
  EXPECT_FALSE(rows[2]->getButton()->isTouchEnabled());
  EXPECT_FALSE(rows[3]->getButton()->isTouchEnabled());

  ASSERT_TRUE(driver.tap(rows[0]->getButton()));
  EXPECT_EQ(sentTo("/ranks/exchange", kHttpPost), 1);
  // The reply names the gift but no score. The screen works out the remainder itself: both ready
  // exchanges are traded in one go, 450 - 2 x 200 = 50.
  game::m_ranks_exchange traded;
  game::Gift* silver = traded.add_gifts();
  silver->set_gift_type(21001);
  silver->set_num(2000);
  // Read before the answer, because handling the reply already adds the 2000 silver.
  const int coins = rec->getCoinNum();
  ASSERT_TRUE(answer("/ranks/exchange", kHttpPost, 1004, traded));
  EXPECT_EQ(screen->getScore(), 50);
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(screen->getLayout()->GetUIWidget("pnl_exchange")->getWidgetByName("txt_score"))
                ->getStringValue(),
            "50");
  EXPECT_EQ(des(rows[0]), "Exchanges ready: 0");
  EXPECT_EQ(rec->getCoinNum(), coins + 2000);
  EXPECT_NE(onScreen<ResultLayer>(screen), nullptr);
  ASSERT_TRUE(driver.tap("bt_sure"));

  ASSERT_TRUE(driver.tap(rows[1]->getButton()));
  // A milestone is claimed by its rank number, sent as the type.
  EXPECT_NE(lastBody("/ranks/gift").find("type=500"), std::string::npos);
  ASSERT_TRUE(driver.tap("btn_rank"));
  EXPECT_FALSE(SC_Rank::isExchangeShown());
  EXPECT_TRUE(screen->rowOfRank(119)->getActionButton()->isTouchEnabled());
}

// Both rows give the player the same menu and the same confirmation; only the number of requests
// at the end tells them apart.
TEST_F(SC_RankTest, ARowTapOffersFriendshipAndARowWithoutIdSendsNothing) {
  game::m_ranks_index reply = ladder(10, 0, {9});
  addRival(reply, 8, "");
  SC_Rank* screen = enterArena(reply);
  for (int rank : {9, 8}) {
    SCOPED_TRACE(rank);
    ASSERT_TRUE(driver.tap(screen->rowOfRank(rank)->getBack()));
    ASSERT_NE(onScene("MenuLayer"), nullptr);
    ASSERT_TRUE(driver.tap("btn_menu_A281"));
    ASSERT_NE(MessageLayer::peekInstance(), nullptr);
    EXPECT_EQ(labelText("txt_msg"), "Friend request sent");
    ASSERT_TRUE(driver.tap("btn_confirm"));
    for (engine::Node* child : harness.runningScene()->getChildren())
      if (auto* menu = dynamic_cast<MenuLayer*>(child)) {
        // The button is looked up inside the menu's own content, so one of the same name elsewhere
        // on the scene cannot be hit instead.
        ASSERT_TRUE(driver.tap(menu->getContent()->GetUIWidget("btn_close")));
      }
    harness.runFrames(1);
  }
  // Counted over both rounds of the loop: the row of rank 9 sent its id, the row of rank 8 has
  // none and sent nothing.
  EXPECT_EQ(sentTo("/relations", kHttpPost), 1);
  EXPECT_NE(lastBody("/relations").find("r9"), std::string::npos);
}

TEST_F(SC_RankTest, TheHourlyCountDownReloadsTheLadderOnTheHour) {
  // Set before entering, because the countdown already reads the clock on entry. The clock then
  // stands still at 10:59:59, so every tick finds the hour reached: entry sends the first request,
  // the first tick the second, and one more second the third.
  SC_Rank::setClock([] { return localAt(10, 59, 59); });
  enterArena(ladder(10, 0, {9}));
  EXPECT_EQ(labelText("txt_time"), "00:00:00");
  EXPECT_EQ(sentTo("/ranks", kHttpGet), 2);  // the first tick, on the hour, asked again
  harness.runFor(1.0);
  EXPECT_EQ(sentTo("/ranks", kHttpGet), 3);
}

}  // namespace
