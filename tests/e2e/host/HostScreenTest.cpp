// The host's generic reading of a screen and its driving by name, on a small scene built here:
// a UI layer with a label, a button and a text field, and a confirmation pop-up whose menu item
// lies over the button; rows of one button each, and stacked panels with a close button each.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UILayer.h"
#include "host/ScreenDriver.h"
#include "host/ScreenReader.h"

namespace {

class ConfirmBox : public engine::Layer {
 public:
  std::string getDescription() const override { return "ConfirmBox"; }
};

class HostScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    ui = engine::UILayer::create();
    scene->addChild(ui);
    auto* title = engine::LabelWidget::create();
    title->setText("Welcome");
    title->setPosition(engine::Point(320, 800));
    ui->addWidget(title);
    ok = engine::Button::create();
    ok->setName("btn_ok");
    ok->setTitleText("OK");
    ok->setSize(engine::Size(200, 80));
    ok->setPosition(engine::Point(320, 480));
    ok->setPhaseListener(engine::TouchEventType::Ended, [this](engine::Widget*) { ++okTaps; });
    ui->addWidget(ok);
    account = engine::TextField::create();
    account->setName("account");
    account->setSize(engine::Size(300, 40));
    account->setPosition(engine::Point(320, 300));
    account->setText("old");
    ui->addWidget(account);
    h.start(scene);
  }

  // A pop-up at z 100 whose "Confirm" item lies right over the button.
  void openConfirm() {
    box = new ConfirmBox();
    box->init();
    box->autorelease();
    engine::MenuItem* item =
        engine::MenuItemLabel::create(engine::Label::create("Confirm", "Marker Felt", 30), [this](engine::Ref*) { ++confirmTaps; });
    item->setPosition(engine::Point(320, 480));
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Point(0, 0));
    box->addChild(menu);
    h.runningScene()->addChild(box, 100);
  }

  // Three rows, each a panel with its own text and a "btn_get" button; taps count per row.
  void addRows() {
    const char* names[] = {"Daily login", "Ten stages", "Arena win"};
    for (int i = 0; i < 3; ++i) {
      auto* row = engine::Widget::create();
      row->setName("row_" + std::to_string(30001 + i));
      row->setPosition(engine::Point(320, static_cast<float>(700 - 60 * i)));
      auto* label = engine::LabelWidget::create();
      label->setText(names[i]);
      row->addChild(label);
      auto* get = engine::Button::create();
      get->setName("btn_get");
      get->setTitleText("Get");
      get->setSize(engine::Size(80, 40));
      get->setPosition(engine::Point(200, 0));
      get->setPhaseListener(engine::TouchEventType::Ended, [this, i](engine::Widget*) { ++rowTaps[i]; });
      row->addChild(get);
      ui->addWidget(row);
    }
  }

  // A panel over everything, at the z and touch priority given, with "btn_close" at the centre.
  engine::UILayer* openPanel(const std::string& text, int z, int priority, int& closes) {
    auto* panel = engine::UILayer::create();
    panel->setTouchPriority(priority);
    auto* label = engine::LabelWidget::create();
    label->setText(text);
    label->setPosition(engine::Point(320, 600));
    panel->addWidget(label);
    auto* close = engine::Button::create();
    close->setName("btn_close");
    close->setSize(engine::Size(100, 100));
    close->setPosition(engine::Point(320, 160));
    close->setPhaseListener(engine::TouchEventType::Ended, [&closes](engine::Widget*) { ++closes; });
    panel->addWidget(close);
    h.runningScene()->addChild(panel, z);
    return panel;
  }

  engine::testing::Harness h;
  host::ScreenDriver driver;
  engine::UILayer* ui = nullptr;
  engine::Button* ok = nullptr;
  engine::TextField* account = nullptr;
  ConfirmBox* box = nullptr;
  int okTaps = 0, confirmTaps = 0;
  int rowTaps[3] = {0, 0, 0};
};

