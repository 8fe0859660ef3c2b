/*
 * Keeps one busy overlay registered in s_instance and builds its picture when it enters the stage.
 * show() registers the layer, sets its type and starts its time-out before adding it to the
 * running scene; onEnter() then reads the type. close(), the time-out, onExit() and the destructor
 * all give up the registration, so a later show() can work again.
 */
#include "game/Common/LoadingLayer.h"

#include "core/Common/ResManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

LoadingLayer* LoadingLayer::s_instance = nullptr;

namespace {
const char* const kTimeoutKey = "loading-timeout";
const char* const kPanelName = "loading_panel";
}  // namespace

LoadingLayer* LoadingLayer::create() { return engine::createAutoreleased<LoadingLayer>(); }

void LoadingLayer::show(int type, float seconds) {
  // A call while one is showing changes nothing: the first overlay keeps its type and its
  // remaining time.
  if (s_instance) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    engine::log("loading layer not shown: no running scene");
    return;
  }
  LoadingLayer* layer = create();
  if (!layer) return;
  s_instance = layer;
  // The type must be set before addChild(), since onEnter() picks the picture from it.
  layer->setType(type);
  layer->scheduleTimeout(seconds);
  scene->addChild(layer, kZOrder);
  engine::log("show loading layer ...");
}

void LoadingLayer::close() {
  if (s_instance) {
    LoadingLayer* layer = s_instance;
    // Cleared before the removal, so that onExit() and the destructor find nothing left to clear
    // and isShowing() is already false while they run.
    s_instance = nullptr;
    layer->removeFromParent();
  }
  engine::log("close loading layer ...");
}

LoadingLayer::LoadingLayer() = default;

LoadingLayer::~LoadingLayer() {
  if (s_instance == this) s_instance = nullptr;
}

bool LoadingLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  return true;
}

bool LoadingLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void LoadingLayer::scheduleTimeout(float seconds) {
  // Negative seconds also take the default.
  const double delay = seconds > 0 ? seconds : kDefaultTimeout;
  scheduleOnce(kTimeoutKey, [this](float dt) { onTimeout(dt); }, delay);
}

void LoadingLayer::onTimeout(float) {
  if (s_instance == this) {
    close();
  } else {
    // Another overlay, or none, is registered: this one leaves without closing that one.
    removeFromParent();
  }
}

void LoadingLayer::onEnter() {
  engine::UILayer::onEnter();
  // Takes the registration back after onExit() dropped it, unless another overlay has taken it
  // meanwhile.
  if (!s_instance) s_instance = this;
  if (getChildByName(kPanelName)) return;  // entered again after being covered
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::ColorLayer* panel = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 150), win.width, win.height);
  panel->setName(kPanelName);
  addChild(panel);
  if (m_type == kLoadingNormal) {
    engine::Sprite* spinner = engine::Sprite::create(ResManager::GetSingletonPtr()->GetImagePath("Gy110.png"));
    if (!spinner) return;
    spinner->setPosition(win.width / 2, win.height / 2);
    addChild(spinner);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5, 30)));
  } else if (m_type == kLoadingGirl) {
    engine::Sprite* figure = engine::Sprite::create("res/anim/load1201.png");
    if (!figure) return;
    figure->setAnchorPoint(engine::Point(0.5f, 0.15f));
    figure->setPosition(win.width / 2, win.height * 0.4f);
    addChild(figure);
    // The turns 15, -15, -15, 15 add up to zero, so the swing ends where it began and repeating it
    // never drifts.
    figure->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(0.4, 15), engine::RotateBy::create(0.4, -15),
                                 engine::RotateBy::create(0.4, -15), engine::RotateBy::create(0.4, 15))));
  }
}

void LoadingLayer::onExit() {
  if (s_instance == this) s_instance = nullptr;
  engine::UILayer::onExit();
}
