/*
 * x
 */
#include "game/Common/ToastLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/Common/ViewHelper.h"

ToastLayer* ToastLayer::s_instance = nullptr;

namespace {
const char* const kPicture = "Gy113.png";
const char* const kHintPicture = "Gy117.png";
const char* const kHandPicture = "XS006_1.png";
const char* const kPointerPicture = "XS005.png";
const char* const kFont = "res/minijian.ttf";
constexpr float kFontSize = 24.0f;
constexpr float kPlainHeight = 76.0f;
constexpr float kRaise = 200.0f;
}  // namespace

ToastLayer* ToastLayer::create(bool plain) {
  auto* toast = new ToastLayer(plain);
  // The toast is not yet autoreleased here, so a failed one has to be deleted by hand.
  if (!toast->init()) {
    delete toast;
    return nullptr;
  }
  toast->autorelease();
  return toast;
}

void ToastLayer::show(const std::string& text, bool plain) {
  if (s_instance) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    engine::log("toast not shown: no running scene");
    return;
  }
  ToastLayer* toast = create(plain);
  if (!toast) return;
  s_instance = toast;
  toast->setText(text);
  scene->addChild(toast, kZOrder);
}

ToastLayer::ToastLayer(bool plain) : m_plain(plain) {}

ToastLayer::~ToastLayer() {
  if (s_instance == this) s_instance = nullptr;
}

bool ToastLayer::init() {
  if (!engine::UILayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* picture = engine::Sprite::create(kPicture);
  // An empty node stands in for a picture that failed to load, so the later code can use m_picture
  // without a null check.
  m_picture = picture ? static_cast<engine::Node*>(picture) : engine::Node::create();
  m_picture->setPosition(win.width / 2, win.height / 2 + kRaise);
  // Starts invisible: the plain style fades in from here, while the hint style sets full opacity
  // in onEnter().
  m_picture->setOpacity(0);
  addChild(m_picture, 1);
  m_label = engine::Label::create("", kFont, kFontSize);
  m_picture->addChild(m_label, 9);
  return true;
}

void ToastLayer::setText(const std::string& text) {
  m_label->setString(text);
  if (m_plain) {
    const engine::Size labelSize = m_label->getContentSize();
    engine::NineSliceSprite* frame = engine::NineSliceSprite::create(kPicture);
    if (frame) {
      // The nine-slice takes the picture's place and carries the label.
      frame->setPreferredSize(engine::Size(labelSize.width + 20, kPlainHeight));
      frame->setPosition(m_picture->getPosition());
      frame->setOpacity(m_picture->getOpacity());
      // Between leaving the old picture and joining the frame the label has no parent to hold it;
      // the guard keeps it alive.
      engine::RefGuard keep(m_label);
      m_label->removeFromParentAndCleanup(false);
      frame->addChild(m_label, 9);
      removeChild(m_picture);
      m_picture = frame;
      addChild(m_picture, 1);
    }
    // Measured after the swap, so the label is centred in whatever now carries it: a label 180
    // wide gets a frame of 200 by 76, or keeps the old picture if the frame could not be made.
    const engine::Size size = m_picture->getContentSize();
    m_label->setPosition(size.width / 2, size.height / 2);
  } else {
    const engine::Size size = m_picture->getContentSize();
    m_label->setPosition(size.width / 2, size.height / 2);
    ViewHelper::addTextBorder(m_label);
  }
}

void ToastLayer::onEnter() {
  engine::UILayer::onEnter();
  // Registers a toast that was added without show(), or that returns after onExit() dropped it,
  // unless another one is registered.
  if (!s_instance) s_instance = this;
  if (m_plain) {
    // Runs for 2.8 s in all: 0.3 fading in, 2.0 waiting and 0.5 rising while fading out; then the
    // toast removes itself.
    m_picture->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.3), engine::DelayTime::create(2.0),
        engine::Spawn::create(engine::MoveBy::create(0.5, engine::Point(0, 50)), engine::FadeOut::create(0.5)),
        engine::CallFunc::create([this] { removeSelf(); }, this)));
    return;
  }
  if (getChildByName("hint_panel")) return;  // entered again after being covered
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::ColorLayer* panel = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 128), win.width, win.height);
  panel->setName("hint_panel");
  addChild(panel, 0);
  m_picture->setOpacity(255);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(m_picture)) sprite->setTexture(std::string(kHintPicture));
  m_picture->setPosition(win.width / 2, win.height / 2);
  engine::Sprite* hand = engine::Sprite::create(kHandPicture);
  if (hand) {
    hand->setPosition(250, -100);
    m_picture->addChild(hand);
    engine::Sprite* pointer = engine::Sprite::create(kPointerPicture);
    if (pointer) {
      pointer->setPosition(0, 50);
      hand->addChild(pointer);
      // The pointer bobs: down 20 and back, 0.4 s each way.
      pointer->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::MoveBy::create(0.4, engine::Point(0, -20)), engine::MoveBy::create(0.4, engine::Point(0, 20)))));
    }
  }
  setTouchPriority(kHintTouchPriority);
}

void ToastLayer::onExit() {
  if (s_instance == this) s_instance = nullptr;
  engine::UILayer::onExit();
}

// The toast goes at the touch; it hides at once and leaves the stage when the touch ends, so that
// it still swallows the touch (a delegate removed inside its touch-began would pass it on).
bool ToastLayer::onTouchBegan(engine::Touch*) {
  // Given up at the touch already, so a new toast can be shown before the finger lifts.
  if (s_instance == this) s_instance = nullptr;
  // Stops the plain style's sequence, whose last step would otherwise remove the toast in the
  // middle of the touch.
  m_picture->stopAllActions();
  setVisible(false);
  return true;
}

// An ended and a cancelled touch both remove the toast; otherwise a cancelled one would leave it
// hidden on the stage.
void ToastLayer::onTouchEnded(engine::Touch*) { removeSelf(); }
void ToastLayer::onTouchCancelled(engine::Touch*) { removeSelf(); }

void ToastLayer::removeSelf() {
  // Removal may drop the last reference; the guard keeps the object valid until the method
  // returns.
  engine::RefGuard guard(this);
  if (s_instance == this) s_instance = nullptr;
  removeFromParent();
}
