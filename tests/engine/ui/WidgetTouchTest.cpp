#include "UiFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class WidgetTouchTest : public UiFixture {};

TEST_F(WidgetTouchTest, PhasesReachListenersInOrder) {
  Button* b = button("ok", Point(320, 480));
  int releases = 0, pushes = 0;
  b->setPhaseListener(TouchEventType::Began, [&](Widget*) { ++pushes; });
  b->setPhaseListener(TouchEventType::Ended, [&](Widget*) { ++releases; });

  EXPECT_EQ(h.tap(Point(330, 490)), layer);
  EXPECT_EQ(events, (Events{"ok:began", "ok:ended"}));
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(releases, 1);

  // Lifting outside the button cancels instead of releasing; moves are reported on the way.
  events.clear();
  h.drag(Point(320, 480), Point(320, 700), 2);
  EXPECT_EQ(events, (Events{"ok:began", "ok:moved", "ok:moved", "ok:canceled"}));
  EXPECT_EQ(releases, 1);

  // A later binding replaces the earlier one.
  int second = 0;
  b->setPhaseListener(TouchEventType::Ended, [&](Widget*) { ++second; });
  h.tap(Point(320, 480));
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(WidgetTouchTest, HitTestThroughNestedPanelsAndFrontMostWins) {
  // Panel at (100, 100) scaled 2 holding a panel at (10, 10): a button at (20, 20) in the inner panel
  // is centred at world (100 + 2 * (10 + 20), 100 + 2 * (10 + 20)) = (160, 160), 200 x 80 large.
  Panel* outer = Panel::create();
  outer->setSize(Size(300, 300));
  outer->setPosition(Point(100, 100));
  outer->setScale(2);
  layer->addWidget(outer);
  Panel* inner = Panel::create();
  inner->setSize(Size(100, 100));
  inner->setPosition(Point(10, 10));
  outer->addChild(inner);
  button("deep", Point(20, 20), inner);

  h.tap(Point(255, 195));  // inside the scaled button, outside its unscaled rectangle
  h.tap(Point(265, 160));  // just right of it
  EXPECT_EQ(events, (Events{"deep:began", "deep:ended"}));

  // Two overlapping buttons: the higher z wins, then the later-added among equal z.
  events.clear();
  button("a", Point(500, 500));
  button("b", Point(500, 500));
  h.tap(Point(500, 500));
  Button* low = button("c", Point(500, 500));
  low->setZOrder(-1);
  h.tap(Point(500, 500));
  EXPECT_EQ(events, (Events{"b:began", "b:ended", "b:began", "b:ended"}));
}

TEST_F(WidgetTouchTest, HiddenDisabledAndUntouchableWidgetsTakeNoTouch) {
  Button* back = button("back", Point(320, 480));
  Panel* holder = Panel::create();
  holder->setSize(Size(640, 960));
  layer->addWidget(holder);
  Button* front = button("front", Point(320, 480), holder);

  struct Case {
    const char* label;
    std::function<void()> apply;
    std::function<void()> undo;
    const char* expected;
  };
  const Case cases[] = {
      {"front hidden", [&] { front->setVisible(false); }, [&] { front->setVisible(true); }, "back:began"},
      {"ancestor hidden", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }, "back:began"},
      {"front disabled", [&] { front->setEnabled(false); }, [&] { front->setEnabled(true); }, "back:began"},
      {"ancestor disabled", [&] { holder->setEnabled(false); }, [&] { holder->setEnabled(true); }, "back:began"},
      {"front not touchable", [&] { front->setTouchEnabled(false); }, [&] { front->setTouchEnabled(true); }, "back:began"},
      {"dimmed stays touchable", [&] { front->setBright(false); }, [&] { front->setBright(true); }, "front:began"},
      {"nothing changed", [] {}, [] {}, "front:began"},
  };
  for (const auto& c : cases) {
    events.clear();
    c.apply();
    h.tap(Point(320, 480));
    ASSERT_FALSE(events.empty()) << c.label;
    EXPECT_EQ(events[0], c.expected) << c.label;
    c.undo();
  }
  back->setEnabled(false);
  front->setEnabled(false);
  EXPECT_EQ(h.tap(Point(320, 480)), nullptr) << "with no widget hit the layer declines";
  EXPECT_FALSE(front->isShown());
  EXPECT_TRUE(front->isVisible());
}