TEST_F(HostScreen, ReadsTheScreenAndListsPopupsApart) {
  openConfirm();
  host::ScreenView view = host::readScreen(h.runningScene());
  EXPECT_EQ(view.scene, "engine::Scene");
  EXPECT_EQ(view.state, -1);
  EXPECT_EQ(view.screen.texts, (std::vector<std::string>{"Welcome", "OK", "old"}));
  EXPECT_EQ(view.screen.buttons, (std::vector<std::string>{"btn_ok"}));
  EXPECT_EQ(view.screen.fields, (std::vector<std::string>{"account=\"old\""}));
  ASSERT_EQ(view.popups.size(), 1u);
  EXPECT_EQ(view.popups[0].title, "ConfirmBox");
  EXPECT_EQ(view.popups[0].texts, (std::vector<std::string>{"Confirm"}));
  EXPECT_EQ(view.popups[0].buttons, (std::vector<std::string>{"Confirm"}));
  EXPECT_EQ(view.outline(), "engine::Scene + ConfirmBox");
  EXPECT_TRUE(view.shows("Confirm"));
  EXPECT_TRUE(view.shows("account"));
  EXPECT_FALSE(view.shows("Welcome!"));
  EXPECT_EQ(view.format(),
            "screen engine::Scene\n"
            "  texts: \"Welcome\" \"OK\" \"old\"\n"
            "  buttons: btn_ok\n"
            "  fields: account=\"old\"\n"
            "  pop-up ConfirmBox\n"
            "    texts: \"Confirm\"\n"
            "    buttons: Confirm\n");

  // Hidden things are not shown.
  box->setVisible(false);
  ok->setEnabled(false);
  view = host::readScreen(h.runningScene());
  EXPECT_TRUE(view.popups.empty());
  EXPECT_EQ(view.screen.buttons, std::vector<std::string>{});
}

TEST_F(HostScreen, TapsReachOnlyWhatAFingerWould) {
  openConfirm();
  // The pop-up's item covers the button: the touch goes to its menu, and the button sees nothing.
  std::string why = driver.tap(h.runningScene(), "btn_ok");
  EXPECT_NE(why.find("is covered: the touch went to Menu at priority -128"), std::string::npos) << why;
  EXPECT_EQ(okTaps, 0);
  EXPECT_EQ(driver.tap(h.runningScene(), "Confirm"), "");  // by its title
  EXPECT_EQ(confirmTaps, 1);

  h.runningScene()->removeChild(box);
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_ok"), "");
  EXPECT_EQ(okTaps, 1);
  EXPECT_EQ(driver.tap(h.runningScene(), "OK"), "");
  EXPECT_EQ(okTaps, 2);

  ok->setVisible(false);
  EXPECT_NE(driver.tap(h.runningScene(), "btn_ok").find("is hidden"), std::string::npos);
  EXPECT_NE(driver.tap(h.runningScene(), "btn_none").find("nothing named or titled \"btn_none\""), std::string::npos);
  EXPECT_EQ(driver.tap(nullptr, "btn_ok"), "no screen is running");
  EXPECT_EQ(okTaps, 2);
}

TEST_F(HostScreen, ATouchAtAPointReachesWhatLiesThereAndSaysWhat) {
  std::string touched;
  EXPECT_EQ(driver.touchAt(360, 500, &touched), "");  // inside the button, off its centre
  EXPECT_EQ(touched, "Button \"btn_ok\"");
  EXPECT_EQ(okTaps, 1);
  EXPECT_EQ(driver.touchAt(20, 20, &touched), "");
  EXPECT_EQ(touched, "no one");
  openConfirm();
  EXPECT_EQ(driver.touchAt(320, 480, &touched), "");  // the pop-up's menu covers the button
  EXPECT_EQ(touched.rfind("Menu", 0), 0u) << touched;
  EXPECT_EQ(okTaps, 1);
  EXPECT_EQ(confirmTaps, 1);
}

