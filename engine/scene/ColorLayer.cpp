/*
 * Turns one RGBA colour into the node's separate colour and opacity, with every init path ending
 * in the overload that takes a size.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Director.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color) {
  return createWith<ColorLayer>([&](ColorLayer* l) { return l->initWithColor(color); });
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
  return createWith<ColorLayer>([&](ColorLayer* l) { return l->initWithColor(color, width, height); });
}

// Without a colour the layer is fully transparent black at window size.
bool ColorLayer::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool ColorLayer::initWithColor(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
  color_ = Color3B(color.r, color.g, color.b);
  // Color4B(255, 0, 0, 128) becomes red with opacity 128.
  opacity_ = color.a;
  setContentSize(Size(width, height));
  return true;
}

}  // namespace engine
