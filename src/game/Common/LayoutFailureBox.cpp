/*
 * Tells the player that a screen could not be loaded and then leaves that screen. show keeps a
 * single box at a time through s_instance and collects further failures in its text. The box takes
 * every touch offered to it until OK is pressed, and onConfirm then either returns to the screen
 * below or ends the game.
 */
#include "game/Common/LayoutFailureBox.h"

#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "game/Scene/SceneMgr.h"

LayoutFailureBox* LayoutFailureBox::s_instance = nullptr;

namespace {
const float kWidth = 560;
const float kButtonWidth = 200;
const float kButtonHeight = 64;
}  // namespace

std::string LayoutFailureBox::textFor(const std::string& failure) {
  return "This screen could not be loaded.\n" + failure;
}

LayoutFailureBox* LayoutFailureBox::show(engine::Node* parent, const std::string& failure) {
  engine::log("screen not shown whole: %s", failure.c_str());
  if (!parent) return nullptr;
  // While a box is up, later failures join it and their parent is not used. Failures a and b give
  // the heading line, then a, then b.
  LayoutFailureBox* box = s_instance;
  if (!box) {
    box = engine::createAutoreleased<LayoutFailureBox>();
    if (!box) return nullptr;
    // A plain pointer that owns nothing: the parent keeps the box alive. It is therefore cleared
    // on confirm, on exit and in the destructor.
    s_instance = box;
    box->m_failures = failure;
    parent->addChild(box, kZOrder);
  } else {
    box->m_failures += "\n" + failure;
  }
  if (box->m_label) box->m_label->setText(textFor(box->m_failures));
  return box;
}

LayoutFailureBox::~LayoutFailureBox() {
  // The comparison matters when a newer box has already taken the place of this one, whose pointer
  // must then stay.
  if (s_instance == this) s_instance = nullptr;
}

bool LayoutFailureBox::init() {
  if (!engine::UILayer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (engine::ColorLayer* dim = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 200))) addChild(dim, -1);
  m_label = engine::LabelWidget::create();
  m_label->setName("txt_msg");
  m_label->setFontSize(24);
  m_label->setTextAreaSize(engine::Size(kWidth, 0));
  m_label->setPosition(engine::Point(window.width / 2, window.height / 2 + 60));
  addWidget(m_label);
  m_confirm = engine::Button::create();
  m_confirm->setName(kConfirmName);
  m_confirm->setSize(engine::Size(kButtonWidth, kButtonHeight));
  m_confirm->setTitleText("OK");
  m_confirm->setTitleFontSize(28);
  m_confirm->setPosition(engine::Point(window.width / 2, window.height / 2 - 120));
  m_confirm->addReleaseEvent(this, widget_selector(LayoutFailureBox::onConfirm));
  addWidget(m_confirm);
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  return true;
}

void LayoutFailureBox::onExit() {
  if (s_instance == this) s_instance = nullptr;
  engine::UILayer::onExit();
}

bool LayoutFailureBox::onTouchBegan(engine::Touch* touch) {
  // Called so that the OK button gets its touch; the result is dropped because the box claims the
  // touch either way.
  engine::UILayer::onTouchBegan(touch);
  return true;  // nothing under the box takes a touch
}

std::string LayoutFailureBox::getText() const { return textFor(m_failures); }

void LayoutFailureBox::onConfirm(engine::Ref*) {
  // Removal from the parent may drop the last reference while this function is still running.
  engine::RefGuard guard(this);
  if (s_instance == this) s_instance = nullptr;
  removeFromParent();
  // Without a scene manager the pointer stays null, and the function goes on to end the game, as
  // it does for an empty stack.
  SceneMgr* scenes = SceneMgr::peekInstance() ? SceneMgr::GetSingletonPtr() : nullptr;
  if (scenes && !scenes->getStack().empty()) {
    engine::log("leaving the screen that did not load for the one it covers");
    scenes->PopState(true);
    return;
  }
  engine::log("the screen that did not load has nothing before it: the game ends");
  engine::Director::getInstance()->end();
}
