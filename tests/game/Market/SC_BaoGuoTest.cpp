/*
 * Plays the bag screen from stack to reply: give() fills the player's record, enterBag() opens the
 * screen, use() taps the button in an item's row and used() answers the request as the server
 * would. The tests then compare three things that have to agree: the record's counts, the rows on
 * screen and the requests sent. Stacks are given before the bag is opened, so the rows are there
 * when it appears.
 */
#include "MarketFixture.h"
#include "core/Common/TextFormat.h"
#include "core/Record/Consumable.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/Scene/SC_BaoGuo.h"

namespace {

class BagTest : public market_test::MarketFixture {
 protected:
  // The record receives the raw pointer, and nothing here frees it.
  void give(int id, int count) {
    auto* stack = new Consumable(id);
    stack->setCount(count);
    PlayerRecord::GetSingletonPtr()->addConsumable(stack);
  }
  SC_BaoGuo* enterBag() {
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_BaoGuo, false);
    harness->runFrames(3);
    return dynamic_cast<SC_BaoGuo*>(harness->runningScene());
  }
  ::testing::AssertionResult use(int id) { return driver.tap(in("bag_row_" + std::to_string(id), "bag_use")); }
  // A stack that is gone reads as 0, so callers need no null check.
  int count(int id) {
    Consumable* c = PlayerRecord::GetSingletonPtr()->getConsumableByType(id);
    return c ? c->getCount() : 0;
  }
  ::testing::AssertionResult used() {
    // The path ends in the item's id, which answer() would need to know exactly; this searches for
    // "/props/" instead. The closing slash keeps the plain "/props" list request from being
    // answered by mistake.
    game::m_props_destroy ok;
    ok.set_ok(1);
    for (const auto& r : http.requests())
      if (!r.answered && r.url.find("/props/") != std::string::npos) {
        http.respond(r.id, 200, market_test::envelope(702, ok));
        harness->runFrames(1);
        return ::testing::AssertionSuccess();
      }
    return ::testing::AssertionFailure() << "no use waits";
  }
};

// Three stacks without a row are given before the one with a row, so row and stack positions
// differ. A bag that used its row number as a stack index would send the wrong id.
TEST_F(BagTest, MoneyStacksAndEmptyStacksGetNoRowAndRowsStillUseTheirOwnStack) {
  give(6116, 50);
  give(6117, 5);
  give(6019, 0);
  give(6014, 2);
  ASSERT_NE(enterBag(), nullptr);
  EXPECT_EQ(driver.find("bag_row_6116"), nullptr);
  EXPECT_EQ(driver.find("bag_row_6117"), nullptr);
  EXPECT_EQ(driver.find("bag_row_6019"), nullptr);
  ASSERT_NE(driver.find("bag_row_6014"), nullptr);
  ASSERT_TRUE(use(6014));
  EXPECT_EQ(sent("/props/6014", 1).size(), 1u);
  // One list request in total, with the opening of the bag counted in.
  EXPECT_EQ(sent("/props", 0).size(), 1u);
}

TEST_F(BagTest, AStrengthItemIsCreditedAndTheLastOneOfAStackTakesItsRow) {
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  player->setFightPowerNum(25);
  give(6014, 2);  // worth 10 strength each
  ASSERT_NE(enterBag(), nullptr);
  ASSERT_TRUE(use(6014));
  ASSERT_TRUE(used());
  // 25 + 10 = 35 with one item left; the second use gives 45, empties the stack and takes the row
  // away.
  EXPECT_EQ(player->getFightPowerNum(), 35);
  EXPECT_EQ(count(6014), 1);
  ASSERT_NE(driver.find("bag_row_6014"), nullptr);
  ASSERT_TRUE(use(6014));
  ASSERT_TRUE(used());
  EXPECT_EQ(player->getFightPowerNum(), 45);
  EXPECT_EQ(driver.find("bag_row_6014"), nullptr);
  // A reply whose stack is gone changes nothing.
  EXPECT_FALSE(used());
}

