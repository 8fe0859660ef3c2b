#pragma once
// The bag's item detail: name, large picture and description of one stack with a use button.
// Covers the running screen and claims every touch.

#include <functional>

#include "engine/ui/UILayer.h"

class Consumable;
class LayerBase;
namespace engine {
class Touch;
}

class BGItemDetailLayer : public engine::UILayer {
 public:
  static BGItemDetailLayer* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "BGItemDetailLayer"; }

  void setItem(Consumable* stack);
  // What the use button does with the item's identifier (the screen that opened the detail sends the
  // request); the detail closes after it.
  using UseHandler = std::function<void(int item)>;
  void setOnUse(UseHandler onUse) { m_onUse = std::move(onUse); }

 private:
  void onBtnOpenClick(engine::Ref*);
  void onClose(engine::Ref*);

  LayerBase* m_layout = nullptr;
  int m_item = -1;
  UseHandler m_onUse;
};
