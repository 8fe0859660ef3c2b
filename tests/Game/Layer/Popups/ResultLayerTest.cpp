#include "Game/Layer/ResultLayer.h"

#include "Game/Scene/SceneMgr.h"
#include "Net/MessageKeys.h"
#include "PopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using popup_test::PopupFixture;

std::vector<Gift> gifts(std::initializer_list<int> types) {
  std::vector<Gift> list;
  for (int t : types) list.emplace_back(t, "", 1, 1);
  return list;
}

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
    std::string layout = "x";
    EXPECT_EQ(ResultLayer::chooseView(c.gifts, &layout), c.view) << c.gifts.size();
    EXPECT_EQ(layout, c.layout);
  }
}

class ResultLayerTest : public PopupFixture {
 protected:
  ResultLayer* open(std::initializer_list<int> types, int priority = ResultLayer::kDefaultPriority) {
    auto* layer = new ResultLayer(false);
    for (int t : types) layer->setData(t, "u" + std::to_string(t), 3, 2);
    layer->setTouchPriority(priority);
    root->addChild(layer, 20);
    return layer;
  }
};

TEST_F(ResultLayerTest, NoGiftBuildsNothing) {
  ResultLayer* layer = open({});
  EXPECT_EQ(layer->getCard(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(layer->getView(), ResultLayer::kViewNone);
}

TEST_F(ResultLayerTest, ListShowsOneRowPerGiftAndTheCardSitsAboveTheCaller) {
  ResultLayer* layer = open({21002, 6001}, ResultLayer::kAbovePriority);
  ASSERT_NE(layer->getCard(), nullptr);
  EXPECT_EQ(layer->getCard()->getTouchPriority(), -234);
  auto* drag = dynamic_cast<engine::ScrollView*>(layer->getCard()->GetUIWidget("DragItems"));
  ASSERT_NE(drag, nullptr);
  const float top = drag->getInnerContainerSize().height;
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
  DataContainer::getInstance()->addTest(msgkey::kAltarGuide);

  ResultLayer* first = open({21002});
  first->onClose(nullptr);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(received.count(), 0);

  DataContainer::getInstance()->setPlayerUpLv(true);
  open({21002})->onClose(nullptr);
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
    DataContainer::getInstance()->setWuJiangType(-1);
    ResultLayer* layer = open({c.type});
    layer->onLeft(nullptr);
    settle();
    EXPECT_EQ(mgr->getState(), c.state);
    EXPECT_EQ(DataContainer::getInstance()->getWuJiangType(), c.wuJiangTab);
    mgr->changeSceneToscene(kRootState, root = scene_test::TestScreen::create(kRootState), false);
    harness.runFrames(1);
  }
}

}  // namespace
