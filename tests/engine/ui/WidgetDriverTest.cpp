/*
 * Checks the widget driver itself: a tap by name must either reach its target or fail with a
 * message that gives the reason. The tap tests first break one condition at a time, then cover the
 * target with a layer that claims every touch. Others measure a long press and list the texts and
 * buttons a player can see. The last test leaves the driver aside and checks how rich text is
 * split into lines and pieces.
 */
#include "UiFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichLabel.h"

namespace engine {
namespace {

class WidgetDriverTest : public UiFixture {};

TEST_F(WidgetDriverTest, TapFailuresNameTheReason) {
  Panel* panel = Panel::create();
  panel->setName("board");
  panel->setSize(Size(640, 960));
  layer->addWidget(panel);
  Button* b = button("btn_enterGame", Point(320, 480), panel);
  struct Case {
    const char* label;
    std::function<void()> apply;
    const char* reason;
  };
  const Case cases[] = {
      {"hidden", [&] { b->setVisible(false); }, "is hidden"},
      {"hidden by ancestor", [&] { panel->setVisible(false); }, "by its ancestor Panel \"board\""},
      {"disabled", [&] { b->setEnabled(false); }, "is disabled"},
      {"not touchable", [&] { b->setTouchEnabled(false); }, "not touch enabled"},
      // A touch at the point of a widget of no size would still hit it; no finger can land there.
      {"no width", [&] { b->setSize(Size(0, 40)); }, "has no size"},
      {"no height", [&] { b->setSize(Size(40, 0)); }, "has no size"},
      {"scaled to nothing", [&] { panel->setScaleY(0); }, "has no size"},
  };
  for (const auto& c : cases) {
    c.apply();
    auto r = driver.tap("btn_enterGame");
    EXPECT_FALSE(r) << c.label;
    EXPECT_NE(std::string(r.message()).find(c.reason), std::string::npos) << c.label << ": " << r.message();
    // Every property a case may have changed is put back, whichever case ran, so the next one
    // fails for its own reason alone.
    b->setVisible(true);
    b->setSize(Size(100, 40));
    panel->setVisible(true);
    panel->setScaleY(1);
    b->setEnabled(true);
    b->setTouchEnabled(true);
  }
  auto missing = driver.tap("btn_enterGme");
  EXPECT_NE(std::string(missing.message()).find("no widget named"), std::string::npos);

  // Covered by a layer of higher priority that claims every touch.
  struct Blocker : UILayer {
    bool onTouchBegan(Touch*) override { return true; }
  };
  auto* blocker = createAutoreleased<Blocker>();
  // The lower number is asked first, so this layer takes the touch before the button's layer.
  blocker->setTouchPriority(-230);
  blocker->setName("busy");
  scene->addChild(blocker);
  auto covered = driver.tap("btn_enterGame");
  EXPECT_FALSE(covered);
  EXPECT_NE(std::string(covered.message()).find("UILayer \"busy\" at priority -230"), std::string::npos)
      << covered.message();
  // Covers the whole test so far: none of the failed taps reached the button's listener.
  EXPECT_TRUE(events.empty());
  blocker->removeFromParent();
  EXPECT_TRUE(driver.tap("btn_enterGame"));
}

TEST_F(WidgetDriverTest, MenuItemsAreTappedByNameThroughTheirMenu) {
  int pressed = 0;
  MenuItem* ok = MenuItem::create([&](Ref*) { ++pressed; });
  ok->setName("btn_ok");
  ok->setContentSize(Size(166, 64));
  ok->setPosition(Point(200, 300));
  Menu* menu = Menu::create(ok);
  // With the menu at the origin, the item's position is also its position in the scene.
  menu->setPosition(Point(0, 0));
  scene->addChild(menu, 5);
  EXPECT_TRUE(driver.tap("btn_ok"));
  EXPECT_EQ(pressed, 1);

  struct Case {
    const char* label;
    std::function<void(bool)> set;  // true: the fault, false: undone
    const char* reason;
  };
  const Case cases[] = {
      {"hidden", [&](bool on) { ok->setVisible(!on); }, "is hidden"},
      {"disabled", [&](bool on) { ok->setEnabled(!on); }, "is disabled"},
      {"menu disabled", [&](bool on) { menu->setEnabled(!on); }, "its menu is disabled"},
      {"no size", [&](bool on) { ok->setContentSize(on ? Size(0, 64) : Size(166, 64)); }, "has no size"},
  };
  for (const Case& c : cases) {
    c.set(true);
    auto r = driver.tap("btn_ok");
    EXPECT_FALSE(r) << c.label;
    EXPECT_NE(std::string(r.message()).find(c.reason), std::string::npos) << c.label << ": " << r.message();
    c.set(false);
  }
  struct Blocker : UILayer {
    bool onTouchBegan(Touch*) override { return true; }
  };
  auto* blocker = createAutoreleased<Blocker>();
  blocker->setTouchPriority(-230);
  blocker->setName("busy");
  scene->addChild(blocker);
  auto covered = driver.tap("btn_ok");
  EXPECT_FALSE(covered);
  EXPECT_NE(std::string(covered.message()).find("is covered"), std::string::npos) << covered.message();
  blocker->removeFromParent();
  // Still the one press from the first tap, so no refused tap ran the callback.
  EXPECT_EQ(pressed, 1);
}

TEST_F(WidgetDriverTest, LongPressHoldsForTheGivenTime) {
  Button* b = button("hold", Point(320, 480));
  // Starts at -1, so a missing Ended phase fails the check below instead of passing as a zero
  // hold.
  double heldFor = -1;
  double downAt = 0;
  b->setPhaseListener(TouchEventType::Began, [&](Widget*) { downAt = h.director()->getTotalTime(); });
  b->setPhaseListener(TouchEventType::Ended, [&](Widget*) { heldFor = h.director()->getTotalTime() - downAt; });
  EXPECT_TRUE(driver.longPress("hold", 1.0));
  EXPECT_NEAR(heldFor, 1.0, 1e-6);
}

TEST_F(WidgetDriverTest, ListsShownTextsAndButtons) {
  LabelWidget* title = LabelWidget::create();
  title->setText("A872");
  layer->addWidget(title);
  Button* ok = button("btn_ok", Point(100, 100));
  ok->setTitleText("A1");
  Button* off = button("btn_off", Point(300, 100));
  off->setTitleText("A2");
  off->setEnabled(false);
  // The kit is shared by the whole process; the reset drops what another test set up in it.
  RichTextKit::instance().reset();
  RichLabel* rich = RichLabel::create("Join <font color=\"#ff0000\">Zhao</font>", Size(190, 100));
  scene->addChild(rich);
  // A text label node on a picture (a toast, a caption) counts; a hidden one does not.
  Label* caption = Label::create("Loading ...", "Marker Felt", 24);
  title->addRenderer(caption);
  Label* hidden = Label::create("secret", "Marker Felt", 24);
  hidden->setVisible(false);
  scene->addChild(hidden);
  // The disabled button's title "A2" is left out like the hidden label, and the rich text comes as
  // one string without its tags.
  EXPECT_EQ(driver.visibleTexts(), (std::vector<std::string>{"A872", "Loading ...", "A1", "Join Zhao"}));
  EXPECT_EQ(driver.visibleButtons(), std::vector<std::string>{"btn_ok"});
}

TEST(RichLabelTest, AliasesColoursAndWrapping) {
  testing::Harness h;
  RichTextKit& kit = RichTextKit::instance();
  kit.reset();
  kit.registerFontAlias("font_border", "res/hkktl_W9.ttf", 20, Color3B::white(), true, Color3B::black(), 1, 2);
  kit.addFallbackFont("latin", "res/hkktl_W9.ttf");
  // 10 points per ASCII character at size 20: "abcdefghij" fills a 100-wide label; "XY" wraps.
  RichLabel* label = RichLabel::create("abcdefghij<font face=\"font_border\" color=\"#00ff00\">XY</font><br>z",
                                       Size(100, 0));
  // Ten characters of 10 points fill the width of 100, "XY" wraps to the second line and the break
  // puts "z" on the third.
  ASSERT_EQ(label->getLineCount(), 3);
  const auto& pieces = label->getPieces();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].text, "XY");
  EXPECT_TRUE(pieces[1].font.outline);
  EXPECT_EQ(pieces[1].font.color, Color3B(0, 255, 0));
  EXPECT_EQ(pieces[1].position.x, 0);
  // The y axis points up, so the first line has the larger y.
  EXPECT_GT(pieces[0].position.y, pieces[1].position.y);
  // A height of 0 asks for the height to be worked out: 3 lines of 20 points give 60.
  EXPECT_EQ(label->getContentSize(), Size(100, 60));
  EXPECT_EQ(kit.getFallbackFont("latin"), "res/hkktl_W9.ttf");
  // One run longer than the width wraps inside itself (six CJK characters of 20 in 50).
  RichLabel* single = RichLabel::create("\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd", Size(50, 0));
  // Two characters of 20 points fit in 50 and a third would need 60, so six of them take three
  // lines.
  EXPECT_EQ(single->getLineCount(), 3);
  EXPECT_EQ(single->getContentSize(), Size(50, 60));

  RichLabel* unknown = RichLabel::create("<font face=\"nope\">a</font><font face=\"nope\">b</font>", Size(50, 20), "default");
  // The unknown alias is used twice but logged once, and the text is still laid out in the size
  // given.
  EXPECT_EQ(h.log().count("unknown font alias \"nope\""), 1u);
  EXPECT_EQ(unknown->getContentSize(), Size(50, 20));
}

}  // namespace
}  // namespace engine
