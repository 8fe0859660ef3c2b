/*
 * Runs the mailbox screen against prepared message lists and checks the rows, the buttons, the
 * requests sent and the session data that result. enterMail() opens the screen and answers its
 * list request, after which rowText(), rowHas() and onScreen() read back what the player would
 * see. Rows are numbered from 0 within the current tab, newest mail first, so a row number has a
 * meaning only once the tab is chosen. The counter-attack tests also play a fight scene to its end
 * and then look at the mailbox it returns to.
 */
#include "core/Common/TextFormat.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "game/Common/LoadingLayer.h"
#include "game/Layer/ResultLayer.h"
#include "game/Layer/Sendchat.h"
#include "game/Layer/XiaoXiFanJiResultLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SC_EnChou.h"
#include "game/Scene/SC_XiaoXi.h"
#include "tests/game/Fight/FightFixture.h"
#include "tests/game/Market/MarketFixture.h"

namespace {

// One message of a prepared list. The defaults describe an unopened mail without a gift, so a test
// spells out only what its case depends on. The tests fill the fields by position, so a new field
// belongs at the end.
struct Mail {
  int id;
  int type;
  std::string content;
  int gift = 0;
  int open = 0;
  std::string sender = "rival";
};

class MailTest : public market_test::MarketFixture {
 protected:
  SC_XiaoXi* enterMail(const std::vector<Mail>& mails) {
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_XiaoXi, false);
    harness->runFrames(3);
    EXPECT_TRUE(answerMail(mails));
    return dynamic_cast<SC_XiaoXi*>(harness->runningScene());
  }
  ::testing::AssertionResult answerMail(const std::vector<Mail>& mails) {
    game::m_messages_index list;
    for (const Mail& m : mails) {
      game::Message* g = list.add_messages();
      g->set_id(m.id);
      g->set_sender_id(m.sender);
      g->set_content(m.content);
      g->set_message_type(m.type);
      g->set_gift_type(m.gift);
      g->set_open(m.open);
      // The time grows with the id, so the highest id is the newest mail: of ids 1, 2 and 7 on one
      // tab, 7 takes row 0.
      g->set_timestamp(1000 + m.id);
    }
    return answer("/messages", 1201, list);
  }
  std::string rowText(int row) const {
    auto* l = dynamic_cast<engine::LabelWidget*>(in(TextFormat::format("mail_row_%d", {row}), "txt_mail"));
    // A missing row or label gives a text that no mail has, so a comparison fails with a readable
    // value.
    return l ? l->getStringValue() : "<no row>";
  }
  // True needs a button that exists, is visible and accepts touches. False therefore covers an
  // absent row as well as a hidden or disabled button.
  bool rowHas(int row, const char* button) const {
    engine::Widget* b = in(TextFormat::format("mail_row_%d", {row}), button);
    return b && b->isVisible() && b->isTouchEnabled();
  }
  std::string name(int id) const { return CDataManager::Instance()->GetNameByID(id); }
  // Looks through the direct children of the running scene and returns the first one of the type,
  // or null. A layer nested deeper is not found.
  template <class T>
  T* onScreen() const {
    for (engine::Node* child : harness->runningScene()->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
  }
  bool battleEnds() {
    // Stops as soon as the running scene is no longer the fight. The limit of 60 * 120 = 7200
    // keeps a fight that does not end from hanging the run.
    return harness->runUntil([this] { return !dynamic_cast<FightScene*>(harness->runningScene()); }, 60 * 120);
  }
};

TEST_F(MailTest, EachTabShowsItsOwnMessagesNewestFirstWithTheirTexts) {
  // The type decides both the tab and the text. Types 0, 3 and 4 land on the system tab, 2, 6 and
  // 7 among the rewards, 1 and 10 on the player tab; the ids fix the order inside each tab.
  SC_XiaoXi* screen = enterMail({{1, 0, "Welcome"},
                                 {2, 4, "Thief", 9001},
                                 {3, 2, "Spring", 6084},
                                 {4, 6, "0"},
                                 {5, 6, "300"},
                                 {6, 7, "Hero", 6084},
                                 {7, 3, "Duelist"},
                                 {8, 1, "hello"},
                                 {9, 10, "Bo"}});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getTab(), SC_XiaoXi::kTabSystem);
  // Notices: the arena notice (newest) leads to the arena, the robbery names the fragment taken.
  EXPECT_EQ(rowText(0), TextFormat::format(text("AC_3"), {"Duelist"}));
  EXPECT_TRUE(rowHas(0, "btn_arena"));
  EXPECT_EQ(rowText(1), TextFormat::format(text("AC_4"), {"Thief"}) + name(9001));
  EXPECT_TRUE(rowHas(1, "btn_fanji"));
  EXPECT_EQ(rowText(2), "Welcome");
  EXPECT_EQ(driver.find("mail_row_3"), nullptr);
  // The scroll area grows with the rows but does not shrink below the panel: it is the height of
  // three rows or that of the list itself, whichever is larger.
  EXPECT_EQ(screen->getList()->getInnerContainerSize().height,
            std::max(3 * SC_XiaoXi::kRowHeight, screen->getList()->getSize().height));

  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_EQ(screen->getTab(), SC_XiaoXi::kTabRewards);
  // A pack's contents: each thing with its count, a comma and a space between them.
  const std::string contents = name(2001) + " x1, " + name(21002) + " x50";
  // contents is built from the item table and would follow a wrong entry there, so the literal
  // pins the actual words and counts.
  EXPECT_EQ(contents, "Bamboo Staff x1, Gold x50");
  EXPECT_EQ(rowText(0), text("AC_7") + "Hero" + contents);  // the key's text, then the content
  EXPECT_EQ(rowText(1), TextFormat::format(text("AC_6"), {"300"}));
  EXPECT_EQ(rowText(2), TextFormat::format(text("AC_8"), {"0"}));  // no silver named: the other text
  EXPECT_EQ(rowText(3), TextFormat::format(text("AC_2"), {"Spring"}) + contents);
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(rowHas(row, "btn_gift")) << row;

