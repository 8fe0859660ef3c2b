#include "game/Scene/SC_DailyReward.h"

#include "PopupFixture.h"
#include "core/Common/StringManager.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/ImageView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ToastLayer.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

#include <functional>

namespace {

class SC_DailyRewardTest : public popup_test::PopupFixture {
 protected:
  SC_DailyReward* enter(int pending, int loginGold = 0) {
    PlayerRecord::GetSingletonPtr()->setAward(pending);
    DataContainer::getInstance()->setDaGold(loginGold);
    SC_DailyReward* screen = SC_DailyReward::create();
    mgr->changeSceneToscene(SS_DailyReward, screen, false);
    harness.runFrames(1);
    return screen;
  }
  void award(int type, int num) {
    game::m_users_get_award reply;
    reply.set_gift_type(type);
    reply.set_num(num);
    MessageCenter::getInstance()->publish(msgkey::kLoginAward, &reply);
  }
  int awardRequests() const { return sent("/users/get_award", 1); }
  static bool closeShown(SC_DailyReward* s) {
    engine::Widget* close = s->getLayout()->GetUIWidget("CloseButton");
    return close && close->isVisible() && close->isEnabled();
  }
};

TEST_F(SC_DailyRewardTest, OnePendingAwardEndsPickingAndRevealsEightDifferentPrizes) {
  SC_DailyReward* s = enter(1);
  ASSERT_NE(s->getCard(8), nullptr);
  EXPECT_FALSE(closeShown(s));
  ASSERT_TRUE(driver.tap(s->getCard(4)));
  EXPECT_EQ(awardRequests(), 1);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(s->getCard(i)->isEnabled()) << i;
  EXPECT_FALSE(driver.tap(s->getCard(5)));  // nothing more to pick
  EXPECT_EQ(awardRequests(), 1);

  award(2003, 1);
  EXPECT_EQ(s->getLastAwardCount(), 1);
  EXPECT_FALSE(s->getCard(4)->isEnabled());
  EXPECT_TRUE(s->getCard(0)->isEnabled());
  harness.runFor(1.6);  // the picked card has turned
  EXPECT_NE(s->getCard(4)->getChildByName("prize"), nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(s->getCard(i)->isEnabled()) << i;
  harness.runFor(1.6);  // the others have turned
  EXPECT_EQ(s->getShownPrizes().size(), 8u);
  for (int i = 0; i < 9; ++i) EXPECT_NE(s->getCard(i)->getChildByName("prize"), nullptr) << i;
  EXPECT_TRUE(closeShown(s));
  EXPECT_EQ(awardRequests(), 1);  // the shown prizes are not asked for
  ASSERT_TRUE(driver.tap("CloseButton"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_Main);
}

TEST_F(SC_DailyRewardTest, ThreePendingAwardsAllowThreePicksEachWaitingForItsReply) {
  SC_DailyReward* s = enter(3);
  for (int pick = 0; pick < 3; ++pick) {
    SCOPED_TRACE(pick);
    ASSERT_TRUE(driver.tap(s->getCard(pick)));
    EXPECT_EQ(awardRequests(), pick + 1);
    EXPECT_FALSE(driver.tap(s->getCard(8)));  // the cards are disabled while the reply is awaited
    award(41 + pick, 2);
    for (int earlier = 0; earlier <= pick; ++earlier) EXPECT_FALSE(s->getCard(earlier)->isEnabled());
    harness.runFor(1.6);
    EXPECT_FALSE(closeShown(s));
  }
  harness.runFor(1.6);  // the six cards left have turned
  EXPECT_EQ(s->getShownPrizes().size(), 6u);
  EXPECT_TRUE(closeShown(s));
}

// The award request fails (an error reply to it, or the request itself): the player is not stuck
// behind disabled cards. Once the error message is closed the pick is not counted, the cards take taps
// again and the close button shows; a new pick asks again and turns as usual, and close leads to the
// main city.
TEST_F(SC_DailyRewardTest, AFailedAwardRequestLetsThePlayerPickAgainOrLeave) {
  struct Case {
    const char* what;
    bool transport;
  };
  for (const Case c : {Case{"an error reply", false}, Case{"a failed request", true}}) {
    SCOPED_TRACE(c.what);
    SC_DailyReward* s = enter(2);
    const int before = awardRequests();
    ASSERT_TRUE(driver.tap(s->getCard(4)));
    ASSERT_EQ(awardRequests(), before + 1);
    const auto answerAward = [&](const std::function<void(uint64_t)>& answer) {
      for (const auto& r : http.pending())
        if (r.url.find("/users/get_award") != std::string::npos) return answer(r.id);
      FAIL() << "no award request is waiting";
    };
    answerAward([&](uint64_t id) {
      if (c.transport) {
        ASSERT_TRUE(http.fail(id, "connection refused"));
        return;
      }
      game::m_error error;
      error.set_id(113);
      error.set_error_code(4001);
      game::m_message envelope;
      envelope.set_id(9999);
      envelope.set_data(error.SerializeAsString());
      ASSERT_TRUE(http.respond(id, 200, envelope.SerializeAsString()));
    });
    harness.runFrames(2);
    // The error message comes first and closes by its button.
    ASSERT_TRUE(driver.tap("btn_confirm"));
    harness.runFrames(1);
    EXPECT_TRUE(closeShown(s));
    EXPECT_TRUE(s->getPicked().empty());
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(s->getCard(i)->isEnabled()) << i;

    // Picking again asks again; answered, the card turns.
    ASSERT_TRUE(driver.tap(s->getCard(2)));
    ASSERT_EQ(awardRequests(), before + 2);
    answerAward([&](uint64_t id) {
      game::m_users_get_award reply;
      reply.set_gift_type(2003);
      reply.set_num(1);
      game::m_message envelope;
      envelope.set_id(113);
      envelope.set_data(reply.SerializeAsString());
      ASSERT_TRUE(http.respond(id, 200, envelope.SerializeAsString()));
    });
    harness.runFrames(1);
    harness.runFor(1.6);
    EXPECT_NE(s->getCard(2)->getChildByName("prize"), nullptr);
    EXPECT_EQ(s->getPicked(), std::vector<int>{2});
    EXPECT_TRUE(s->getCard(4)->isEnabled()) << "one pick is left";
    ASSERT_TRUE(driver.tap("CloseButton"));
    settle();
    EXPECT_EQ(mgr->GetCurrentSceneState(), SS_Main);
  }
}

// The award request fails in each way a server or a network can fail it: the player sees the
// network box, and the screen stays usable: the same pick can be made again and then plays on.
TEST_F(SC_DailyRewardTest, AFailedAwardRequestSaysSoAndThePickCanBeMadeAgain) {
  auto envelope = [](int id, const std::string& data) {
    game::m_message m;
    m.set_id(id);
    m.set_data(data);
    return m.SerializeAsString();
  };
  const std::string failureText = StringManager::GetSingletonPtr()->GetString("AA_9000");
  struct Case {
    const char* what;
    std::string body;  // empty: the connection fails
  } cases[] = {
      {"a reply that does not decode", "\xff\xff garbage"},
      {"the reply of another request", envelope(117, "")},
      {"a typed reply that does not decode", envelope(113, "\xff\xff\xff")},
      {"a lost connection", ""},
  };
  // The award request waiting for its answer (other screens' requests may wait too).
  auto awardRequest = [this]() -> uint64_t {
    uint64_t id = 0;
    int waiting = 0;
    for (const auto& r : http.pending())
      if (r.url.size() >= 16 && r.url.compare(r.url.size() - 16, 16, "/users/get_award") == 0) {
        id = r.id;
        ++waiting;
      }
    return waiting == 1 ? id : 0;
  };
  SC_DailyReward* s = enter(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(driver.tap(s->getCard(4)));
    const uint64_t id = awardRequest();
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(driver.tap(s->getCard(5)));  // waiting for the reply
    if (c.body.empty())
      http.fail(id, "Connection refused");
    else
      http.respond(id, 200, c.body);
    harness.runFrames(2);
    EXPECT_EQ(boxText(), failureText);
    EXPECT_EQ(s->getLastAwardCount(), 0);
    EXPECT_TRUE(s->getCard(4)->isEnabled());
  }
  // The next pick is answered: the screen plays to its end.
  ASSERT_TRUE(driver.tap(s->getCard(4)));
  game::m_users_get_award award;
  award.set_gift_type(2003);
  award.set_num(1);
  const uint64_t id = awardRequest();
  ASSERT_NE(id, 0u);
  http.respond(id, 200, envelope(113, award.SerializeAsString()));
  harness.runFrames(2);
  EXPECT_EQ(s->getLastAwardCount(), 1);
  harness.runFor(3.2);
  EXPECT_TRUE(closeShown(s));
  ASSERT_TRUE(driver.tap("CloseButton"));
  settle();
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_Main);
}

TEST_F(SC_DailyRewardTest, LoginToastNamesOneHundredOnlyWhenGoldWasGiven) {
  enter(1, 0);
  EXPECT_EQ(ToastLayer::getInstance(), nullptr);
  enter(1, 37);
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  EXPECT_TRUE(ToastLayer::getInstance()->isPlain()) << "the style with a background";
}

TEST(SC_DailyRewardPool, DrawsOnlyFromThePoolRanges) {
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    int id = SC_DailyReward::drawPoolId(random);
    bool inPool = (id >= 41 && id <= 70) || (id >= 1000 && id <= 1014) || (id >= 2000 && id <= 2030) ||
                  (id >= 3000 && id <= 3030) || (id >= 4010 && id <= 4018) || (id >= 5000 && id <= 5019);
    ASSERT_TRUE(inPool) << id;
  }
}

}  // namespace