TEST_F(HostScreen, ADragScrollsAListToWhatLiesBelowIt) {
  // A list 200 high whose last row's button lies 300 below its view; the button under the view is
  // refused until the finger drags the list up.
  ok->setVisible(false);
  auto* list = engine::ScrollView::create();
  list->setName("lst_setting");
  list->setSize(engine::Size(400, 200));
  list->setPosition(engine::Point(120, 400));
  list->setInnerContainerSize(engine::Size(400, 500));
  int feedbacks = 0;
  auto* first = engine::Button::create();
  first->setName("btn_first");
  first->setSize(engine::Size(300, 60));
  first->setPosition(engine::Point(200, 450));
  list->addChild(first);
  auto* last = engine::Button::create();
  last->setName("btn_feedback");
  last->setSize(engine::Size(300, 60));
  last->setPosition(engine::Point(200, 50));
  last->setPhaseListener(engine::TouchEventType::Ended, [&feedbacks](engine::Widget*) { ++feedbacks; });
  list->addChild(last);
  ui->addWidget(list);
  h.runFrames(1);
  EXPECT_NE(driver.tap(h.runningScene(), "btn_feedback").find("outside a clipping view"), std::string::npos);

  // The touch lands on a row inside the list; the list takes it over once the finger moves.
  EXPECT_EQ(driver.pressDownToDrag(h.runningScene(), "lst_setting"), "");
  for (int step = 1; step <= 8; ++step) EXPECT_EQ(driver.moveBy(0, 300.0f / 8), "");
  EXPECT_EQ(driver.release(), "");
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getPosition().y, 0);  // dragged up to the end of the list
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_feedback"), "");
  EXPECT_EQ(feedbacks, 1);
  EXPECT_EQ(driver.moveBy(0, 10), "no finger is down");
}

TEST_F(HostScreen, AControlOfNoSizeIsRefused) {
  ok->setSize(engine::Size(0, 80));
  EXPECT_NE(driver.tap(h.runningScene(), "btn_ok").find("has no size"), std::string::npos);
  EXPECT_EQ(okTaps, 0);
}

TEST_F(HostScreen, TypingReplacesTheFieldsText) {
  std::string done;
  EXPECT_EQ(driver.type(h.runningScene(), "account", "hero-7", &done), "");
  EXPECT_EQ(account->getStringValue(), "hero-7");
  EXPECT_FALSE(account->isAttachedWithIME());
  EXPECT_EQ(done, "typed into account: \"hero-7\"");
  // What the field keeps is told; a password's length only.
  account->setMaxLengthEnabled(true);
  account->setMaxLength(4);
  EXPECT_EQ(driver.type(h.runningScene(), "account", "hero-7", &done), "");
  EXPECT_EQ(done, "typed into account: \"hero\" (the field kept that of \"hero-7\")");
  account->setPasswordEnabled(true);
  EXPECT_EQ(driver.type(h.runningScene(), "account", "secret", &done), "");
  EXPECT_EQ(done, "typed into account: 4 characters, not shown");
  account->setPasswordEnabled(false);
  account->setMaxLengthEnabled(false);
  EXPECT_EQ(driver.type(h.runningScene(), "account", ""), "");
  EXPECT_EQ(account->getStringValue(), "");
  EXPECT_EQ(driver.type(h.runningScene(), "btn_ok", "x"), "no field named \"btn_ok\" on the screen (fields: account)");
  account->setVisible(false);
  EXPECT_NE(driver.type(h.runningScene(), "account", "x").find("is hidden"), std::string::npos);
}

