/*
 * Checks how the chat screen polls for lines, how many it holds and how it posts. Opening the
 * screen sends the first request for lines, lines() builds the reply, and the largest id received
 * becomes the starting point of the next poll. The tests move time on with runFor(), and a reply
 * is accepted only while a request waits for it, so the order of waiting and answering matters.
 */
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/PlayerRecord.h"
#include "game/Scene/sc_chat.h"
#include "tests/game/Market/MarketFixture.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Utf8.h"

namespace {

class ChatTest : public market_test::MarketFixture {
 protected:
  sc_chat* enterChat() {
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Chat, false);
    harness->runFrames(3);
    return dynamic_cast<sc_chat*>(harness->runningScene());
  }
  static game::m_chats_index lines(const std::vector<std::tuple<int, std::string, std::string>>& chats) {
    game::m_chats_index r;
    for (const auto& [id, name, said] : chats) {
      game::Chat* c = r.add_chats();
      c->set_id(id);
      c->set_name(name);
      c->set_text(said);
    }
    return r;
  }
  void giveHorns(int n) {
    // The stack is handed over as a raw pointer, and nothing here deletes it afterwards.
    auto* stack = new Consumable(sc_chat::kHorn);
    stack->setCount(n);
    PlayerRecord::GetSingletonPtr()->addConsumable(stack);
  }
  engine::LabelWidget* label(const std::string& name) { return dynamic_cast<engine::LabelWidget*>(driver.find(name)); }
  // The 0 selects the requests for lines; posts go to the same path and are looked up with 1.
  size_t polls() const { return sent("/chats", 0).size(); }
};

