#pragma once
// A layer of menu items. It is placed like a layer whose bottom-left corner is at the window centre
// (so an item at (0, 0) sits in the middle of the window) and takes touches at priority -128,
// swallowing them: a touch that begins on an enabled, visible item is claimed; the item is selected
// while the finger stays on it and activated when the touch ends on it.

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
 public:
  static constexpr int kDefaultPriority = -128;
  static Menu* create();
  static Menu* create(const std::vector<MenuItem*>& items);
  template <typename... I>
  static Menu* create(I*... items) {
    return create(std::vector<MenuItem*>{items...});
  }
  bool initWithItems(const std::vector<MenuItem*>& items);
  std::string getDescription() const override { return "Menu"; }

  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  MenuItem* getSelectedItem() const { return selected_; }

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onExit() override;

 private:
  MenuItem* itemForTouch(Touch* touch) const;
  MenuItem* selected_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
