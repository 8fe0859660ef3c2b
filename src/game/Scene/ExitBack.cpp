/*
 * Makes, hands out and destroys the one exit callback; both exit answers go through releaseAll()
 * before the game is ended.
 */
#include "game/Scene/ExitBack.h"

#include "core/Common/PlatformBridge.h"
#include "core/Net/ListenerImpl.h"
#include "engine/scene/Director.h"

ExitBack* ExitBack::s_instance = nullptr;

ExitBack* ExitBack::getInstence() {
  if (!s_instance) s_instance = new ExitBack();
  return s_instance;
}

ExitBack::~ExitBack() {
  if (s_instance == this) s_instance = nullptr;
}

void ExitBack::releaseAll() {
  GameProxy::releaseResource();
  ListenerImpl::destroyInstance();
  // Cleared before the delete, so the destructor finds another value and leaves the pointer alone.
  ExitBack* self = s_instance;
  s_instance = nullptr;
  delete self;
}

void ExitBack::onGameExit() {
  releaseAll();  // `this` is gone from here on
  ExitGame();
}

void ExitBack::onNo3rd() {
  releaseAll();
  engine::Director::getInstance()->end();
}
