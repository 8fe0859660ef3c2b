#pragma once
// The bag's item detail: name, large picture and description of one stack with a use button.
// Covers the running screen and claims every touch.

#include "engine/ui/UILayer.h"

class Consumable;
class LayerBase;
class SC_BaoGuo;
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
  // The bag to tell which item is being used (may be null).
  void setBag(SC_BaoGuo* bag) { m_bag = bag; }

 private:
  void onBtnOpenClick(engine::Ref*);
  void onClose(engine::Ref*);

  LayerBase* m_layout = nullptr;
  int m_item = -1;
  SC_BaoGuo* m_bag = nullptr;
};
