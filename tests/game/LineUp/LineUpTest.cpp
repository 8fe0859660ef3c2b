/*
 * Takes the line-up screen, the picker and the inheritance screen through their taps, requests and
 * replies. The line-up screen works on its own copy of the order until it is confirmed, and the
 * record follows on the reply. The picker has to be told its slot or hero before it is pushed, and
 * what it was told decides which rows it offers and where its confirm button leads. The
 * inheritance screen and the picker take each other's place on the scene stack.
 */
#include "game/Scene/SC_LineUp.h"

#include "LineUpFixture.h"
#include "core/Net/DataContainer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Scene/SC_ChuanGong.h"
#include "game/Scene/SC_UpdateItem.h"

namespace {

using lineup_test::LineUpFixture;

class SC_LineUpTest : public LineUpFixture {
 protected:
  SC_LineUp* enter() {
    // Confirm and cancel both lead back to the parent scene, so it has to be set before the screen
    // is used. The tests expect to land there.
    DataContainer::getInstance()->setParentScene(SS_ZhenRong);
    SC_LineUp* screen = SC_LineUp::create();
    mgr->changeSceneToscene(SS_LineUp, screen, false);
    settle();
    return screen;
  }
  // Takes an index from 0, while the widgets are named from 1: board(1) is "Img_Board_2".
  engine::Widget* board(int i) { return driver.find("Img_Board_" + std::to_string(i + 1)); }
  // Counts as shown only when the button exists, is visible and also takes touches.
  bool changeShown(int i) {
    engine::Widget* w = driver.find("btn_Change_" + std::to_string(i + 1));
    return w && w->isVisible() && w->isTouchEnabled();
  }
};

TEST_F(SC_LineUpTest, ABoardTappedTwiceTogglesItsEnlargementAndItsChangeButton) {
  lineUpOf({1, 28, 6});
  SC_LineUp* screen = enter();
  // With three heroes the boards at indices 3 to 7 have nobody to show.
  for (int i = 3; i < 8; ++i) EXPECT_FALSE(board(i)->isVisible()) << i;
  // What is expected after each of three taps on the same board: selected and enlarged, back to
  // normal with -1 for no selection, then selected again.
  struct Step {
    float scale;
    bool change;
    int selected;
  } steps[] = {{1.04f, true, 1}, {1.0f, false, -1}, {1.04f, true, 1}};
  for (const Step& s : steps) {
    ASSERT_TRUE(driver.tap("Img_Board_2"));
    EXPECT_FLOAT_EQ(board(1)->getScale(), s.scale);
    EXPECT_EQ(changeShown(1), s.change);
    EXPECT_EQ(screen->getSelected(), s.selected);
  }
}

TEST_F(SC_LineUpTest, SwappingTheFirstAndThirdThenConfirmingSendsTheNewOrderAndRenumbersOnTheReply) {
  std::vector<Hero*> heroes = lineUpOf({1, 28, 6});
  SC_LineUp* screen = enter();
  ASSERT_TRUE(driver.tap("btn_Swap_1"));  // nothing selected: the swap button selects its board
  EXPECT_EQ(screen->getSelected(), 0);
  // With board 0 already selected, this second swap button exchanges the two: 1, 2, 3 becomes 3,
  // 2, 1.
  ASSERT_TRUE(driver.tap("btn_Swap_3"));
  EXPECT_EQ(screen->getOrders(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(driver.find("HeroName_1"))->getStringValue(), heroes[2]->GetHeroName());
  EXPECT_EQ(sentTo("/teams/update_orders"), 0);  // a swap sends nothing

  // Created after the swaps and before the confirm, so the single count belongs to the confirmed
  // order.
  lineup_test::KeyCount changed(msgkey::kLineUpChanged);
  ASSERT_TRUE(driver.tap("zheng_queding"));
  EXPECT_EQ(lastForm("/teams/update_orders"), "orders[]=3&orders[]=2&orders[]=1");
  game::m_teams_update_orders reply;
  reply.set_ok(1);
  ASSERT_TRUE(answer("/teams/update_orders", 201, reply));
  EXPECT_EQ(heroes[0]->GetOrderable(), 3);
  EXPECT_EQ(heroes[2]->GetOrderable(), 1);
  // The hero that had number 3 now has number 1 and has moved to the front of the record's list,
  // while number 2 kept its place.
  EXPECT_EQ(rec->GetHero(0), heroes[2]);  // the line-up is sorted again
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(mgr->getState(), SS_ZhenRong);
}

TEST_F(SC_LineUpTest, AChangeButtonSendsTheOrderFirstAndOpensThePickerForThatBoard) {
  lineUpOf({1, 28});
  enter();
  // The board has to be selected first, because its change button is hidden until then.
  ASSERT_TRUE(driver.tap("Img_Board_2"));
  ASSERT_TRUE(driver.tap("btn_Change_2"));
  // The order goes out even though nothing was swapped, and the picker waits for its reply.
  EXPECT_EQ(lastForm("/teams/update_orders"), "orders[]=1&orders[]=2");
  EXPECT_EQ(dynamic_cast<SC_UpdateItem*>(harness.runningScene()), nullptr);  // only after the reply
  game::m_teams_update_orders reply;
  reply.set_ok(1);
  ASSERT_TRUE(answer("/teams/update_orders", 201, reply));
  settle();
  auto* picker = dynamic_cast<SC_UpdateItem*>(harness.runningScene());
  ASSERT_NE(picker, nullptr);
  // The picker counts line-up places from 0, so the second board arrives as 1.
  EXPECT_EQ(picker->getLineUpIndex(), 1);
  EXPECT_EQ(picker->getSlotKind(), 8);
}

TEST_F(SC_LineUpTest, CancelDropsTheSwapsAndSendsNothing) {
  lineUpOf({1, 28});
  // Cancel leaves the screen, so a reference is held to keep the object alive until the test ends.
  SC_LineUp* screen = keep(enter());
  ASSERT_TRUE(driver.tap("btn_Swap_1"));
  ASSERT_TRUE(driver.tap("btn_Swap_2"));
  ASSERT_TRUE(driver.tap("zheng_quxiao"));
  EXPECT_EQ(sentTo("/teams/update_orders"), 0);
  EXPECT_EQ(mgr->getState(), SS_ZhenRong);
  // The swap lived in the screen's own order, so the record still has the first hero as number 1.
  EXPECT_EQ(rec->GetHero(0)->GetOrderable(), 1);
  (void)screen;
}

class SC_UpdateItemTest : public LineUpFixture {
 protected:
  SC_UpdateItem* push(int lineUpIndex, int kind) {
    SC_UpdateItem* picker = SC_UpdateItem::create();
    // The slot is set before the push, so the picker already knows it when it is shown.
    picker->SetSlot(lineUpIndex, kind);
    mgr->PushState(picker);
    settle();
    return picker;
  }
};

TEST_F(SC_UpdateItemTest, OpenedWithoutASlotItBrowsesEveryHeroWithNoConfirm) {
  lineUpOf({1, 28});
  reserve(6, 3, "r1");
  // Goes through the scene manager by state, which leaves no chance to set a slot. That is what
  // puts the picker into browsing.
  mgr->changeSceneTo(SS_UpdateItem, false);
  settle();
  auto* picker = dynamic_cast<SC_UpdateItem*>(harness.runningScene());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isBrowsing());
  // Two line-up heroes and one reserve hero make three rows, the last of them with index 2. The
  // two line-up heroes carry the mark counted below.
  EXPECT_EQ(picker->getHeroes().size(), 3u);
  EXPECT_NE(driver.find(SC_UpdateItem::rowButtonName(2)), nullptr);
  int marks = 0;
  for (const std::string& t : driver.visibleTexts()) marks += t == "In the line-up";
  EXPECT_EQ(marks, 2);
  EXPECT_FALSE(driver.find("btn_LingJiang")->isVisible());
}

TEST_F(SC_UpdateItemTest, TheNextFreePlaceTakesTheChosenReserveHeroAfterTheReply) {
  lineUpOf({1});
  Hero* incoming = reserve(28, 4, "r28");
  // With one hero in the line-up, index 1 is the next free place. The request counts from 1 and
  // therefore says position=2.
  SC_UpdateItem* picker = keep(push(1, SC_UpdateItem::kHeroSlot));
  // The hero already in the line-up is not offered for the place, which leaves the reserve hero
  // alone.
  ASSERT_EQ(picker->getHeroes().size(), 1u);
  ASSERT_TRUE(driver.tap(SC_UpdateItem::rowButtonName(0)));
  lineup_test::KeyCount changed(msgkey::kLineUpChanged);
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  EXPECT_EQ(lastForm("/teams/update_cards"), "card_id=r28&position=2");
  game::m_teams_update_cards reply;
  reply.set_ok(1);
  ASSERT_TRUE(answer("/teams/update_cards", 202, reply));
  EXPECT_EQ(rec->GetHeroNum(), 2);
  EXPECT_EQ(rec->GetHero(1), incoming);
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(harness.runningScene(), root);  // popped back
}

TEST_F(SC_UpdateItemTest, APieceWornByAnotherHeroIsNamedAndMovesOnTheReply) {
  std::vector<Hero*> heroes = lineUpOf({1, 28});
  // Kind 4 is used for the position here and for the picker's slot below, so both speak of the
  // same piece of equipment.
  Weapon* own = weapon("w-own", heroes[0]->GetEquPostion(4));
  heroes[0]->SetWeapon(own);
  Weapon* other = weapon("w-other", heroes[1]->GetEquPostion(4));
  heroes[1]->SetWeapon(other);
  Weapon* spare = weapon("w-spare", 0);
  SC_UpdateItem* picker = keep(push(0, 4));
  // The hero's own piece is not offered; the other hero's and the spare one are.
  ASSERT_EQ(picker->getItems().size(), 2u);
  EXPECT_EQ(picker->getItems()[0], other);
  EXPECT_EQ(picker->getItems()[1], spare);
  ASSERT_TRUE(driver.tap(SC_UpdateItem::rowButtonName(0)));
  EXPECT_NE(ToastLayer::getInstance(), nullptr);  // worn by the other hero
  // Lets the toast run out before the confirm button is tapped.
  harness.runFor(4.0);                            // the toast goes by itself
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  // The position sent is that of the piece being replaced. The expected text is built before the
  // reply, which sets that position to 0.
  EXPECT_EQ(lastForm("/teams/update_equips"),
            "equip_id=w-other&old_equip_id=w-own&position=" + std::to_string(own->getPosition()));
  game::m_teams_update_equips reply;
  reply.set_ok(1);
  ASSERT_TRUE(answer("/teams/update_equips", 204, reply));
  // One reply settles three things: the first hero wears the chosen piece, the second is left
  // without a weapon, and the replaced piece is back in the bag.
  EXPECT_EQ(heroes[0]->GetWeapon(), other);
  EXPECT_EQ(heroes[1]->GetWeapon(), nullptr);
  EXPECT_EQ(own->getPosition(), 0);
}

TEST_F(SC_UpdateItemTest, ConsumingAHeroBelowLevelTwoIsRefusedWithItsMessage) {
  std::vector<Hero*> heroes = lineUpOf({1});
  reserve(28, 1, "young");
  SC_UpdateItem* picker = SC_UpdateItem::create();
  // Given a hero instead of a slot, the picker chooses someone to be consumed for that hero. The
  // reserve hero is at level 1, so the confirm button brings the message and the inheritance
  // screen does not open.
  picker->SetHero(heroes[0], SC_UpdateItem::kHeroSlot);
  mgr->PushState(picker);
  settle();
  ASSERT_TRUE(driver.tap(SC_UpdateItem::rowButtonName(0)));
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
  EXPECT_EQ(MessageLayer::peekInstance()->getMessageLabel()->getStringValue(), "Hero's level must greater then 2");
  EXPECT_EQ(dynamic_cast<SC_ChuanGong*>(harness.runningScene()), nullptr);
}

class SC_ChuanGongTest : public LineUpFixture {
 protected:
  // Target and consumed hero are set before the push. A null `consumed` leaves the screen without
  // one, as when a player has yet to choose.
  SC_ChuanGong* push(Hero* target, Hero* consumed = nullptr) {
    SC_ChuanGong* screen = SC_ChuanGong::create();
    screen->setHero(target);
    if (consumed) screen->setXiaoHero(consumed);
    mgr->PushState(screen);
    settle();
    return screen;
  }
  void runes(int low, int high) {
    for (auto [id, n] : {std::pair<int, int>{6068, low}, {6069, high}}) {
      // A count of 0 adds no stack at all, so the record never holds an empty one from here.
      if (n <= 0) continue;
      auto* c = new Consumable(id);
      c->setCount(n);
      rec->addConsumable(c);
    }
  }
};

TEST_F(SC_ChuanGongTest, ThePickerAndTheInheritanceScreenReplaceEachOther) {
  std::vector<Hero*> heroes = lineUpOf({1});
  reserve(6, 3, "r6");
  SC_ChuanGong* screen = push(heroes[0]);
  // Measured with the inheritance screen already on the stack, so the same depth later proves a
  // replacement in both directions.
  const size_t stack = mgr->getStack().size();
  ASSERT_TRUE(driver.tap("bt_add"));
  settle();
  auto* picker = dynamic_cast<SC_UpdateItem*>(harness.runningScene());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(mgr->getStack().size(), stack);  // replaced, not pushed
  ASSERT_TRUE(driver.tap(SC_UpdateItem::rowButtonName(0)));
  ASSERT_TRUE(driver.tap("btn_LingJiang"));
  settle();
  auto* back = dynamic_cast<SC_ChuanGong*>(harness.runningScene());
  ASSERT_NE(back, nullptr);
  // The way back builds a new screen. `screen` may be gone by now and is compared by address only.
  EXPECT_NE(back, screen);
  EXPECT_EQ(back->getTarget(), heroes[0]);
  ASSERT_NE(back->getConsumed(), nullptr);
  // The target and the choice both have to survive the two replacements, as neither screen object
  // does.
  EXPECT_EQ(back->getConsumed()->GetUniqueId(), "r6");
  EXPECT_EQ(mgr->getStack().size(), stack);
}

TEST_F(SC_ChuanGongTest, BothRunesHeldChooseTheStrongerAndTheReplyRaisesTheTarget) {
  std::vector<Hero*> heroes = lineUpOf({1});
  Hero* consumed = reserve(6, 3, "r6");
  consumed->SetExp(1000);
  runes(2, 1);
  const int potential = heroes[0]->GetPotential();
  SC_ChuanGong* screen = push(heroes[0], consumed);
  EXPECT_EQ(screen->getRune(), 6069);
  // The level cap is three times the player's level, so 30 with the fixture's player level of 10.
  EXPECT_LE(screen->projectedLevel(), 3 * rec->getLevel());
  ASSERT_TRUE(driver.tap("bt_chuangong"));
  EXPECT_EQ(lastForm("/cards/r6"), "_method=delete&card_id=h1&prop_type=6069");
  game::m_cards_destroy reply;
  reply.set_level(8);
  reply.set_exp(900);
  ASSERT_TRUE(answer("/cards/r6", 501, reply));
  EXPECT_EQ(heroes[0]->GetLevel(), 8);
  // The target goes from level 5, set by lineUpOf(), to the reply's 8. Three levels at 15 each
  // make the 45.
  EXPECT_EQ(heroes[0]->GetPotential(), potential + 45);  // three levels gained
  EXPECT_EQ(rec->GetPackHeroNum(), 0);
  // One stronger rune was held and one is used, so its stack leaves the record and the rune's
  // picture and frame change with it.
  EXPECT_EQ(rec->getConsumableByType(6069), nullptr);  // the last one went with its stack
  EXPECT_EQ(dynamic_cast<engine::ImageView*>(driver.find("fuwen"))->getTextureFile(), "S_wk18.png");
  EXPECT_FALSE(driver.find("fuwen_frame")->isVisible());
}

TEST_F(SC_ChuanGongTest, ATargetAtTheLevelCapCannotChooseAHeroToConsume) {
  std::vector<Hero*> heroes = lineUpOf({1});
  // Exactly at the cap of 3 * 10, which is already enough to be refused.
  heroes[0]->SetLevel(30);
  push(heroes[0]);
  ASSERT_TRUE(driver.tap("bt_add"));
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
  EXPECT_EQ(MessageLayer::peekInstance()->getMessageLabel()->getStringValue(), "Highest level");
}

}  // namespace
