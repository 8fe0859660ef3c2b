/*
 * Checks the reward pop-up from the choice of its view to what happens after it closes. The gifts
 * handed to setData decide between a list, an item card, an equipment card and no view at all, and
 * the card is built once the layer is on the root. Pop-ups without a view close by themselves. The
 * tests read widgets through the card, tap by button name, and use DataContainer for the key
 * queue, the level-up flag and the tab to open.
 */
#include "core/Common/GameReset.h"
#include "game/Layer/ResultLayer.h"

#include "PopupFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Consumable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Scene/SceneMgr.h"
#include "tests/core/Record/TestWorld.h"

namespace {

using popup_test::PopupFixture;

// Only the types differ; the other values are fixed, because the choice of view rests on count and
// kind.
std::vector<Gift> gifts(std::initializer_list<int> types) {
  std::vector<Gift> list;
  for (int t : types) list.emplace_back(t, "", 1, 1);
  return list;
}

// Needs no scene, since chooseView is static. One 6003 gets the item card, but 6001 together with
// 21002 gets the list, as two gifts do not fit one card. Lone gifts such as 7001 and 23001 have no
// view.
TEST(ResultLayerViews, ChosenByCountAndKind) {
  struct Case {
    std::vector<Gift> gifts;
    int view;
    const char* layout;
  };
  const Case cases[] = {
      {gifts({}), ResultLayer::kViewNone, ""},
      {gifts({21002}), ResultLayer::kViewList, "ItemList.json"},
      {gifts({22001}), ResultLayer::kViewList, "ItemList.json"},
      {gifts({6001, 21002}), ResultLayer::kViewList, "ItemList.json"},
      {gifts({41}), ResultLayer::kViewItem, "Reward_Item.json"},
      {gifts({6003}), ResultLayer::kViewItem, "Reward_Item.json"},
      {gifts({9001}), ResultLayer::kViewItem, "Reward_Item.json"},
      {gifts({1001}), ResultLayer::kViewEquip, "ItemDetail.json"},
      {gifts({5002}), ResultLayer::kViewEquip, "ItemDetail.json"},
      {gifts({7001}), ResultLayer::kViewNone, ""},
      {gifts({23001}), ResultLayer::kViewNone, ""},
  };
  for (const Case& c : cases) {
    // Starts as "x" so that the empty layout expected for kViewNone proves chooseView has written
    // to it.
    std::string layout = "x";
    EXPECT_EQ(ResultLayer::chooseView(c.gifts, &layout), c.view) << c.gifts.size();
    EXPECT_EQ(layout, c.layout);
  }
}

class ResultLayerTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // The test world goes into the fixture's folders, so this has to follow the base SetUp, and it
    // comes before the data manager is created.
    testworld::install(folders);
    CDataManager::Create();
    for (const char* picture : {"Gy124.png", "Gy125.png", "Gy128.png", "Gy28.png", "KP15.png", "KP13.png", "KP15_1.png", "B_wk1.png"})
      engine::PictureManifest::instance().add(picture, engine::Size(116, 50));
  }
  void TearDown() override {
    PopupFixture::TearDown();
    GameReset::resetAll();
  }
  // Gifts and touch priority are set before addChild, because callers read the finished card as
  // soon as this returns. Each gift has count 3 and star 2.
  ResultLayer* open(std::initializer_list<int> types, int priority = ResultLayer::kDefaultPriority) {
    auto* layer = new ResultLayer(false);
    for (int t : types) layer->setData(t, "u" + std::to_string(t), 3, 2);
    layer->setTouchPriority(priority);
    root->addChild(layer, 20);
    return layer;
  }
  int shown() {
    int n = 0;
    for (engine::Node* child : root->getChildren()) n += dynamic_cast<ResultLayer*>(child) != nullptr;
    return n;
  }
  std::string text(ResultLayer* layer, const char* name) {
    auto* l = dynamic_cast<engine::LabelWidget*>(layer->getCard()->GetUIWidget(name));
    return l ? l->getStringValue() : "<none>";
  }
  std::string picture(ResultLayer* layer, const char* name) {
    auto* i = dynamic_cast<engine::ImageView*>(layer->getCard()->GetUIWidget(name));
    return i ? i->getTextureFile() : "<none>";
  }
};

TEST_F(ResultLayerTest, AnEmptyPopupClosesItselfAndHandsOnTheNextQueuedKey) {
  tests::KeyRecorder next({4242});
  // Two ways to have nothing to show: no gifts at all, and one gift whose type has no view.
  for (std::initializer_list<int> types : {std::initializer_list<int>{}, std::initializer_list<int>{7001}}) {
    DataContainer::getInstance()->addTest(4242);
    ResultLayer* layer = open(types);
    EXPECT_EQ(layer->getCard(), nullptr);
    // No button exists to close it, so the pop-up has to go within these frames.
    harness.runFrames(2);
    EXPECT_EQ(shown(), 0) << "it never blocks the screen";
  }
  EXPECT_EQ(next.count(), 2);
}