  ASSERT_TRUE(driver.tap("btn_LiuYan"));
  EXPECT_EQ(rowText(0), TextFormat::format(text("AC_10"), {"Bo"}));
  EXPECT_TRUE(rowHas(0, "btn_accept"));
  EXPECT_TRUE(rowHas(0, "btn_refuse"));
  EXPECT_EQ(rowText(1), TextFormat::format(text("AC_1"), {"hello"}));
  EXPECT_TRUE(rowHas(1, "btn_reply"));
  EXPECT_EQ(driver.find("mail_row_2"), nullptr);
}

TEST_F(MailTest, TakingARewardSendsItOnceAndShowsWhatItGave) {
  // Mail 4 is the newer one and already opened, so it takes row 0, and the reward still to be
  // claimed is in row 1.
  enterMail({{3, 2, "Spring", 6084}, {4, 6, "300", 0, 1}});
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_FALSE(rowHas(0, "btn_gift"));  // already taken
  ASSERT_TRUE(driver.tap(in("mail_row_1", "btn_gift")));
  auto puts = sent("/messages/3", 1);
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_TRUE(hasField(puts[0].body, "_method=put"));
  EXPECT_TRUE(hasField(puts[0].body, "message_type=2"));
  EXPECT_FALSE(driver.tap(in("mail_row_1", "btn_gift")));  // disabled while the answer comes
  // The count stays at 1, so the second tap sent nothing.
  EXPECT_EQ(sent("/messages/3", 1).size(), 1u);

  // Read before the reply, so that the check is on the gain of 50 and does not depend on the
  // starting balance.
  const int gold = PlayerRecord::GetSingletonPtr()->getGoldNum();
  game::m_messages_update reply;
  game::Gift* g = reply.add_gifts();
  g->set_gift_type(21002);
  g->set_num(50);
  ASSERT_TRUE(answer("/messages/3", 1202, reply));
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getGoldNum(), gold + 50);
  ResultLayer* popup = onScreen<ResultLayer>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->getGifts().size(), 1u);
  EXPECT_EQ(popup->getGifts()[0].type, 21002);
  // Shown again, the taken mail offers nothing more.
  ASSERT_TRUE(driver.tap("btn_XiTong"));
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_FALSE(rowHas(1, "btn_gift"));
}