TEST_F(WidgetTouchTest, DeclinedTouchesReachLowerLayersAndModalLayersClaimAll) {
  struct Modal : UILayer {
    bool onTouchBegan(Touch* t) override {
      UILayer::onTouchBegan(t);
      return true;
    }
  };
  UILayer* top = UILayer::create();
  top->setTouchPriority(-10);
  scene->addChild(top);
  button("under", Point(320, 480));
  button("above", Point(100, 100), top);

  h.tap(Point(320, 480));  // the top layer has nothing there: the touch goes on
  h.tap(Point(100, 100));
  EXPECT_EQ(events, (Events{"under:began", "under:ended", "above:began", "above:ended"}));

  auto* modal = createAutoreleased<Modal>();
  modal->setTouchPriority(-20);
  scene->addChild(modal);
  events.clear();
  EXPECT_EQ(h.tap(Point(320, 480)), modal);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(driver.tap("under"));
}

TEST_F(WidgetTouchTest, ADialogThatClaimsEveryTouchStillDeliversItsOwnWidgetsTouches) {
  // A dialog that blocks the screen without asking the base, with a button of its own and a content
  // layer of its own at a later priority (the usual shape of a pop-up built from a layout).
  struct Dialog : UILayer {
    bool onTouchBegan(Touch*) override { return true; }
  };
  button("under", Point(320, 480));
  auto* dialog = createAutoreleased<Dialog>();
  dialog->setTouchPriority(-230);
  scene->addChild(dialog);
  button("close", Point(100, 100), dialog);
  UILayer* content = UILayer::create();
  dialog->addChild(content);
  button("offer", Point(500, 800), content);

  EXPECT_TRUE(driver.tap("close"));
  EXPECT_TRUE(driver.tap("offer"));
  EXPECT_EQ(h.tap(Point(320, 480)), dialog) << "touches elsewhere go nowhere";
  EXPECT_FALSE(driver.tap("under"));
  EXPECT_EQ(events, (Events{"close:began", "close:ended", "offer:began", "offer:ended"}));
}

TEST_F(WidgetTouchTest, HandlerMayRemoveItsLayerAndTheRestOfTheTouchIsDropped) {
  Button* b = button("close", Point(320, 480));
  b->setPhaseListener(TouchEventType::Began, [this](Widget*) { layer->removeFromParent(); });
  h.touchDown(Point(320, 480));
  h.touchMove(Point(330, 480));
  h.touchUp(Point(330, 480));
  EXPECT_EQ(events, (Events{"close:began"}));
  h.runFrames(2);  // the pool lets go of the layer; nothing may touch it afterwards
}

TEST_F(WidgetTouchTest, PressedActionZoomsWhileHeldAndShowsThePressedPicture) {
  Button* b = button("zoom", Point(320, 480));
  b->setScale(0.5f);
  b->setPressedActionEnabled(true);
  h.touchDown(Point(320, 480));
  EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f * Button::kPressedZoom);
  EXPECT_EQ(b->getDisplayedTexture(), "btn_down.png");
  h.touchMove(Point(320, 900));  // off the button: the pressed picture goes, the zoom too
  EXPECT_EQ(b->getDisplayedTexture(), "btn.png");
  h.touchUp(Point(320, 900));
  EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
  b->setBright(false);
  EXPECT_EQ(b->getDisplayedTexture(), "btn_off.png");
}

