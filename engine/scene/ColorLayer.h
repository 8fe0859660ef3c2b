/*
 * Declares a layer whose colour lives in the inherited colour and opacity fields rather than in a
 * copy of its own, so a later change to either shows up in what is read back.
 */
#pragma once
// A layer filled with one colour; its opacity is the colour's alpha.

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
 public:
  // Window-sized.
  static ColorLayer* create(const Color4B& color);
  static ColorLayer* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);
  std::string getDescription() const override { return "ColorLayer"; }

  Color4B getColor4B() const { return Color4B(color_.r, color_.g, color_.b, opacity_); }
  // The other dimension is read from the current content size and kept.
  void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
  void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
};

}  // namespace engine