TEST_F(ResultLayerTest, EveryViewClosesByItsButtons) {
  struct Case {
    std::initializer_list<int> types;
    const char* button;
  };
  // Two cases for each view, so both closing buttons of the list, the item card and the equipment
  // card are pressed.
  const Case cases[] = {
      {{21002, 6001}, "btClose"}, {{21002}, "bt_sure"},     {{6001}, "ButtonClose"},
      {{41}, "bt_Right"},         {{1001}, "btn_close"},    {{2001}, "btn_right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    open(c.types);
    harness.runFrames(1);
    ASSERT_TRUE(driver.tap(c.button));
    EXPECT_EQ(shown(), 0);
  }
}

TEST_F(ResultLayerTest, CardsShowTheStackTheAddedValueAndTheKindsPictures) {
  // The stack is in the player's record before the card opens, so the card shows 14 and not the
  // gift's own count of 3.
  auto* stack = new Consumable(6001);
  stack->setCount(14);
  PlayerRecord::GetSingletonPtr()->addConsumable(stack);
  ResultLayer* item = open({6001});
  EXPECT_EQ(text(item, "Item_num"), "14") << "the player's stack after the reward";
  ASSERT_TRUE(driver.tap("ButtonClose"));

  struct Case {
    int type;
    const char* added;
    const char* typePicture;
  };
  const Case cases[] = {{1001, "+ 5%", "KP15.png"}, {1052, "+ 15%", "KP13.png"}, {1025, "+ 240", "KP15_1.png"},
                        {2001, "+ 40", "KP15.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ResultLayer* card = open({c.type});
    EXPECT_EQ(text(card, "LabelAddNum"), c.added);
    EXPECT_EQ(picture(card, "ImagType"), c.typePicture);
    EXPECT_EQ(picture(card, "image_title"), "Gy28.png");
    // True for types 1001, 1052 and 1025, false for 2001.
    EXPECT_EQ(card->getCard()->GetUIWidget("image_content")->isVisible(), c.type < 2000);
    // Closed before the next case, so that one card at a time answers to this button name.
    ASSERT_TRUE(driver.tap("btn_close"));
  }
  ResultLayer* skill = open({1001});
  EXPECT_EQ(picture(skill, "image_content"), "B_wk1.png");  // star 2
}

TEST_F(ResultLayerTest, ListShowsOneRowPerGiftAndTheCardSitsAboveTheCaller) {
  ResultLayer* layer = open({21002, 6001}, ResultLayer::kAbovePriority);
  ASSERT_NE(layer->getCard(), nullptr);
  // The card's priority follows the one given to the layer; the second pop-up, left at the
  // default, gets kCardPriority.
  EXPECT_EQ(layer->getCard()->getTouchPriority(), -234);
  auto* drag = dynamic_cast<engine::ScrollView*>(layer->getCard()->GetUIWidget("DragItems"));
  ASSERT_NE(drag, nullptr);
  const float top = drag->getInnerContainerSize().height;
  // Picks out one name label per gift. The first is 25 below the top and the second 155, so rows
  // are 130 apart.
  std::vector<float> rows;
  for (engine::Node* child : drag->getInnerContainer()->getChildren())
    if (child->getName() == "row_name") rows.push_back(child->getPositionY());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FLOAT_EQ(rows[0], top - 25);
  EXPECT_FLOAT_EQ(rows[1], top - 155);

  ResultLayer* other = open({21002});
  EXPECT_EQ(other->getCard()->getTouchPriority(), ResultLayer::kCardPriority);
}

TEST_F(ResultLayerTest, ClosingPublishesTheNextKeyOnlyAfterALevelUp) {
  tests::KeyRecorder received({msgkey::kAltarGuide});
  // Queued only once: the first close must leave the key in the queue for the second one to
  // publish.
  DataContainer::getInstance()->addTest(msgkey::kAltarGuide);

  ResultLayer* first = open({21002});
  ASSERT_TRUE(driver.tap("bt_sure"));
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(received.count(), 0);

  // The flag makes the difference: the same gift and the same button now release the key.
  DataContainer::getInstance()->setPlayerUpLv(true);
  open({21002});
  ASSERT_TRUE(driver.tap("bt_sure"));
  EXPECT_EQ(received.count(), 1);
}

TEST_F(ResultLayerTest, LeftButtonGoesWhereTheThingIsUsed) {
  struct Case {
    int type;
    int state;
    int wuJiangTab;  // -1: not set
  };
  const Case cases[] = {{6072, SS_Wujiang, 2}, {6001, SS_BaoGuo, -1}, {41, SS_Wujiang, 3}, {2003, SS_Zhuangbei, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Set to -1 beforehand, so a case that leaves the tab alone can be told from one that sets it.
    DataContainer::getInstance()->setWuJiangType(-1);
    open({c.type});
    // Item cards name the button bt_left: 6072 / 1000 = 6, and 41 is below 1000. Type 2003 meets
    // neither test and uses the equipment card's btn_left.
    ASSERT_TRUE(driver.tap(c.type / 1000 == 6 || c.type < 1000 ? "bt_left" : "btn_left"));
    settle();
    EXPECT_EQ(mgr->getState(), c.state);
    EXPECT_EQ(DataContainer::getInstance()->getWuJiangType(), c.wuJiangTab);
    // The tap left the root screen, so a new one is made and stored in root, which open() and
    // shown() use in the next case.
    mgr->changeSceneToscene(kRootState, root = scene_test::TestScreen::create(kRootState), false);
    harness.runFrames(1);
  }
}

}  // namespace
