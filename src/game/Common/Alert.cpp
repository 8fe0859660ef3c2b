/*
 * Builds a modal box from a background layer, a picture and a menu, and runs it from showing to
 * closing. init creates the parts, showAlert hangs the box in the shared alert layer, and onEnter
 * puts the touch settings in force. There are two ways out: the button goes through runHandler,
 * which closes at once, while a touch outside the picture only hides the box and leaves the
 * removal to the end of that touch. m_closeOnTouchEnd tells the two apart.
 */
#include "game/Common/Alert.h"

#include "core/Common/StringManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/Common/ViewHelper.h"

namespace kiro {

bool Alert::s_showing = false;
engine::Node* Alert::s_alertLayer = nullptr;

namespace {
const engine::Size kButtonSize(166, 64);
const char* const kTitleFont = "res/minijian.ttf";
constexpr float kTitleSize = 32.0f;
}  // namespace

Alert* Alert::create() { return engine::createAutoreleased<Alert>(); }

Alert::Alert() = default;

Alert::~Alert() = default;

bool Alert::init() {
  if (!engine::Layer::init()) return false;
  _initBackground();
  _initButton();
  return true;
}

void Alert::_initBackground() {
  m_backgroundLayer = engine::Layer::create();
  addChild(m_backgroundLayer);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName(kBackgroundPicture);
  // The picture may be a frame already in the cache; otherwise the same name is loaded as a file.
  engine::Sprite* picture =
      frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create(kBackgroundPicture);
  if (!picture) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  picture->setPosition(win.width / 2, win.height / 2);
  m_backgroundLayer->addChild(picture);
  // Measured in the background layer's space, because the picture is its direct child;
  // onTouchBegan converts each touch to that space before comparing.
  m_backgroundRect = picture->boundingBox();
}

engine::Node* Alert::makeButton(const char* normal, const char* pressed, const char* titleKey,
                                const engine::Point& at, void (Alert::*callback)(engine::Ref*)) {
  engine::NineSliceSprite* normalImage = engine::NineSliceSprite::create(normal);
  engine::NineSliceSprite* pressedImage = engine::NineSliceSprite::create(pressed);
  if (normalImage) normalImage->setPreferredSize(kButtonSize);
  if (pressedImage) pressedImage->setPreferredSize(kButtonSize);
  // The item calls back through a plain pointer: the alert owns the menu that owns the item, and a
  // retained owner would keep the alert alive for ever.
  engine::MenuItemSprite* item = engine::MenuItemSprite::create(
      normalImage, pressedImage, nullptr, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
  if (!item) return nullptr;
  item->setPosition(at);
  engine::Label* title = engine::Label::create(StringManager::GetSingletonPtr()->GetString(titleKey), kTitleFont,
                                               kTitleSize);
  // Two units past the middle of the button on both axes: half of 166 x 64 is 83, 32.
  title->setPosition(85, 34);
  item->addChild(title, 2);
  ViewHelper::addTextBorder(title);
  return item;
}

void Alert::_initButton() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Node* ok = makeButton("res/Gy124.png", "res/Gy128.png", "A58",
                                engine::Point(win.width / 2, win.height / 2 - 90), &Alert::_clickOKCallback);
  if (ok) ok->setName("btn_ok");
  m_menu = engine::Menu::create();
  if (auto* item = dynamic_cast<engine::MenuItem*>(ok)) m_menu->addChild(item);
  m_menu->setPosition(0, 0);
  m_menu->setTouchPriority(kMenuPriority);
  addChild(m_menu);
  setTouchEnabled(true);
  setTouchPriority(kMenuPriority);
}

void Alert::onEnter() {
  s_showing = true;
  setTouchEnabled(true);
  setSwallowsTouches(true);
  // Replaces the priority given in _initButton. The layer claims every touch it is offered, so its
  // value has to differ from the menu's -501 for the button to get its touches first.
  setTouchPriority(kTouchPriority);
  engine::Layer::onEnter();
}

void Alert::onExit() {
  s_showing = false;
  // The menu is a child of this layer and the pointer only borrows it. Nothing sets it again on a
  // later onEnter, so getMenu gives null after the first exit.
  m_menu = nullptr;
  engine::Layer::onExit();
}

bool Alert::onTouchBegan(engine::Touch* touch) {
  const engine::Point local = m_backgroundLayer->convertTouchToNodeSpace(touch);
  if (!m_backgroundRect.containsPoint(local)) closeAfterTouch();
  return true;
}

void Alert::closeAfterTouch() {
  m_closeOnTouchEnd = true;
  setVisible(false);
}

void Alert::finishPendingClose() {
  if (!m_closeOnTouchEnd) return;
  // Cleared before closing, so a further end or cancel of a touch finds nothing left to do.
  m_closeOnTouchEnd = false;
  closeAlert();
}

void Alert::setTarget(engine::Ref* target) { m_target = target; }

void Alert::setOkCallback(engine::Ref* target, SEL_AlertHandler selector) {
  setTarget(target);
  m_okCallback = selector;
}

void Alert::setOkSound(const std::string& file) { m_okSound = file; }

void Alert::addContent(engine::Node* node) {
  if (node) m_backgroundLayer->addChild(node);
}

void Alert::setAlertLayer(engine::Node* layer) {
  if (layer == s_alertLayer) return;
  // Retaining the new layer before releasing the old one keeps it alive even if the old one held
  // its last reference.
  if (layer) layer->retain();
  if (s_alertLayer) s_alertLayer->release();
  s_alertLayer = layer;
}

void Alert::showAlert() {
  if (!s_alertLayer) {
    engine::log("alert not shown: no alert layer");
    return;
  }
  // An alert that already has a parent stays where it is, so a repeated call does not add it
  // twice.
  if (!getParent()) s_alertLayer->addChild(this);
}

void Alert::closeAlert() {
  // Leaving the parent may drop the last reference; the guard keeps the object valid until the
  // function returns.
  engine::RefGuard guard(this);
  m_backgroundLayer->removeAllChildren();
  removeFromParent();
}

void Alert::runHandler(SEL_AlertHandler handler) {
  engine::RefGuard guard(this);
  engine::AudioEngine::instance().playEffect(m_okSound.empty() ? kDefaultOkSound : m_okSound);
  if (m_target && handler) {
    // The handler may set another target on this alert, which releases the current one; this extra
    // reference keeps it alive until its own member function has returned.
    engine::RefGuard keepTarget(m_target);
    (m_target->*handler)();
  }
  if (m_closeOnTouchEnd) return;  // leaves when the touch that triggered it ends
  closeAlert();
}

void Alert::_clickOKCallback(engine::Ref*) { runHandler(m_okCallback); }

}  // namespace kiro
