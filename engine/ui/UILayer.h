#pragma once
// The widget host: a layer that takes touches at its priority and hands them to its widgets.
//
// Rules (also in engine/README.md):
//  - touch enabled at priority 0 from init; its size is the window's;
//  - a touch begins on the front-most widget under the finger that is visible, enabled and touch
//    enabled, whose ancestors are all visible and enabled, and that lies inside every clipping
//    ancestor (scroll views, clipping panels); front-most = later in draw order: children before
//    their parent, higher z before lower, later-added before earlier among equal z;
//  - when such a widget exists the layer claims (and swallows) the touch; otherwise it declines and the
//    touch goes on to delegates of higher priority values. A subclass that must block everything
//    overrides onTouchBegan to return true; the touches that land on its own widgets still reach
//    them (whether or not it called this one), and layers inside it are asked before it;
//  - moves go to the widget that took the touch; when the finger drags more than the threshold of a
//    scrolling ancestor, that ancestor takes the touch over (the widget gets CANCELED);
//  - the widget is kept alive until the touch ends; if it leaves the running scene meanwhile, the rest
//    of the touch is dropped.

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {

class UILayer : public Layer {
 public:
  static UILayer* create();
  UILayer();
  ~UILayer() override;
  bool init() override;
  std::string getDescription() const override { return "UILayer"; }

  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);
  // Removes every widget.
  void clear();
  std::vector<Widget*> getWidgets() const;
  // Depth-first over this layer's widget trees, first match.
  Widget* getWidgetByName(const std::string& name) const;
  Widget* getWidgetByTag(int tag) const;

  // The widget a touch beginning at the world point would go to (null when none).
  Widget* widgetAt(const Point& world) const;
  // The widget holding the current touch.
  Widget* getTouchTarget() const { return target_; }

  bool onTouchBegan(Touch* touch) override;
  bool claimTouch(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onExit() override;

  // The same hit rule over any node's widget children (used by the harness).
  static Widget* hitTestWidgets(const Node* parent, const Point& world);

 private:
  // Begins the touch on the widget under it; false when none (or another touch is held).
  bool beginOnWidget(Touch* touch);
  void releaseTarget();
  bool targetAlive() const;

  Widget* target_ = nullptr;  // retained while a touch is held
  int touchId_ = -1;
  bool widgetsAsked_ = false;  // whether the current onTouchBegan went through the widget hit test
  Point touchStart_;
};

}  // namespace engine