TEST_F(BagTest, EachUseKindAsksTheServerOrLeadsToItsScreenAndRefreshesTheList) {
  struct Case {
    int id;
    const char* path;  // the request the use sends ("" for none)
    sceneState_t screenAfter;
  } cases[] = {
      {6001, "/treasures", SS_BaoGuo}, {6084, "/gifts", SS_BaoGuo}, {6070, "", SS_BaoGuo}, {6074, "", SS_Chat}};
  // Three of each, so no row disappears while the cases run.
  for (const Case& c : cases) give(c.id, 3);
  ASSERT_NE(enterBag(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Requests add up over the loop, so each case compares with the numbers from just before its
    // own tap.
    const size_t lists = sent("/props", 0).size();
    const size_t posts = http.requests().size();
    ASSERT_TRUE(use(c.id));
    EXPECT_EQ(sent("/props", 0).size(), lists + 1);
    // Can ask for exactly 1 although the loop goes on, because no two cases share a path.
    if (*c.path) EXPECT_EQ(sent(c.path, 1).size(), 1u);
    else EXPECT_EQ(http.requests().size(), posts + 1);  // the list only
    harness->runFor(SC_BaoGuo::kBusySeconds + 0.1);  // no answer: the busy overlay gives up
    ASSERT_NE(harness->runningScene(), nullptr);
    // The case that leads to the chat comes last, since the bag is no longer on screen after it
    // and no further row could be tapped.
    EXPECT_EQ(dynamic_cast<SceneBase*>(harness->runningScene())->GetSceneState(), c.screenAfter);
  }
}

// The detail a row's frame opens uses its item through the bag: the request goes, the reply credits
// the item and the detail is gone.
TEST_F(BagTest, TheDetailsUseButtonUsesTheItemThroughTheBag) {
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  player->setFightPowerNum(25);
  give(6014, 2);
  ASSERT_NE(enterBag(), nullptr);
  ASSERT_TRUE(driver.tap(in("bag_row_6014", "bag_frame")));
  harness->runFrames(1);
  ASSERT_TRUE(driver.tap("btn_open"));
  harness->runFrames(1);
  EXPECT_EQ(sent("/props/6014", 1).size(), 1u);
  // The detail closes on the tap itself: the reply is sent further down.
  EXPECT_EQ(driver.find("btn_open"), nullptr);
  ASSERT_TRUE(used());
  EXPECT_EQ(player->getFightPowerNum(), 35);
  EXPECT_EQ(count(6014), 1);
}

TEST_F(BagTest, ABoxOrPackRowOffersOpenAndAnyOtherRowOffersUse) {
  struct Case {
    int id;
    const char* title;
  } cases[] = {{6000, "Open"}, {6001, "Open"}, {6084, "Open"}, {6014, "Use"}, {6070, "Use"}};
  for (const Case& c : cases) give(c.id, 1);
  ASSERT_NE(enterBag(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Row buttons share one name, so the lookup starts from the item's own row.
    auto* button = dynamic_cast<engine::Button*>(in("bag_row_" + std::to_string(c.id), "bag_use"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), c.title);
  }
}

TEST_F(BagTest, AnOpenedPackShowsWhatItGaveAndAddsItToTheRecord) {
  give(6084, 1);
  ASSERT_NE(enterBag(), nullptr);
  ASSERT_TRUE(use(6084));
  game::m_gifts_create opened;
  game::Gift* g = opened.add_gifts();
  g->set_gift_type(6019);
  g->set_num(4);
  ASSERT_TRUE(answer("/gifts", 704, opened));
  // The player held none before, so the pack's 4 make a new stack.
  EXPECT_EQ(count(6019), 4);
  EXPECT_TRUE(shows(text("A567")));
  EXPECT_TRUE(shows(text("A826")));
  ASSERT_TRUE(driver.tap("btn_ok"));
  harness->runFrames(1);
  EXPECT_FALSE(shows(text("A567")));
}

// The session from SetUp grants no VIP days. The refusal comes before anything is sent, which the
// count of 0 posts shows.
TEST_F(BagTest, OpeningManyBoxesNeedsVipDays) {
  give(6001, 5);
  ASSERT_NE(enterBag(), nullptr);
  ASSERT_TRUE(driver.tap(in("bag_row_6001", "bag_open_many")));
  EXPECT_TRUE(shows(text("AA_9164")));
  EXPECT_EQ(sent("/treasures", 1).size(), 0u);
}

TEST_F(BagTest, TheRenameCardRefusesABlankStartAndSendsAGoodName) {
  give(6071, 1);
  ASSERT_NE(enterBag(), nullptr);
  ASSERT_TRUE(use(6071));
  // The two leading spaces are what gets the name refused; the same name without them passes
  // below.
  ASSERT_TRUE(driver.typeInto("edit_new_name", "  Li"));
  ASSERT_TRUE(driver.tap("ok_btn"));
  EXPECT_EQ(sent("/users/set_name", 1).size(), 0u);
  EXPECT_TRUE(shows(text("A466")));
  // The message is closed first, and then the rename dialog under it.
  ASSERT_TRUE(driver.tap("btn_confirm"));
  ASSERT_TRUE(driver.tap("cancle_btn"));
  harness->runFrames(1);
  EXPECT_EQ(driver.find("ok_btn"), nullptr);

  // The refused try did not use up the card: its row is still there and opens the dialog again.
  ASSERT_TRUE(use(6071));
  ASSERT_TRUE(driver.typeInto("edit_new_name", "Li"));
  ASSERT_TRUE(driver.tap("ok_btn"));
  auto sets = sent("/users/set_name", 1);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(hasField(sets[0].body, "name=Li"));
  EXPECT_TRUE(hasField(sets[0].body, "prop_type=6071"));
  game::m_users_set_name ok;
  ok.set_ok(1);
  ASSERT_TRUE(answer("/users/set_name", 108, ok));
  // The record still held the session's name, Tester, until this reply.
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getName(), "Li");
  EXPECT_EQ(driver.find("ok_btn"), nullptr);
}

}  // namespace

namespace {

// A chest whose contents gifts.xml lists says what it opens into, not its record's shop value.
TEST_F(BagTest, AChestSaysWhatItOpensInto) {
  give(6094, 1);
  give(6093, 1);  // a pouch with no listed contents keeps its own text
  ASSERT_NE(enterBag(), nullptr);
  // Spells out the contents from the shipped tables, so a change to this chest's data has to be
  // made here too.
  EXPECT_TRUE(shows("Opens into Gold x300, Great Rune x2, Tiger Tooth x1."));
  EXPECT_FALSE(shows("Opens into 50 gold."));
  // Without listed contents the text is still built from the record's shop value, so the expected
  // string is formatted from that same field.
  EXPECT_TRUE(shows(TextFormat::format(text("Q188"), {CDataManager::Instance()->GetConsumables(6093)->shopValue})));
}

}  // namespace
