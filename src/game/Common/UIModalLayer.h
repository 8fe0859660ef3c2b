#pragma once
// An empty UI layer that claims every touch at priority -180, so that nothing below can be touched
// while a full-screen effect plays over it.

#include "engine/ui/UILayer.h"

class UIModalLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -180;

  static UIModalLayer* create();
  std::string getDescription() const override { return "UIModalLayer"; }

  bool init() override;
  // The layer's widgets get the touch; the layer claims it whatever they did.
  bool onTouchBegan(engine::Touch* touch) override;
};