TEST_F(WidgetTouchTest, RendererChildrenStayWhenWidgetChildrenAreCleared) {
  ImageView* pic = ImageView::create("bg.png");
  layer->addWidget(pic);
  EXPECT_EQ(pic->getSize(), Size(640, 960));
  Node* sprite = Node::create();
  pic->addChild(sprite, 0, 20);  // a plain node goes under the renderer
  button("child", Point(10, 10), pic);
  ASSERT_EQ(pic->getWidgetChildren().size(), 1u);
  EXPECT_EQ(pic->getRenderer()->getChildByTag(20), sprite);

  pic->removeAllChildren();
  EXPECT_TRUE(pic->getWidgetChildren().empty());
  EXPECT_EQ(pic->getRenderer()->getChildByTag(20), sprite);
  EXPECT_EQ(layer->getWidgetByName("child"), nullptr);
  pic->getRenderer()->removeAllChildren();
  EXPECT_EQ(pic->getRenderer()->getChildrenCount(), 0u);
  EXPECT_FALSE(pic->loadTexture("missing.png"));
  EXPECT_EQ(pic->getTextureFile(), "bg.png");
}

TEST_F(WidgetTouchTest, LookUpIsScopedToOneLayerTree) {
  UILayer* other = UILayer::create();
  scene->addChild(other);
  button("btn_ok", Point(10, 10));
  Panel* p = Panel::create();
  other->addWidget(p);
  Button* mine = button("btn_ok", Point(20, 20), p);
  mine->setTag(7);
  EXPECT_EQ(other->getWidgetByName("btn_ok"), mine);
  EXPECT_EQ(other->getWidgetByTag(7), mine);
  EXPECT_NE(layer->getWidgetByName("btn_ok"), mine);
  EXPECT_EQ(layer->getWidgetByName("nope"), nullptr);
}

TEST_F(WidgetTouchTest, PicturesAndButtonsPlaceChildrenFromTheirAnchorPanelsFromTheCorner) {
  PictureManifest::instance().add("strip.png", Size(400, 100));
  ImageView* strip = ImageView::create("strip.png");
  strip->setPosition(Point(320, 480));
  layer->addWidget(strip);
  Button* onStrip = button("on_strip", Point(120, -30), strip);
  Node* mark = Node::create();
  mark->setContentSize(Size(10, 10));
  strip->addRenderer(mark);
  EXPECT_EQ(onStrip->convertToWorldSpace(Point(50, 20)), Point(440, 450));
  EXPECT_EQ(mark->convertToWorldSpace(Point()), Point(320, 480));
  // Under a scaled picture the offsets scale around its centre.
  strip->setScale(0.5f);
  EXPECT_EQ(onStrip->convertToWorldSpace(Point(50, 20)), Point(380, 465));
  EXPECT_TRUE(driver.tap("on_strip"));
  EXPECT_EQ(events, (Events{"on_strip:began", "on_strip:ended"}));
  strip->setScale(1);

  // A button's badge goes from the button's centre too; a panel's child from its bottom-left corner.
  Button* badge = button("badge", Point(20, 15), onStrip);
  EXPECT_EQ(badge->convertToWorldSpace(Point(50, 20)), Point(460, 465));
  Panel* panel = Panel::create();
  panel->setSize(Size(200, 200));
  panel->setPosition(Point(100, 100));
  layer->addWidget(panel);
  Button* inPanel = button("in_panel", Point(10, 10), panel);
  EXPECT_EQ(inPanel->convertToWorldSpace(Point(50, 20)), Point(110, 110));
  EXPECT_EQ(Widget::create()->getAnchorPoint(), Point(0, 0));

  // The widget's own content stays on it whatever its anchor.
  LabelWidget* text = LabelWidget::create();
  text->setText("abcd");
  text->setAnchorPoint(Point(1, 0));
  text->setPosition(Point(600, 100));
  layer->addWidget(text);
  EXPECT_EQ(text->getVirtualRenderer()->worldBoundingBox(), text->worldBoundingBox());
  onStrip->setTitleText("Go");
  onStrip->setAnchorPoint(Point(0, 1));
  EXPECT_EQ(onStrip->getTitleRenderer()->convertToWorldSpaceAR(Point()),
            onStrip->convertToWorldSpace(Point(50, 20)));
}

}  // namespace
}  // namespace engine
