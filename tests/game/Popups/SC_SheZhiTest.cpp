/*
 * Drives the settings screen by simulated taps and checks three kinds of result: what is on the
 * stage, how many HTTP requests went out and what the shared PlayerRecord and DataContainer hold
 * afterwards. A test starts from enter(), which writes the invite codes and puts the screen on
 * stage, or, for the feedback layer alone, adds that layer straight to the root. Server replies
 * are played by publishing their message on MessageCenter, so no request has to be answered for
 * the screen to go on. Expected texts such as A61 are string keys.
 */
#include "game/Scene/SC_SheZhi.h"

#include <type_traits>

#include "PopupFixture.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "game/Common/LayerBase.h"
#include "game/Layer/GongGaoLayer.h"
#include "game/Layer/HelpLayer.h"
#include "game/Layer/KeFuLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "protobuf/game.pb.h"

namespace {

class SC_SheZhiTest : public popup_test::PopupFixture {
 protected:
  // Both codes go into PlayerRecord before the screen is created, because the layout depends on
  // them: a non-empty invitedBy hides the invite row. The one frame afterwards lets the scene
  // change take effect before a test looks up widgets.
  SC_SheZhi* enter(const std::string& invitedBy = "") {
    PlayerRecord::GetSingletonPtr()->setInvite_code("ME123");
    PlayerRecord::GetSingletonPtr()->setBe_invited_code(invitedBy);
    SC_SheZhi* s = SC_SheZhi::create();
    mgr->changeSceneToscene(SS_SheZhi, s, false);
    harness.runFrames(1);
    return s;
  }
  static engine::Widget* widget(SC_SheZhi* s, const char* name) { return s->getLayout()->GetUIWidget(name); }
  // Gives an empty string when the widget is missing or is no Button, so a wrong name ends as a
  // failed comparison and not as a null access.
  static std::string title(SC_SheZhi* s, const char* name) {
    auto* b = dynamic_cast<engine::Button*>(widget(s, name));
    return b ? b->getTitleText() : "";
  }
  // Opens the code box from its row, types the code and confirms, all by taps.
  void submitCode(SC_SheZhi* s, int row, const std::string& code) {
    // Row 0 is the gift code row, any other number the invite row; both open the same box. An
    // ASSERT in this helper leaves only the helper, so the calling test still runs on to its own
    // checks.
    ASSERT_TRUE(driver.tap(row == 0 ? "DuiHuanMa" : "YaoQingMa"));
    ASSERT_NE(s->getCodeBox(), nullptr);
    ASSERT_NE(s->getField(), nullptr);
    if (!code.empty()) {
      ASSERT_TRUE(driver.typeInto("FieldLable", code));
    }
    ASSERT_TRUE(driver.tap("btn_Sure"));
  }
};

TEST_F(SC_SheZhiTest, ChatTipButtonOnlyFlipsItsSwitchAndTitle) {
  SC_SheZhi* s = enter();
  DataContainer* data = DataContainer::getInstance();
  // The starting values are read, not assumed, so the test holds whichever way the switch stands.
  // If chat starts true, the title goes from A304 to A305 and the other two switches must keep
  // their values.
  const bool music = data->getIsMusicBg(), sound = data->getIsEffect(), chat = data->getisMessEffect();
  EXPECT_EQ(title(s, "btn_TiShi"), chat ? "A304" : "A305");
  ASSERT_TRUE(driver.tap("btn_TiShi"));
  EXPECT_EQ(data->getisMessEffect(), !chat);
  EXPECT_EQ(title(s, "btn_TiShi"), !chat ? "A304" : "A305");
  EXPECT_EQ(data->getIsMusicBg(), music);
  EXPECT_EQ(data->getIsEffect(), sound);
}

TEST_F(SC_SheZhiTest, ShareButtonAndUserRowDoNothing) {
  SC_SheZhi* s = enter();
  // Both counts are taken before the taps: a pop-up added to the screen would change the first, a
  // request sent would change the second.
  const size_t children = s->getChildrenCount(), requests = http.requests().size();
  // Neither row is shown to the player, so neither can be pressed.
  EXPECT_FALSE(driver.tap("btn_Weibo"));
  EXPECT_FALSE(driver.tap("YongHu"));
  EXPECT_EQ(s->getChildrenCount(), children);
  EXPECT_EQ(http.requests().size(), requests);
}

TEST_F(SC_SheZhiTest, CodesThatNeedNoRequestSendNothingAndCloseTheBox) {
  SC_SheZhi* s = enter();
  const size_t requests = http.requests().size();
  submitCode(s, 0, "");
  EXPECT_EQ(boxText(), "AA_9240");
  EXPECT_EQ(s->getCodeBox(), nullptr);
  // ME123 is the code enter() gave this player, so this is an attempt to invite oneself. It is
  // refused locally with A61, as the empty code above is with AA_9240.
  submitCode(s, 1, "ME123");
  EXPECT_EQ(boxText(), "A61");
  EXPECT_EQ(http.requests().size(), requests);
  // A friend's code is sent, and kept as the player's invited-by code only once the server accepts it.
  submitCode(s, 1, "FRIEND9");
  EXPECT_EQ(http.requests().size(), requests + 1);
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getBe_invited_code(), "");
  // The reply has no field set, so the FRIEND9 found in the record below must come from what the
  // client kept when the code was submitted.
  game::m_users_invite accepted;
  MessageCenter::getInstance()->publish(msgkey::kInvite, &accepted);
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getBe_invited_code(), "FRIEND9");
}