TEST_F(MailTest, ARefusedOrFailedClaimLeavesTheRewardToTakeAndOnlyTheServersWordMarksIt) {
  enterMail({{3, 2, "Spring", 6084}, {5, 5, "Arena", 6084}});
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  // Reads the mark from the session data and not from the row. The value -1 means the mail is not
  // there, which keeps it apart from 0 (still to take) and 1 (taken).
  auto sessionOpen = [](int id) {
    for (const MessagesData& m : DataContainer::getInstance()->getMessageData())
      if (m.id == id) return m.open;
    return -1;
  };
  // Row 0 is the newest, mail 5.
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_gift")));
  ASSERT_EQ(sent("/messages/5", 1).size(), 1u);
  EXPECT_EQ(sessionOpen(5), 0) << "not taken before the server says so";
  // One claim at a time: the other reward waits.
  ASSERT_TRUE(driver.tap(in("mail_row_1", "btn_gift")));
  // The tap itself succeeds, so the second button is still live; it is the request that is held
  // back while mail 5 waits for its answer.
  EXPECT_TRUE(sent("/messages/3", 1).empty());

  // Refused (already taken elsewhere, say): the error shows and the reward is offered again.
  game::m_error refused;
  // The error carries 1202, the id a successful answer to this claim would have, and so names what
  // was refused. The envelope around it has its own id, 9999, in place of 1202.
  refused.set_id(1202);
  refused.set_error_code(9002);
  game::m_message envelope;
  envelope.set_id(9999);
  envelope.set_data(refused.SerializeAsString());
  for (const auto& r : sent("/messages/5", 1)) http.respond(r.id, 200, envelope.SerializeAsString());
  harness->runFrames(1);
  EXPECT_EQ(sessionOpen(5), 0);
  EXPECT_TRUE(rowHas(0, "btn_gift"));
  MessageLayer* box = MessageLayer::peekInstance();
  ASSERT_TRUE(box && box->getParent());
  box->removeFromParent();

  // Lost on the way: offered again too.
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_gift")));
  ASSERT_EQ(sent("/messages/5", 1).size(), 2u);
  // The refused claim is still in the list, so the retry is the second entry and back() picks the
  // one that has no answer yet.
  http.fail(sent("/messages/5", 1).back().id, "connection reset");
  harness->runFrames(1);
  EXPECT_TRUE(rowHas(0, "btn_gift"));
  EXPECT_EQ(sessionOpen(5), 0);
  if (MessageLayer* lost = MessageLayer::peekInstance()) lost->removeFromParent();

  // Taken: marked, here and in the session, and offered no more.
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_gift")));
  game::m_messages_update reply;
  reply.add_gifts()->set_gift_type(21001);
  ASSERT_TRUE(answer("/messages/5", 1202, reply));
  EXPECT_EQ(sessionOpen(5), 1);
  // Mail 3 was tapped earlier while the other claim was pending. That tap must leave no mark, or
  // its reward would be lost to the player.
  EXPECT_EQ(sessionOpen(3), 0);
  EXPECT_FALSE(rowHas(0, "btn_gift"));
  ASSERT_TRUE(driver.tap("btn_XiTong"));
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_FALSE(rowHas(0, "btn_gift"));
  EXPECT_TRUE(rowHas(1, "btn_gift"));
}

