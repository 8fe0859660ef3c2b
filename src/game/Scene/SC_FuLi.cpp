/*
 * Raises the busy overlay, adds a centred background and the shared labels, then lets the script's
 * main() fill the screen.
 */
#include "game/Scene/SC_FuLi.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/Common/LoadingLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Script/LuaScriptCalls.h"

namespace {
constexpr int kTopLabels = 100;
}

SC_FuLi* SC_FuLi::create() { return engine::createAutoreleased<SC_FuLi>(); }

void SC_FuLi::onEnter() {
  LoadingLayer::show(LoadingLayer::kLoadingGirl, kBusyTimeout);
  if (engine::Sprite* bg = engine::Sprite::create("BG2.png")) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    bg->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(bg, kBackgroundZOrder);
  }
  ShareLayerManager::GetSingletonPtr()->AddLayer(this, static_cast<shareLayer_t>(kTopLabels), engine::Point(0, 0),
                                                 kTopLabelsZOrder);
  SceneBase::onEnter();
  // Comes last so that main() starts with the layers added and the base entered; each entry runs
  // it again and overwrites what scriptRan() reports.
  m_scriptRan = LuaScriptCalls::callMain();
}