TEST_F(SC_SheZhiTest, TheCodeBoxOpensAndClosesByTaps) {
  SC_SheZhi* s = enter();
  ASSERT_TRUE(driver.tap("DuiHuanMa"));
  ASSERT_NE(s->getCodeBox(), nullptr);
  EXPECT_TRUE(driver.typeInto("FieldLable", "GIFT-1"));
  ASSERT_TRUE(driver.tap("btn_Exit"));
  EXPECT_EQ(s->getCodeBox(), nullptr);
  // The other row is tapped on purpose: it would take no press if the closed box still covered the
  // settings.
  EXPECT_TRUE(driver.tap("YaoQingMa")) << "the settings take taps again";
  ASSERT_TRUE(driver.tap("btn_Exit"));
}

TEST_F(SC_SheZhiTest, ARedeemedCodesGiftListClosesByTapsAndCoversTheRowsMeanwhile) {
  SC_SheZhi* s = enter();
  submitCode(s, 0, "WELCOME");
  game::m_codes_destroy redeemed;
  // Two gifts of different types and amounts, 50 of 21002 and one of 6014, give the list more than
  // one entry to show.
  for (int type : {21002, 6014}) {
    game::Gift* gift = redeemed.add_gifts();
    gift->set_gift_type(type);
    gift->set_num(type == 21002 ? 50 : 1);
  }
  MessageCenter::getInstance()->publish(msgkey::kGiftCode, &redeemed);
  harness.runFrames(1);
  // The list lies over the rows: a touch on a row beneath it presses nothing.
  const size_t requests = http.requests().size();
  EXPECT_FALSE(driver.tap("BangZhu"));
  EXPECT_EQ(http.requests().size(), requests);
  ASSERT_TRUE(driver.tap("bt_sure"));
  harness.runFrames(1);
  EXPECT_FALSE(driver.tap("bt_sure")) << "the list is gone";
  EXPECT_TRUE(driver.tap("BangZhu")) << "the settings take taps again";
  ASSERT_TRUE(driver.tap("Bt_close"));
}

TEST_F(SC_SheZhiTest, InvitedPlayersSeeNoInviteRowAndTheRowsBelowMoveUp) {
  // The height is copied out as a number before the second enter() changes the scene, so the first
  // screen is not needed for the comparison.
  float notInvited = widget(enter(), "HuoDong")->getPositionY();
  SC_SheZhi* invited = enter("FRIEND9");
  EXPECT_FALSE(widget(invited, "YaoQingMa")->isVisible());
  // The hidden row leaves a gap of 90, and y grows upwards, so a row below it closes the gap by
  // gaining 90.
  EXPECT_FLOAT_EQ(widget(invited, "HuoDong")->getPositionY(), notInvited + 90);
}

