#pragma once
// A titled pop-up that stacks the widgets its caller gives, centred and 128 points apart, with a
// close button. It claims every touch while it shows.

#include <string>
#include <vector>

#include "engine/ui/UILayer.h"

namespace engine {
class Button;
class LabelWidget;
class Touch;
class Widget;
}  // namespace engine

class LayerBase;

class MenuLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -170;
  static constexpr float kItemSpacing = 128.0f;

  static MenuLayer* create();
  MenuLayer();
  ~MenuLayer() override;
  std::string getDescription() const override { return "MenuLayer"; }

  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;

  // The title and the widgets, the list ending with null.
  bool initWithItems(const std::string& title, engine::Widget* first, ...);
  bool initWithItems(const std::string& title, const std::vector<engine::Widget*>& items);

  LayerBase* getContent() const { return m_content; }
  engine::LabelWidget* getTitle() const { return m_title; }

  void onClose(engine::Ref* sender);

 private:
  LayerBase* m_content = nullptr;
  engine::LabelWidget* m_title = nullptr;
  engine::Button* m_close = nullptr;
};