TEST_F(HostScreen, RepeatedNamesAreNumberedAndPickedByNumberTextOrTheTopmostPopup) {
  addRows();
  int lowerCloses = 0, upperCloses = 0;
  openPanel("Mail", 200, -10, lowerCloses);
  openPanel("Gift", 300, -20, upperCloses);
  host::ScreenView view = host::readScreen(h.runningScene());
  EXPECT_EQ(view.format(),
            "screen engine::Scene\n"
            "  texts: \"Welcome\" \"OK\" \"old\" \"Daily login\" \"Get\" \"Ten stages\" \"Get\" \"Arena win\" \"Get\"\n"
            "  buttons: btn_ok btn_get#1 btn_get#2 btn_get#3\n"
            "  fields: account=\"old\"\n"
            "  pop-up engine::UILayer\n"
            "    texts: \"Mail\"\n"
            "    buttons: btn_close#1\n"
            "  pop-up engine::UILayer\n"
            "    texts: \"Gift\"\n"
            "    buttons: btn_close#2\n");
  EXPECT_TRUE(view.shows("btn_get#3"));

  // No pick: the topmost pop-up's; then, with it gone, the one below.
  std::string touched;
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_close", "", &touched), "");
  EXPECT_EQ(touched, "btn_close#2 in pop-up engine::UILayer");
  EXPECT_EQ(upperCloses, 1);
  EXPECT_EQ(lowerCloses, 0);
  // The lower panel's button lies under the upper one's: picked by number, the touch is refused.
  EXPECT_NE(driver.tap(h.runningScene(), "btn_close#1").find("is covered"), std::string::npos);
  EXPECT_EQ(lowerCloses, 0);
  engine::Node* upper = h.runningScene()->getChildren().back();
  h.runningScene()->removeChild(upper);
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_close", "", &touched), "");
  EXPECT_EQ(touched, "btn_close in pop-up engine::UILayer");  // unique now: no number
  EXPECT_EQ(lowerCloses, 1);
  h.runningScene()->removeChild(h.runningScene()->getChildren().back());

  // Rows: by number (as an argument or written as listed), by the text beside, else the first.
  struct Pick {
    const char* name;
    const char* pick;
    int row;
  };
  const Pick picks[] = {{"btn_get", "2", 1}, {"btn_get#3", "", 2}, {"btn_get", "Ten stages", 1},
                        {"btn_get", "Arena win", 2}, {"btn_get", "row_30002", 1}, {"btn_get", "", 0},
                        {"Get", "3", 2}};
  for (const Pick& p : picks) {
    int before = rowTaps[p.row];
    EXPECT_EQ(driver.tap(h.runningScene(), p.name, p.pick, &touched), "") << p.name << " " << p.pick;
    EXPECT_EQ(rowTaps[p.row], before + 1) << p.name << " " << p.pick;
  }
  EXPECT_EQ(rowTaps[0] + rowTaps[1] + rowTaps[2], 7);
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_get", "Unknown row"), "no \"btn_get\" has the text \"Unknown row\" beside it");
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_get", "4"),
            "there are 3 controls named or titled \"btn_get\", no number 4");
  EXPECT_EQ(driver.tap(h.runningScene(), "btn_none"),
            "nothing named or titled \"btn_none\" on the screen (controls: btn_ok btn_get#1 btn_get#2 btn_get#3 account)");
}

TEST_F(HostScreen, ChangesWithinAScreenAreWrittenAsTheLinesThatDiffer) {
  host::ScreenView before = host::readScreen(h.runningScene());
  EXPECT_EQ(before.formatChanges(before), "");
  ok->setTitleText("Sure");
  account->setText("new");
  host::ScreenView after = host::readScreen(h.runningScene());
  EXPECT_EQ(after.outline(), before.outline());
  EXPECT_EQ(after.formatChanges(before),
            "screen engine::Scene changed\n"
            "  texts: \"Welcome\" \"Sure\" \"new\"\n"
            "  fields: account=\"new\"\n");
  // A field that goes away leaves its line empty.
  account->setVisible(false);
  host::ScreenView gone = host::readScreen(h.runningScene());
  EXPECT_EQ(gone.formatChanges(after),
            "screen engine::Scene changed\n"
            "  texts: \"Welcome\" \"Sure\"\n"
            "  fields: (none)\n");
}

}  // namespace
