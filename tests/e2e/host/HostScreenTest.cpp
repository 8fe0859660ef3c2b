// The host's generic reading of a screen and its driving by name, on a small scene built here:
// a UI layer with a label, a button and a text field, and a confirmation pop-up whose menu item
// lies over the button.
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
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

  engine::testing::Harness h;
  host::ScreenDriver driver;
  engine::UILayer* ui = nullptr;
  engine::Button* ok = nullptr;
  engine::TextField* account = nullptr;
  ConfirmBox* box = nullptr;
  int okTaps = 0, confirmTaps = 0;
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

TEST_F(HostScreen, TypingReplacesTheFieldsText) {
  EXPECT_EQ(driver.type(h.runningScene(), "account", "hero-7"), "");
  EXPECT_EQ(account->getStringValue(), "hero-7");
  EXPECT_FALSE(account->isAttachedWithIME());
  EXPECT_EQ(driver.type(h.runningScene(), "account", ""), "");
  EXPECT_EQ(account->getStringValue(), "");
  EXPECT_NE(driver.type(h.runningScene(), "btn_ok", "x").find("no edit box or text field"), std::string::npos);
  account->setVisible(false);
  EXPECT_NE(driver.type(h.runningScene(), "account", "x").find("is hidden"), std::string::npos);
}

}  // namespace
