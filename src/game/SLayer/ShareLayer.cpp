/*
 * Gives the overlays their shared touch behaviour: entering a screen turns one-by-one touches on,
 * while Prepare and UnRegisterTouchDispatch turn them off.
 */
#include "game/SLayer/ShareLayer.h"

ShareLayer::ShareLayer(const char* layoutFile) : LayerBase(layoutFile, true) {}

ShareLayer* ShareLayer::create(int tag) {
  ShareLayer* layer = new ShareLayer();
  layer->setTag(tag);
  return layer;
}

bool ShareLayer::init() {
  retain();
  return true;
}

void ShareLayer::DOAddLayer(const engine::Node* parent) {
  (void)parent;
  (void)isTouchOn();
}

void ShareLayer::DORemoveLayer(const engine::Node* parent) { (void)parent; }

void ShareLayer::Prepare() { setTouchEnabled(false); }

void ShareLayer::RegisterTouchDispatch() {
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
}

void ShareLayer::UnRegisterTouchDispatch() { setTouchEnabled(false); }

void ShareLayer::onEnter() {
  LayerBase::onEnter();
  // Undoes the touch-off of Prepare or of the last detach, so a reused layer responds again on its
  // next screen.
  RegisterTouchDispatch();
}
