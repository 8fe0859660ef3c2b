/*
 * Checks the renown pop-up in both its forms. setData(18) pairs the two renown lists in
 * DataContainer and stacks one pop-up per pair at that z-order, while setData(&now, &before) shows
 * a single change. The tests fill the lists first, then find the pop-ups by type on the root.
 * Closing one publishes a queued key if there is one.
 */
#include "game/Layer/PresentLayer.h"

#include "PopupFixture.h"
#include "core/Net/MessageKeys.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayer.h"
#include "game/Common/LayerBase.h"

namespace {

class PresentLayerTest : public popup_test::PopupFixture {
 protected:
  // Keeps the root's child order, so list[0] is the first of the stack. It is built anew on each
  // call, because closing takes pop-ups off the root.
  std::vector<PresentLayer*> shown() {
    std::vector<PresentLayer*> list;
    for (engine::Node* child : root->getChildren())
      if (auto* p = dynamic_cast<PresentLayer*>(child)) list.push_back(p);
    return list;
  }
  static std::string atlas(PresentLayer* p, const char* name) {
    auto* a = dynamic_cast<engine::AtlasLabel*>(p->getPanel()->GetUIWidget(name));
    return a ? a->getStringValue() : "";
  }
};

TEST_F(PresentLayerTest, ThreeRenownsStackAndEachClosePublishesOneQueuedKey) {
  DataContainer* data = DataContainer::getInstance();
  // Each id goes into both lists, since an entry without a partner gets no pop-up.
  for (int id : {23001, 23003, 23008}) {
    data->setRenownData(id, "", 5, 1);
    data->setRenownDataCurrent(id, "", 2, 1);
  }
  // setData clears this flag, as the check after it shows.
  data->setRenown(true);
  PresentLayer::create()->setData(18);
  EXPECT_FALSE(data->getRenown());
  std::vector<PresentLayer*> list = shown();
  ASSERT_EQ(list.size(), 3u);
  for (PresentLayer* p : list) EXPECT_EQ(p->getZOrder(), 18);
  // The first of the stack has a touch priority of its own; the others share kTouchPriority.
  EXPECT_EQ(list[0]->getTouchPriority(), PresentLayer::kSinglePriority);
  EXPECT_EQ(list[1]->getTouchPriority(), PresentLayer::kTouchPriority);
  EXPECT_EQ(list[2]->getTouchPriority(), PresentLayer::kTouchPriority);

  tests::KeyRecorder published({4242});  // a key nobody else observes
  data->addTest(4242);
  data->addTest(4242);
  // The middle pop-up is closed by the other button, so both are covered. Two keys for three
  // closes leave the last one nothing to publish.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.tap(i == 1 ? "guanbi_btn" : "close_btn")) << i;
  EXPECT_EQ(published.count(), 2);  // the third close finds the queue empty
  EXPECT_TRUE(shown().empty());
}

TEST_F(PresentLayerTest, ARenownPopUpClosesByTapOverAScreenLayerThatTakesTouchesEverywhere) {
  // A layer of the screen at the default priority, registered first, with a control under the whole
  // window (as the campaign's stage list lies under the pop-up's buttons).
  engine::UILayer* screenLayer = engine::UILayer::create();
  engine::Button* under = engine::Button::create();
  under->setName("stage_under");
  under->setScale9Enabled(true);
  under->setSize(engine::Size(640, 960));
  // Centred at (320, 480) with size 640 x 960, the button spans the window from (0, 0) to (640,
  // 960).
  under->setPosition(engine::Point(320, 480));
  int underTaps = 0;
  under->setPhaseListener(engine::TouchEventType::Ended, [&underTaps](engine::Widget*) { ++underTaps; });
  screenLayer->addWidget(under);
  root->addChild(screenLayer);
  harness.runFrames(1);

  DataContainer* data = DataContainer::getInstance();
  data->setRenownData(23001, "", 10, 1);
  data->setRenownDataCurrent(23001, "", 0, 0);
  PresentLayer::create()->setData(18);
  ASSERT_EQ(shown().size(), 1u);
  ASSERT_TRUE(driver.tap("close_btn"));
  EXPECT_TRUE(shown().empty());
  // Shows that the press which closed the pop-up did not also reach the button below.
  EXPECT_EQ(underTaps, 0);
}

TEST_F(PresentLayerTest, RowsArePairedUpToTheShorterList) {
  DataContainer* data = DataContainer::getInstance();
  // Three entries against two: 23008 has no partner and gets no pop-up.
  for (int id : {23001, 23003, 23008}) data->setRenownData(id, "", 5, 1);
  for (int id : {23001, 23003}) data->setRenownDataCurrent(id, "", 2, 1);
  PresentLayer::create()->setData(18);
  EXPECT_EQ(shown().size(), 2u);
}

TEST_F(PresentLayerTest, RaisedRenownShowsNewAndPreviousSideBySide) {
  struct Case {
    int level;
    bool twoPanels;
  };
  // The previous level is one lower: level 1 follows level 0 and shows one panel, level 3 follows
  // level 2 and shows two.
  for (Case c : {Case{1, false}, Case{3, true}}) {
    SCOPED_TRACE(c.level);
    Gift now(23008, "", 12, c.level), before(23008, "", 9, c.level - 1);
    PresentLayer* p = PresentLayer::create();
    p->setData(&now, &before);
    EXPECT_EQ(p->getTouchPriority(), PresentLayer::kSinglePriority);
    ASSERT_NE(p->getPanel()->get_base_layout(), nullptr);
    EXPECT_EQ(p->getPanel()->GetUIWidget("image_bg2")->isVisible(), c.twoPanels);
    EXPECT_TRUE(p->getPanel()->GetUIWidget("Img_per")->isVisible());  // 23008 is a percentage
    // Read through p, because the first case's pop-up is never closed and its widgets have the
    // same names.
    EXPECT_EQ(atlas(p, "shengwang_num"), "12");
    EXPECT_EQ(atlas(p, "shengwang_num2"), c.twoPanels ? "9" : "");
  }
  EXPECT_FALSE(PresentLayer::isPercentRenown(23001));
  EXPECT_FALSE(PresentLayer::isPercentRenown(23025));
}

}  // namespace