TEST_F(MailTest, AnsweringOneFriendRequestHidesOnlyThatRowsButtons) {
  // The note with id 6 sits between the two requests, so Bo has row 0 and Ann row 2. Mixing up a
  // row number with a position among the requests would show here.
  SC_XiaoXi* screen = enterMail({{5, 10, "Ann", 0, 0, "u-ann"}, {6, 1, "hi"}, {7, 10, "Bo", 0, 0, "u-bo"}});
  ASSERT_TRUE(driver.tap("btn_LiuYan"));
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_accept")));  // Bo, the newest
  auto answers = sent("/relations/accept", 1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(hasField(answers[0].body, "message_id=7"));
  // The mail is named by its own id, not by its row. In this field 0 accepts and 1 refuses, as
  // Ann's answer shows further down.
  EXPECT_TRUE(hasField(answers[0].body, "type=0"));
  // The buttons go as soon as the answer is sent, before any reply. A reward claim differs: its
  // mail is not marked until the server confirms it.
  EXPECT_FALSE(rowHas(0, "btn_accept"));
  EXPECT_FALSE(rowHas(0, "btn_refuse"));
  EXPECT_TRUE(rowHas(2, "btn_accept"));
  EXPECT_TRUE(rowHas(2, "btn_refuse"));

  ASSERT_TRUE(driver.tap(in("mail_row_2", "btn_refuse")));  // Ann
  answers = sent("/relations/accept", 1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(hasField(answers[1].body, "message_id=5"));
  EXPECT_TRUE(hasField(answers[1].body, "type=1"));
  // Both requests are marked in the session while their replies are still outstanding, and the
  // note between them stays at 0.
  for (const MessagesData& m : DataContainer::getInstance()->getMessageData())
    EXPECT_EQ(m.open, m.message_type == 10 ? 1 : 0) << m.id;
  game::m_relations_accept accepted;
  accepted.set_id("u-bo");
  accepted.set_name("Bo");
  accepted.set_level(9);
  ASSERT_TRUE(answer("/relations/accept", 1304, accepted));  // nothing to do

  // Leaving the tab and returning must not bring the buttons back, so hiding them on the widgets
  // of the first showing would not be enough.
  ASSERT_TRUE(driver.tap("btn_XiTong"));
  ASSERT_TRUE(driver.tap("btn_LiuYan"));
  EXPECT_EQ(screen->getTab(), SC_XiaoXi::kTabPlayer);
  EXPECT_FALSE(rowHas(0, "btn_accept"));
  EXPECT_FALSE(rowHas(2, "btn_refuse"));
}

TEST_F(MailTest, ANoteIsAnsweredThroughTheNoteDialogAtMostTwentyCharacters) {
  enterMail({{8, 1, "hello", 0, 0, "u-ann"}});
  ASSERT_TRUE(driver.tap("btn_LiuYan"));
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_reply")));
  // Two three-byte characters and nineteen letters: the field keeps twenty characters, whole.
  const std::string twenty = "\xe4\xbd\xa0\xe5\xa5\xbd" + std::string(18, 'a');
  // twenty holds 2 + 18 = 20 characters in 6 + 18 = 24 bytes. The extra letter would be the 21st
  // and is dropped, while a limit counted in bytes would already have cut the text at 20 bytes.
  ASSERT_TRUE(driver.typeInto("wordField", twenty + "a"));
  auto* field = dynamic_cast<engine::TextField*>(driver.find("wordField"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getStringValue(), twenty);
  ASSERT_TRUE(driver.tap("send_btn"));
  auto notes = sent("/messages", 1);
  ASSERT_EQ(notes.size(), 1u);
  // The note goes back to the sender of the mail, whose id the test never typed.
  EXPECT_TRUE(hasField(notes[0].body, "user_id=u-ann")) << notes[0].body;
  EXPECT_TRUE(shows(text("A397")));
  ASSERT_TRUE(driver.tap("btn_confirm"));
  EXPECT_EQ(driver.find("wordField"), nullptr);  // the dialog closed
}

TEST_F(MailTest, TheArenaNoticeLeadsToTheArena) {
  // Type 11 offers the same arena button that type 3 has in the tab test.
  enterMail({{1, 11, "12"}});
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_arena")));
  harness->runFrames(3);
  ASSERT_NE(harness->runningScene(), nullptr);
  EXPECT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), SS_PaiWei);
}

TEST_F(MailTest, AWonCounterAttackPlaysTheFightThenShowsItsPrizeOverTheMailbox) {
  SC_XiaoXi* screen = enterMail({{2, 4, "Thief", 9001, 0, "u-thief"}});
  // Kept from before the fight, because the check after the reply is that exactly one point is
  // gone.
  const int combat = PlayerRecord::GetSingletonPtr()->getPowerNUm();
  ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_fanji")));
  auto fights = sent("/fragments", 1);
  ASSERT_EQ(fights.size(), 1u);
  // Both fields come from the mail: its sender is the opponent and its gift type is the fragment
  // to win back.
  EXPECT_TRUE(hasField(fights[0].body, "user_id=u-thief"));
  EXPECT_TRUE(hasField(fights[0].body, "frag_type=9001"));
  EXPECT_TRUE(LoadingLayer::isShowing());
  EXPECT_EQ(canpian_palyer_name, "Thief");

  game::m_fragments_create reply;
  *reply.mutable_battle() = fight_test::duelOfTwo().battle(1);
  reply.mutable_gift()->set_gift_type(9001);
  reply.mutable_gift()->set_num(1);
  ASSERT_TRUE(answer("/fragments", 1402, reply));
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getPowerNUm(), combat - 1);
  // The outcome layer is there before the fight has begun to play. It is made when the reply
  // arrives and waits on the mailbox until the fight is over.
  ASSERT_NE(screen->getResultLayer(), nullptr);
  EXPECT_TRUE(screen->getResultLayer()->showsPrize());
  EXPECT_EQ(canpian_name, name(9001));
  EXPECT_EQ(DataContainer::getInstance()->getBattleReportRank(), 1);
  harness->runFrames(2);
  ASSERT_NE(dynamic_cast<FightScene*>(harness->runningScene()), nullptr);
  ASSERT_TRUE(battleEnds());
  // The same scene object runs again, not a new mailbox, which is why the layers made before the
  // fight can still be found on it.
  EXPECT_EQ(harness->runningScene(), screen);
  // The prize pop-up and the outcome wait on the mailbox.
  ResultLayer* popup = onScreen<ResultLayer>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getGifts().at(0).type, 9001);
  const auto* fragment =
      dynamic_cast<const cPartSkillItem*>(CDataManager::Instance()->PartSkillTable().GetItem(9001));
  ASSERT_NE(fragment, nullptr);
  // The fragment's text names how many fragments the skill needs: no mark is left unfilled.
  const std::string info = TextFormat::format(
      text("D117"), {name(9001), name(9001), name(fragment->skillId), static_cast<int>(fragment->needNum)});
  // The text expected and the text shown come from the same key, so both could carry an unfilled
  // mark and still match. Looking for a percent sign catches that.
  EXPECT_EQ(info.find('%'), std::string::npos) << info;
  EXPECT_TRUE(shows(info));
  EXPECT_TRUE(shows(name(fragment->skillId)));
  ASSERT_TRUE(driver.tap("ButtonClose"));  // the prize card first, then the outcome
  ASSERT_TRUE(driver.tap("share_btn"));
  EXPECT_EQ(onScreen<XiaoXiFanJiResultLayer>(), nullptr);
}

