/*
 * Shows MessageLayer boxes of different types and presses their buttons to see where each one
 * leads. The static show function creates the single box or reuses it, and peekInstance gives the
 * current box, or null once it has closed. The effects are read from elsewhere: a recorder for the
 * shop message, the director for ending the game, and the scene manager for a change of screen.
 * Harness time matters for the pop-in and for the login change, which finish only after further
 * frames.
 */
#include "core/Common/GameReset.h"
#include "game/SLayer/MessageLayer.h"

#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Scene/SceneMgr.h"
#include "tests/game/Dialogs/DialogFixture.h"
#include "tests/support/KeyRecorder.h"

namespace {

class MessageLayerTest : public DialogFixture {
 protected:
  // The box, the scene manager and the player record are reached through static accessors and
  // would otherwise carry over into the next test.
  void TearDown() override { GameReset::resetAll(); }
  std::vector<std::string> buttons() const { return driver_.visibleButtons(); }
};

TEST_F(MessageLayerTest, ShowsTheTextOnTheRunningSceneAndPopsTheBackgroundIn) {
  MessageLayer::show("Hello", MessageLayer::kMessageNormal);
  MessageLayer* box = MessageLayer::peekInstance();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getParent(), scene_);
  EXPECT_EQ(box->getZOrder(), 999);
  EXPECT_EQ(box->getMessageLabel()->getStringValue(), "Hello");
  EXPECT_EQ(box->getMessageLabel()->getFontName(), "res/minijian.ttf");
  EXPECT_EQ(buttons(), std::vector<std::string>{"btn_confirm"});
  auto* background = dynamic_cast<engine::ImageView*>(box->getWidgetByName("background"));
  ASSERT_NE(background, nullptr);
  // The background starts at a tenth of its size and has reached full size after a quarter of a
  // second.
  EXPECT_FLOAT_EQ(background->getScale(), 0.1f);
  harness_.runFor(0.25);
  EXPECT_FLOAT_EQ(background->getScale(), 1.0f);
  // The dimmed window claims touches that miss the buttons.
  EXPECT_EQ(harness_.tap(engine::Point(10, 10)), static_cast<engine::TargetedTouchDelegate*>(box));
}

TEST_F(MessageLayerTest, ConfirmClosesTheBoxAndTheNextShowMakesANewOne) {
  MessageLayer::show("first", MessageLayer::kMessageNormal);
  ASSERT_TRUE(driver_.tap("btn_confirm"));
  // The instance is gone right after the tap, while the scene's children are counted only after
  // another frame.
  EXPECT_EQ(MessageLayer::peekInstance(), nullptr);
  harness_.runFrames(1);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  MessageLayer::show("second", MessageLayer::kMessageNormal);
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
  EXPECT_EQ(MessageLayer::peekInstance()->getMessageLabel()->getStringValue(), "second");
}

TEST_F(MessageLayerTest, RechargeTypeOffersTwoButtonsAndOnlyNoOpensTheShop) {
  // The recorder has to exist before the tap, or the message to open the shop would go uncounted.
  tests::KeyRecorder opened({msgkey::kOpenRecharge});

  MessageLayer::show("no gold", MessageLayer::kMessageRecharge);
  EXPECT_EQ(buttons(), (std::vector<std::string>{"btn_No", "btn_YES"}));
  auto* no = dynamic_cast<engine::Button*>(driver_.find("btn_No"));
  EXPECT_EQ(no->getTitleText(), "A58");  // keys missing from the table show as themselves
  EXPECT_EQ(no->getTitleColor(), engine::Color3B(255, 255, 255));
  // The button names run against intuition: btn_YES just closes the box, and btn_No opens the
  // shop.
  ASSERT_TRUE(driver_.tap("btn_YES"));
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(MessageLayer::peekInstance(), nullptr);

  // The first button closed the box, so a new one is needed to try the other.
  MessageLayer::show("no gold", MessageLayer::kMessageRecharge);
  ASSERT_TRUE(driver_.tap("btn_No"));
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(MessageLayer::peekInstance(), nullptr);
}

TEST_F(MessageLayerTest, ShowingAgainReusesTheBoxWithTheNewTypeOnly) {
  tests::KeyRecorder opened({msgkey::kOpenRecharge});
  MessageLayer::show("recharge?", MessageLayer::kMessageRecharge);
  MessageLayer* box = MessageLayer::peekInstance();
  MessageLayer::show("plain", MessageLayer::kMessageNormal);
  EXPECT_EQ(MessageLayer::peekInstance(), box);
  EXPECT_EQ(box->getType(), MessageLayer::kMessageNormal);
  // Reusing the box must not stack a second copy of the layout on the first, so there is still one
  // root widget.
  EXPECT_EQ(box->getWidgets().size(), 1u);
  EXPECT_EQ(buttons(), std::vector<std::string>{"btn_confirm"});
  // Where the earlier type's "btn_No" was, nothing opens the shop any more.
  harness_.tapNode(box->getWidgetByName("btn_No"));
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(MessageLayer::peekInstance(), box);
}

// MessageLayerTest already derives from the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class MessageLayerEndTest : public MessageLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MessageLayerEndTest, ConfirmEndsTheDirector) {
  MessageLayer::show("bye", GetParam());
  ASSERT_TRUE(driver_.tap("btn_confirm"));
  // The director only receives a request to end, which the test can read while it goes on running.
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
  EXPECT_EQ(MessageLayer::peekInstance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(QuitAndUpdate, MessageLayerEndTest,
                         ::testing::Values(MessageLayer::kMessageQuit, MessageLayer::kMessageUpdate));

TEST_F(MessageLayerTest, MarketTypeSwitchesToTheMarketScreen) {
  MessageLayer::show("go shopping", MessageLayer::kMessageMarket);
  ASSERT_TRUE(driver_.tap("btn_confirm"));
  EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_ShiJing);
}

TEST_F(MessageLayerTest, ReloginDropsThePlayerRecordOnlyAfterTheOldScreenLeft) {
  // This call creates the record, so that its later removal can be seen.
  PlayerRecord::GetSingletonPtr()->setName("hero");
  MessageLayer::show("session over", MessageLayer::kMessageRelogin);
  ASSERT_TRUE(driver_.tap("btn_confirm"));
  EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_Login);
  EXPECT_NE(PlayerRecord::peekInstance(), nullptr);  // the old screen still shows
  // The state changes at the tap, but the record goes only once the new screen has replaced the
  // old one. The wait ends as soon as that happens and fails at the limit of 10.
  ASSERT_TRUE(harness_.runUntil([] { return PlayerRecord::peekInstance() == nullptr; }, 10));
  EXPECT_NE(harness_.runningScene(), scene_);
  EXPECT_EQ(harness_.runningScene(), SceneMgr::GetSingletonPtr()->getCurrentScene());
}

}  // namespace
