// The common module and the engine-class additions: busy overlay, message box, rolling digit,
// screen adaptation, sprites and labels.
#include <cstdlib>

#include "game/Common/LoadingLayer.h"
#include "game/Common/ScrollNumberLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/ViewHelper.h"
#include "ScriptFixture.h"
#include "engine/ui/Button.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/script/LuaBinding.h"

using namespace script_test;

namespace {

class CommonBindingsTest : public ScriptTest {
 protected:
  // Makes a C++ object reachable from scripts as a global. lua_setglobal pops the value that
  // pushRef pushed, so the Lua stack ends as it began.
  void push(engine::Ref* object, const char* type, const char* name) {
    engine::lua::pushRef(L, object, type);
    lua_setglobal(L, name);
  }
};

TEST_F(CommonBindingsTest, Constants) {
  // One string covers all six values in order. A missing constant could not produce it, since
  // table.concat raises an error at a hole or stops short at the end.
  EXPECT_EQ(eval("table.concat({kLoadingNormal, kLoadingGirl, kAttachToTop, kAttachToCenter, kHttpGet, kHttpPost}, ',')"),
            "0,1,0,1,0,1");
}

TEST_F(CommonBindingsTest, BusyOverlayWithoutArgumentsIsTheFigureWithTheDefaultTimeOut) {
  run("LoadingLayer:show()");
  ASSERT_TRUE(LoadingLayer::isShowing());
  EXPECT_EQ(LoadingLayer::getInstance()->getType(), LoadingLayer::kLoadingGirl);
  // The two runs bracket the default time-out: the overlay still shows after 6.9 seconds and is
  // gone by 7.1.
  harness.runFor(6.9);
  EXPECT_TRUE(LoadingLayer::isShowing());
  harness.runFor(0.2);
  EXPECT_FALSE(LoadingLayer::isShowing());

  run("LoadingLayer:show(kLoadingNormal, 2)");
  EXPECT_EQ(LoadingLayer::getInstance()->getType(), LoadingLayer::kLoadingNormal);
  // No frame runs between show and close, so the 2 seconds play no part and it is close() that
  // ends the overlay.
  run("LoadingLayer:close()");
  EXPECT_FALSE(LoadingLayer::isShowing());
}

TEST_F(CommonBindingsTest, MessageBoxShowsTheTextAsAPlainBox) {
  const char* src = std::getenv("ZYN_SOURCE_DIR");
  // Without the source folder there is no layout to copy, so the test stops before it shows a box.
  ASSERT_NE(src, nullptr);
  folders_.writeResource("res/CH_MessageBox.json.ljs",
                         tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/MessageBox.json"));
  run("MessageLayer:show('hello')");
  harness.runFrames(1);
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
  EXPECT_EQ(MessageLayer::peekInstance()->getType(), MessageLayer::kMessageNormal);
  // Gives an empty string when there is no box, when it has no parent or when it has no label.
  // Comparing with "hello" therefore also proves that the box is still attached.
  auto shown = [] {
    MessageLayer* box = MessageLayer::peekInstance();
    return box && box->getParent() && box->getMessageLabel() ? box->getMessageLabel()->getStringValue() : std::string();
  };
  EXPECT_EQ(shown(), "hello");
  // Called without the class, or with a number for the text, the call is refused: the box stays.
  run("MessageLayer.show('no class')");
  EXPECT_EQ(shown(), "hello");
  run("MessageLayer:show(5)");
  EXPECT_EQ(shown(), "hello");
}

TEST_F(CommonBindingsTest, RollingDigitMadeByAScriptLivesWhileTheScriptHoldsIt) {
  engine::PictureManifest::instance().add("res/num.png", engine::Size(200, 30));
  run("d = ScrollNumberLayer:create()\n"
      "d:setAtlasNum(3, 'num.png', 20.9, 30, 48)\n"
      "d:scrollToNum(7)");
  lua_getglobal(L, "d");
  // A borrowed look at the object behind the script's global, with the stack put back by lua_pop.
  // The pointer must not be used once d is set to nil and collected at the end.
  auto* digit = engine::lua::toObject<ScrollNumberLayer>(L, -1);
  lua_pop(L, 1);
  ASSERT_NE(digit, nullptr);
  harness.runFrames(2);  // the automatic-release pool drains; the script's reference remains
  EXPECT_EQ(digit->getFrontDigit(), 3);
  EXPECT_TRUE(digit->isRolling());
  EXPECT_FLOAT_EQ(digit->getRemainingTime(), 2.0f);  // two seconds when none is given (off stage: no time passes)
  run("d:setAtlasNum(3, 'num.png', 20, 30)");                     // start character missing: nothing
  EXPECT_EQ(digit->getFrontDigit(), 3);
  EXPECT_TRUE(digit->isRolling());
  EXPECT_FLOAT_EQ(digit->getRemainingTime(), 2.0f);
  run("d = nil collectgarbage()");
}

TEST_F(CommonBindingsTest, AttachToViewMovesNodesAndWidgets) {
  engine::testing::Harness tall(640, 1136);
  tall.start(engine::Scene::create());
  const float extra = ViewHelper::getExtraHeight();
  // With an extra height of 0 a moved node could not be told from an unmoved one, so the test goes
  // on only if the 640 by 1136 screen yields some.
  ASSERT_GT(extra, 0);
  engine::Node* node = engine::Node::create();
  engine::Widget* widget = engine::Widget::create();
  push(node, "Node", "n");
  push(widget, "Widget", "w");
  // Top moves by the whole extra height and centre by half of it: 100 would give 100 and 50. The
  // last call lacks the mode and must leave n where the first put it.
  run("attachToView(n, kAttachToTop) attachToView(w, kAttachToCenter) attachToView(n)");
  EXPECT_FLOAT_EQ(node->getPosition().y, extra);
  EXPECT_FLOAT_EQ(widget->getPosition().y, extra / 2);
  run("n = nil w = nil collectgarbage()");
}

TEST_F(CommonBindingsTest, SpriteAndLabelAdditions) {
  // Registered under res/ while the script names the bare file, so the texture width of 30 below
  // shows that the short name reached this entry.
  engine::PictureManifest::instance().add("res/Gy124.png", engine::Size(30, 40));
  engine::Sprite* sprite = engine::Sprite::create();
  engine::Label* label = engine::Label::create("x", "res/minijian.ttf", 20);
  push(sprite, "Sprite", "s");
  push(label, "Label", "l");
  // The second colour has only two values and is refused whole, which is why red is still 10 and
  // blue still 30.
  run("s:initWithFile('Gy124.png') l:setColor({r = 10, g = 20, b = 30}) l:setColor({1, 2})");
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_FLOAT_EQ(sprite->getTexture()->getWidth(), 30);
  EXPECT_EQ(label->getColor().r, 10);
  EXPECT_EQ(label->getColor().b, 30);
  // A colour may also be a plain list read by position, so {4, 5, 6} gives green 5.
  run("l:setColor({4, 5, 6}) addTextBorder(l)");
  EXPECT_EQ(label->getColor().g, 5);
  run("s = nil l = nil collectgarbage()");
}

TEST_F(CommonBindingsTest, APageBuiltByAScriptStandsOnTheRunningSceneAndAnswersTouches) {
  engine::PictureManifest::instance().add("res/Gy124.png", engine::Size(116, 50));
  // The literals join into one chunk without line breaks, which Lua accepts because statements
  // need no separator. A Lua comment inside a piece would swallow everything after it, so remarks
  // stay on the C++ side.
  run("layer = UILayer:create() layer:setName('page')"
      "b = Button:create('Gy124.png') b:setName('btn_page') b:setTitleText('Go') b:setPosition(100, 200)"
      "t = LabelWidget:create('before', 22) t:setName('txt_page')"
      "b:onRelease(function() t:setText('after') taps = (taps or 0) + 1 end)"
      "layer:addWidget(b) layer:addWidget(t) layer:addWidget(b)"  // a second add changes nothing
      "getRunningScene():addChild(layer, 1)"
      // Wrong arguments do nothing.
      "b:setPosition('x') Button:create() layer:addWidget(nil) getRunningScene():addChild(layer)");
  engine::testing::WidgetDriver driver{harness};
  // The script's setName is what makes the widget findable here; the cast also gives null if the
  // name belongs to another type of widget.
  auto* button = dynamic_cast<engine::Button*>(driver.find("btn_page"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTitleText(), "Go");
  EXPECT_EQ(button->getPosition(), engine::Point(100, 200));
  auto* words = dynamic_cast<engine::LabelWidget*>(driver.find("txt_page"));
  ASSERT_NE(words, nullptr);
  EXPECT_FLOAT_EQ(words->getFontSize(), 22);
  ASSERT_TRUE(driver.tap(button));
  EXPECT_EQ(words->getStringValue(), "after");
  // The counter starts from nil through (taps or 0), so 1 means that one tap ran the handler once,
  // even though the button was added twice.
  EXPECT_EQ(global("taps"), "1");

  // A handler's error is logged and the game goes on; a hidden button takes no touch.
  run("b:onRelease(function() error('page broken') end)");
  // The result tells whether the button took the touch, not whether its handler succeeded, so it
  // is true even though the handler raises an error.
  ASSERT_TRUE(driver.tap(button));
  EXPECT_TRUE(harness.log().contains("page broken"));
  run("b:setVisible(false)");
  EXPECT_FALSE(driver.tap(button));
  // Drops the script's references and collects them while the harness and its scene still stand.
  run("layer = nil b = nil t = nil collectgarbage()");
}

}  // namespace
