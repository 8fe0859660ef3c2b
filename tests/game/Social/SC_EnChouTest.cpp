/*
 * Puts the friends screen through whole sessions: input goes in as taps and typed text, the
 * outgoing requests are read back, and prepared replies stand for the server. enterRelations()
 * opens the screen with a friend list of a chosen size and found() supplies search results, so a
 * tap on a row needs the matching reply first. The long test is one session in a fixed order, each
 * step starting from the state the one before it left.
 */
#include "core/Net/DataContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/Scene/SC_EnChou.h"
#include "tests/game/Market/MarketFixture.h"

namespace {

class RelationsTest : public market_test::MarketFixture {
 protected:
  // Friend i gets the id "u" plus i and the name "Friend" plus i, counted from 0 like the rows, so
  // a request body tells which row was tapped. The result is null if another scene is running.
  SC_EnChou* enterRelations(int friends) {
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_EnChou, false);
    harness->runFrames(3);
    game::m_relations_index list;
    for (int i = 0; i < friends; ++i) {
      game::Relation* r = list.add_users();
      r->set_id("u" + std::to_string(i));
      r->set_name("Friend" + std::to_string(i));
      r->set_level(10 + i);
    }
    EXPECT_TRUE(answer("/relations", 1301, list));
    return dynamic_cast<SC_EnChou*>(harness->runningScene());
  }
  ::testing::AssertionResult found(const std::vector<std::string>& names) {
    game::m_relations_search r;
    for (const std::string& n : names) {
      game::Relation* u = r.add_users();
      u->set_id("id-" + n);
      u->set_name(n);
      u->set_level(7);
    }
    return answer("/relations/search", 1302, r);
  }
};

TEST_F(RelationsTest, NoFriendsGiveAnEmptyListJustTallerThanThePanel) {
  SC_EnChou* screen = enterRelations(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getList()->getInnerContainerSize().height, screen->getList()->getSize().height + 5);
  EXPECT_EQ(driver.find("friend_row_0"), nullptr);
}

TEST_F(RelationsTest, AFriendIsFoundAddedSentANoteAndRemoved) {
  SC_EnChou* screen = enterRelations(3);
  ASSERT_NE(driver.find("friend_row_2"), nullptr);

  ASSERT_TRUE(driver.tap("btn_mode"));  // search mode: an empty search at once
  EXPECT_TRUE(screen->isSearching());
  auto searches = sent("/relations/search", 1);
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_TRUE(hasField(searches[0].body, "key="));
  ASSERT_TRUE(found({"Ann", "Bo"}));
  ASSERT_TRUE(driver.typeInto("edit_search", "Bo"));
  ASSERT_TRUE(driver.tap("btn_find"));
  // sent() also returns the earlier requests, so the empty search still counts and the typed one
  // is second, at back().
  ASSERT_EQ(sent("/relations/search", 1).size(), 2u);
  EXPECT_TRUE(hasField(sent("/relations/search", 1).back().body, "key=Bo"));
  ASSERT_TRUE(found({"Bo"}));
  ASSERT_TRUE(driver.tap(in("found_row_0", "btn_invite")));
  auto adds = sent("/relations", 1);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_TRUE(hasField(adds[0].body, "user_id=id-Bo"));
  EXPECT_TRUE(shows(text("A397")));
  ASSERT_TRUE(driver.tap("btn_confirm"));

  // A missing tab yields a text that equals no title, so the check fails readably instead of
  // following a null pointer.
  auto tabTitle = [this] {
    auto* tab = dynamic_cast<engine::Button*>(driver.find("btn_XiTong"));
    return tab ? tab->getTitleText() : "<none>";
  };
  EXPECT_EQ(tabTitle(), text("A288"));
  ASSERT_TRUE(driver.tap("btn_mode"));  // back to the friends, under their own title
  EXPECT_FALSE(screen->isSearching());
  EXPECT_FALSE(visible("btn_find"));
  EXPECT_EQ(tabTitle(), "Friends");
  ASSERT_TRUE(driver.tap(in("friend_row_1", "btn_note")));
  ASSERT_TRUE(driver.typeInto("wordField", "see you at the arena"));
  ASSERT_TRUE(driver.tap("send_btn"));
  auto notes = sent("/messages", 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(hasField(notes[0].body, "user_id=u1")) << notes[0].body;
  ASSERT_TRUE(driver.tap("btn_confirm"));

  ASSERT_TRUE(driver.tap(in("friend_row_1", "btn_remove")));
  EXPECT_EQ(sent("/relations/u1", 1).size(), 1u);
  ASSERT_TRUE(driver.tap("btn_confirm"));
  // The others are shown again, renumbered from 0.
  EXPECT_EQ(driver.find("friend_row_2"), nullptr);
  ASSERT_NE(driver.find("friend_row_1"), nullptr);
  // Taking u1 out of u0, u1 and u2 moves Friend2 from index 2 to 1, in the session's list as well
  // as on the screen.
  EXPECT_EQ(DataContainer::getInstance()->getRelationsUser().users.at(1).name, "Friend2");
}

TEST_F(RelationsTest, AFullFriendListRefusesAddingLocally) {
  enterRelations(SC_EnChou::kMaxFriends);
  ASSERT_TRUE(driver.tap("btn_mode"));
  ASSERT_TRUE(found({"Ann"}));
  ASSERT_TRUE(driver.tap(in("found_row_0", "btn_invite")));
  // With kMaxFriends already listed the screen answers by itself with A486, and no request leaves.
  EXPECT_TRUE(shows(text("A486")));
  EXPECT_EQ(sent("/relations", 1).size(), 0u);
}

}  // namespace