TEST_F(ChatTest, OwnLinesComeOnceAndThePollAsksFromTheLastIdEveryThreeSeconds) {
  sc_chat* chat = enterChat();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(polls(), 1u);
  ASSERT_TRUE(answer("/chats", 1703, lines({{4, "Tester", "earlier"}, {7, "Ann(V12)", "hi"}, {8, "Bo(V3)", "yo"}})));
  ASSERT_EQ(chat->getLines().size(), 3u);  // the first reply keeps the player's own line
  EXPECT_EQ(chat->getLastId(), 8);
  EXPECT_EQ(label("chat_name_1")->getStringValue(), "Ann(V12):");
  // The colour follows the mark in the name: V12 gives 255, 102, 0, while V3 and a name without a
  // mark stay white.
  EXPECT_EQ(label("chat_text_1")->getColor(), engine::Color3B(255, 102, 0));
  EXPECT_EQ(label("chat_text_2")->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(label("chat_text_0")->getColor(), engine::Color3B(255, 255, 255));

  // The two waits stand on either side of the three-second mark: nothing new after 2.9, the second
  // request by 3.1.
  harness->runFor(2.9);
  EXPECT_EQ(polls(), 1u);
  harness->runFor(0.2);
  ASSERT_EQ(polls(), 2u);
  EXPECT_NE(sent("/chats", 0).back().url.find("last_id=8"), std::string::npos);
  ASSERT_TRUE(answer("/chats", 1703, lines({{9, "Tester(V5)", "mine again"}, {10, "Cy", "later"}})));
  // The player's own posts are put on the screen when they are sent, so taking them from a later
  // poll as well would show them twice. Of the two lines here only Cy's is added, 3 + 1 = 4.
  ASSERT_EQ(chat->getLines().size(), 4u);  // the own line is skipped, marked or not
  EXPECT_EQ(chat->getLines().back().getName(), "Cy");

  EXPECT_FALSE(answer("/chats", 1703, game::m_chats_index()));  // nothing waits yet
  harness->runFor(3.1);
  ASSERT_TRUE(answer("/chats", 1703, game::m_chats_index()));
  EXPECT_EQ(chat->getLines().size(), 4u);
  // An empty reply leaves the last id alone, so the next poll still starts from 10 and not from
  // the beginning.
  EXPECT_EQ(chat->getLastId(), 10);
}

TEST_F(ChatTest, WithoutAnyIdTheScreenNeverPolls) {
  ASSERT_NE(enterChat(), nullptr);
  // An id of 0 counts as none, so there is nothing to poll from. With polling on, 10 seconds would
  // have brought three more requests.
  ASSERT_TRUE(answer("/chats", 1703, lines({{0, "Ann", "no id"}})));
  harness->runFor(10);
  EXPECT_EQ(polls(), 1u);
}

TEST_F(ChatTest, AtMostFiftyLinesAreHeldAndTheHistoryKeepsFortyNine) {
  sc_chat* chat = enterChat();
  std::vector<std::tuple<int, std::string, std::string>> many;
  for (int i = 1; i <= 51; ++i) many.emplace_back(i, "p" + std::to_string(i), "line");
  ASSERT_TRUE(answer("/chats", 1703, lines(many)));
  // 51 lines are one too many, so the oldest, p1, is dropped and p2 comes first. The stored
  // history is one shorter than the screen's list.
  ASSERT_EQ(chat->getLines().size(), 50u);
  EXPECT_EQ(chat->getLines().front().getName(), "p2");
  EXPECT_EQ(CDataManager::Instance()->GetChatList().size(), 49u);
  EXPECT_EQ(chat->getTextUnits(), 50);
}

TEST_F(ChatTest, ALongMultiByteLineIsKeptWholeCharactersInTheFixedRecord) {
  sc_chat* chat = enterChat();
  std::string name, said;
  for (int i = 0; i < 30; ++i) name += "\xE5\x90\x8D";  // 90 bytes
  for (int i = 0; i < 70; ++i) said += "\xE8\xAF\x9D";  // 210 bytes
  ASSERT_TRUE(answer("/chats", 1703, lines({{3, name, said}})));
  const chat_item& line = chat->getLines().at(0);
  // The record is nothing but its two buffers, 64 bytes for the name and 150 for the text, 214
  // together.
  EXPECT_EQ(sizeof line, 214u);
  EXPECT_EQ(line.getName().size(), 63u);  // 21 whole characters
  // One byte is kept for the terminator, which leaves 149. 49 characters of three bytes take 147;
  // a fiftieth would need 150, so it is left out whole instead of being split.
  EXPECT_EQ(line.getText().size(), 147u);  // 49 whole characters
  EXPECT_EQ(line.getName(), name.substr(0, 63));
  EXPECT_EQ(line.getText(), said.substr(0, 147));
  EXPECT_EQ(line.name[63], '\0');
  EXPECT_EQ(line.text[149], '\0');
}

TEST_F(ChatTest, PostingTakesAHornAndWithoutOneTheChatButtonOffersHorns) {
  // The level appears again in the player's own line below, as Tester(V4).
  PlayerRecord::GetSingletonPtr()->setVipLevel(4);
  sc_chat* chat = enterChat();
  ASSERT_TRUE(answer("/chats", 1703, game::m_chats_index()));
  ASSERT_TRUE(driver.tap("chat_btn"));
  ASSERT_NE(driver.find("ok_btn"), nullptr);  // the horn purchase
  ASSERT_TRUE(driver.tap("close_btn"));
  harness->runFrames(1);

  giveHorns(1);
  ASSERT_TRUE(driver.tap("chat_btn"));
  // Nothing has been typed yet. Even with a horn in hand the screen refuses the empty text itself,
  // and no request goes out.
  ASSERT_TRUE(driver.tap("send_btn"));
  EXPECT_TRUE(shows(text("A463")));
  EXPECT_EQ(sent("/chats", 1).size(), 0u);
  ASSERT_TRUE(driver.tap("btn_confirm"));

  ASSERT_TRUE(driver.typeInto("chat_edit", "hello all", false));
  ASSERT_TRUE(driver.tap("send_btn"));
  auto posts = sent("/chats", 1);
  ASSERT_EQ(posts.size(), 1u);
  // A space in a form body may be written as %20 or as a plus sign, and either is accepted.
  EXPECT_TRUE(hasField(posts[0].body, "text=hello%20all") || hasField(posts[0].body, "text=hello+all"))
      << posts[0].body;
  // The line is on the screen before the server has answered.
  ASSERT_EQ(chat->getLines().size(), 1u);
  EXPECT_EQ(label("chat_name_0")->getStringValue(), "Tester(V4):");
  EXPECT_EQ(label("chat_text_0")->getColor(), engine::Color3B(51, 153, 102));
  EXPECT_NE(driver.whyNotTappable(driver.find("send_btn")), "");  // the input closed

  game::m_chats_create accepted;
  accepted.set_ok(1);
  ASSERT_TRUE(answer("/chats", 1704, accepted));
  // Once the post is accepted, the last horn takes its whole stack with it: the lookup gives null,
  // not a stack with count 0.
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getConsumableByType(sc_chat::kHorn), nullptr);
  EXPECT_EQ(label("chat_number_label")->getStringValue(), "0");
}

}  // namespace