TEST_F(SC_SheZhiTest, HelpNoticesAndFeedbackOpenAndCloseByTaps) {
  for (const char* picture : {"Gy124.png", "Gy128.png"}) engine::PictureManifest::instance().add(picture, engine::Size(116, 50));
  SC_SheZhi* s = enter();
  // Counts the running scene's direct children of one layer type. The argument only carries that
  // type: a typed null pointer is passed, decltype reads its type, and the pointer is never
  // followed.
  auto count = [&](auto* probe) {
    int n = 0;
    for (engine::Node* child : harness.runningScene()->getChildren())
      n += dynamic_cast<std::remove_pointer_t<decltype(probe)>*>(child) != nullptr;
    return n;
  };
  ASSERT_TRUE(driver.tap("BangZhu"));
  ASSERT_EQ(count(static_cast<HelpLayer*>(nullptr)), 1);
  EXPECT_NE(dynamic_cast<engine::ScrollView*>(driver.find("view_lst")), nullptr);
  ASSERT_TRUE(driver.tap("Bt_close"));
  EXPECT_EQ(count(static_cast<HelpLayer*>(nullptr)), 0);

  ASSERT_TRUE(driver.tap("HuoDong"));
  ASSERT_EQ(count(static_cast<GongGaoLayer*>(nullptr)), 1);
  ASSERT_TRUE(driver.tap("btn_close"));
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_EQ(count(static_cast<GongGaoLayer*>(nullptr)), 0);

  ASSERT_TRUE(driver.drag("SheZhi_Drag", engine::Point(0, 600)));  // the feedback button sits at the bottom
  harness.runFor(1.0);                                              // and the list settles
  ASSERT_TRUE(driver.tap("kefuBtn"));
  ASSERT_EQ(count(static_cast<KeFuLayer*>(nullptr)), 1);
  KeFuLayer* kefu = nullptr;
  for (engine::Node* child : harness.runningScene()->getChildren())
    if (auto* k = dynamic_cast<KeFuLayer*>(child)) kefu = k;
  ASSERT_NE(kefu, nullptr);
  EXPECT_TRUE(driver.typeInto(kefu->getEditBox(), "too slow"));
  ASSERT_TRUE(driver.tap("tijaoBtn"));
  EXPECT_EQ(sent("/feedbacks", 1), 1);
  ASSERT_TRUE(driver.tap("closeBtn"));
  EXPECT_EQ(count(static_cast<KeFuLayer*>(nullptr)), 0);
  // After three different layers have come and gone, a row must answer again, which shows that
  // none of them still holds the touches.
  EXPECT_TRUE(driver.tap("BangZhu")) << "the settings take taps again";
  EXPECT_TRUE(driver.tap("Bt_close"));
  (void)s;
}

TEST_F(SC_SheZhiTest, FeedbackIsLimitedAndAnEmptyOneIsRefused) {
  for (const char* picture : {"Gy124.png", "Gy128.png"}) engine::PictureManifest::instance().add(picture, engine::Size(116, 50));
  KeFuLayer* kefu = KeFuLayer::create();
  root->addChild(kefu);
  ASSERT_NE(kefu->getEditBox(), nullptr);
  ASSERT_TRUE(driver.typeInto(kefu->getEditBox(), std::string(150, 'x')));
  // 150 characters were typed and 100 remain: the box cuts the text at its limit and does not
  // refuse it whole.
  EXPECT_EQ(kefu->getEditBox()->getText().size(), 100u);
  kefu->getEditBox()->setText("");
  // Counted after the text is cleared, so the refused empty feedback must leave the number as it
  // is and the later "slow" must raise it by exactly one.
  const size_t requests = http.requests().size();
  ASSERT_TRUE(driver.tap("tijaoBtn"));
  EXPECT_EQ(boxText(), "A463");
  EXPECT_EQ(http.requests().size(), requests);
  ASSERT_TRUE(driver.typeInto(kefu->getEditBox(), "slow"));
  ASSERT_TRUE(driver.tap("tijaoBtn"));
  EXPECT_EQ(http.requests().size(), requests + 1);
  // The reply carries no data; its arrival alone makes the layer drop its edit box and show gan_bg
  // in its place.
  MessageCenter::getInstance()->publish(msgkey::kFeedback, nullptr);
  EXPECT_EQ(kefu->getEditBox(), nullptr);
  EXPECT_TRUE(kefu->getLayout()->GetUIWidget("gan_bg")->isVisible());
  ASSERT_TRUE(driver.tap("closeBtn"));
  EXPECT_EQ(kefu->getParent(), nullptr);
}

}  // namespace
