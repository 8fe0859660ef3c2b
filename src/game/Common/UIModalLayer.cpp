/*
 * Passes each touch to the base layer for its widgets, then claims it whatever the base call
 * returned.
 */
#include "game/Common/UIModalLayer.h"

#include "engine/base/Ref.h"

UIModalLayer* UIModalLayer::create() { return engine::createAutoreleased<UIModalLayer>(); }

bool UIModalLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  return true;
}

bool UIModalLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}