TEST_F(MailTest, ACounterAttackWithoutAPrizeSaysWhy) {
  struct Case {
    int rank;
    // hasExist tells whether the reply carries the field at all, exist what it says. An absent
    // field and a false one lead to different texts, D115 and D146.
    bool hasExist, exist;
    const char* key;
  };
  // The first two cases differ in rank alone: -1 gives D147 and 1 gives D115. The last two share
  // rank 1 and differ in whether the exist field was sent.
  for (const Case& c : {Case{-1, false, false, "D147"}, Case{1, false, false, "D115"}, Case{1, true, false, "D146"}}) {
    SCOPED_TRACE(c.key);
    SC_XiaoXi* screen = enterMail({{2, 4, "Thief", 9001}});
    ASSERT_TRUE(driver.tap(in("mail_row_0", "btn_fanji")));
    game::m_fragments_create reply;
    *reply.mutable_battle() = fight_test::duelOfTwo().battle(c.rank);
    if (c.hasExist) reply.set_exist(c.exist);
    ASSERT_TRUE(answer("/fragments", 1402, reply));
    ASSERT_NE(screen->getResultLayer(), nullptr);
    EXPECT_FALSE(screen->getResultLayer()->showsPrize());
    harness->runFrames(2);
    ASSERT_TRUE(battleEnds());
    EXPECT_TRUE(shows(text(c.key)));
    EXPECT_FALSE(visible("re_fight_btn"));
    // Without a prize the outcome layer stands alone, with no prize card over it to close first.
    EXPECT_EQ(onScreen<ResultLayer>(), nullptr);
    ASSERT_TRUE(driver.tap("close_btn"));
    EXPECT_EQ(onScreen<XiaoXiFanJiResultLayer>(), nullptr);
  }
}

TEST_F(MailTest, CoveredAndUncoveredTheMailboxListensAgainToKeysDroppedForEveryScreen) {
  SC_XiaoXi* screen = enterMail({{1, 0, "old"}});
  // Pushed on top, so the mailbox stays underneath and the same object comes back after the pop.
  // Changing scenes would not test this.
  SceneMgr::GetSingletonPtr()->PushState(SC_EnChou::create());
  harness->runFrames(3);
  // The screen above drops every observer of the mail keys, the mailbox's too.
  for (int key : std::initializer_list<int>{msgkey::kMailList, msgkey::kMailUpdated, msgkey::kFragmentFight})
    MessageCenter::getInstance()->removeAllObservers(key);
  SceneMgr::GetSingletonPtr()->PopState(false);
  harness->runFrames(3);
  ASSERT_EQ(harness->runningScene(), screen);
  // The new list can reach the rows only if the mailbox has registered for the key again on its
  // return. Otherwise it would still show the single old mail.
  ASSERT_TRUE(answerMail({{1, 0, "old"}, {2, 0, "new"}}));
  EXPECT_EQ(rowText(0), "new");
  EXPECT_EQ(screen->getMessages().size(), 2u);
}

}  // namespace
