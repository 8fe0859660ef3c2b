#pragma once
// The base UI widget. A widget is a node with a size (its content size), the enabled / bright /
// touch-enabled states and four touch listeners. Its children are of two kinds:
//  - widget children (addChild of a Widget): hit-tested, found by name, removed by removeAllChildren;
//  - drawing nodes (addRenderer, or addChild of any other node): plain nodes kept under the widget's
//    renderer node (getRenderer()), drawn behind the widget children, never hit-tested, and left in
//    place by removeAllChildren (clear them through getRenderer()->removeAllChildren()).
// Where both kinds are placed from depends on the widget kind: pictures, buttons, labels, atlas
// labels, loading bars and text fields place their children from their anchor point (the centre
// with their default anchor (0.5, 0.5)), so (120, -30) on a strip is right of and below its centre;
// plain widgets, panels, scroll views' inner containers and pages place them from their bottom-left
// corner (default anchor (0, 0)).
//
// States:
//  - visible: as for any node; a widget with a hidden ancestor is not shown either;
//  - enabled: a disabled widget and its whole subtree are not drawn and take no touch (the visible
//    flag is left as it is; isShown() gives the effective state);
//  - bright: the dimmed look of a widget that stays enabled (buttons show their disabled picture);
//  - touch enabled: whether this widget itself takes touches (children have their own flag).
//
// Touch events (sent by the UILayer hosting the tree): BEGAN when a touch begins on the widget, MOVED
// for every move, then ENDED when the touch lifts inside the widget or CANCELED when it lifts outside,
// is cancelled, or is taken over by a scrolling ancestor. Every event goes to the phase listener
// (push-down, move, release, cancel; one slot each, a later binding replaces the earlier) and then to
// the touch-event listener. The listener's target is retained while it is being called.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Widget;

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

using SEL_WidgetEvent = void (Ref::*)(Ref* sender);
using SEL_TouchEvent = void (Ref::*)(Ref* sender, TouchEventType type);

#define widget_selector(_SELECTOR) static_cast<engine::SEL_WidgetEvent>(&_SELECTOR)
#define touchevent_selector(_SELECTOR) static_cast<engine::SEL_TouchEvent>(&_SELECTOR)

class Widget : public Node {
 public:
  static Widget* create();
  Widget();
  ~Widget() override;
  bool init() override;
  std::string getDescription() const override { return "Widget"; }

  // --- size (the content size; widgets whose size comes from a picture report that picture's size)
  virtual void setSize(const Size& size);
  const Size& getSize() const { return getContentSize(); }
  void setContentSize(const Size& size) override;
  void setAnchorPoint(const Point& anchor) override;
  // Children are placed from the anchor point for kinds that draw content of their own.
  virtual bool placesChildrenFromAnchor() const { return false; }
  Point getChildOrigin() const override;

  // --- states
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  virtual void setBright(bool bright);
  bool isBright() const { return bright_; }
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Enabled together with every widget ancestor.
  bool isEnabledInTree() const;
  // Visible and enabled together with every ancestor: the widget is drawn.
  bool isShown() const;
  // True while a touch that began on this widget is held inside it.
  bool isHighlighted() const { return highlighted_; }
  virtual void setFlipX(bool flip) { flipX_ = flip; }
  virtual void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  // --- listeners
  void addPushDownEvent(Ref* target, SEL_WidgetEvent selector);
  void addMoveEvent(Ref* target, SEL_WidgetEvent selector);
  void addReleaseEvent(Ref* target, SEL_WidgetEvent selector);
  void addCancelEvent(Ref* target, SEL_WidgetEvent selector);
  void addTouchEventListener(Ref* target, SEL_TouchEvent selector);
  // The same with plain functions (the target, when given, is retained during the call).
  using PhaseCallback = std::function<void(Widget* sender)>;
  using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
  void setPhaseListener(TouchEventType phase, PhaseCallback fn, Ref* target = nullptr);
  void setTouchEventListener(TouchCallback fn, Ref* target = nullptr);
  bool hasPhaseListener(TouchEventType phase) const;
  // Any phase listener or a touch-event listener: something answers a touch on this widget.
  bool hasTouchListener() const;
  void clearListeners();

  // --- tree
  void addChild(Node* child) override;
  void addChild(Node* child, int zOrder) override;
  void addChild(Node* child, int zOrder, int tag) override;
  // Removes the widget children (drawing nodes stay).
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // A drawing node (sprite, armature, label, layer ...) under the renderer.
  void addRenderer(Node* node, int zOrder = 0);
  void addRenderer(Node* node, int zOrder, int tag);
  // The node that holds the drawing nodes.
  Node* getRenderer() const { return renderer_; }
  // The node that shows this widget's own content (the text label of a label widget, ...). Null
  // for widgets that draw nothing of their own.
  virtual Node* getVirtualRenderer() const { return nullptr; }
  std::vector<Widget*> getWidgetChildren() const;
  Widget* getWidgetParent() const;
  // Depth-first search of the widget subtree (this widget excluded), first match in child order.
  Widget* getWidgetByName(const std::string& name) const;
  Widget* getWidgetByTag(int tag) const;
  // Same search including this widget.
  static Widget* findWidget(Widget* root, const std::string& name);

  // --- touch (driven by the UILayer)
  // True when the world point is inside this widget's rectangle and inside every clipping ancestor.
  virtual bool containsWorldPoint(const Point& world) const;
  // True when the widget's box covers some area on the window: it has a width and a height and is
  // not scaled down to nothing. A touch at the very point of a widget of no area would hit it, but no
  // finger lands there, so the drivers of tests and of the host refuse to tap one.
  bool coversArea() const;
  // Whether this widget clips its children to its rectangle (scroll views, clipping panels).
  virtual bool isClippingChildren() const { return false; }
  // A widget that can take over a touch from a descendant when the finger drags (scroll views).
  virtual bool isScrollContainer() const { return false; }
  // For scroll containers: whether a drag of `delta` from the touch start should take over.
  virtual bool wantsDrag(const Point& delta) const { return false; }

  virtual void onTouchBegan(const Point& world);
  virtual void onTouchMoved(const Point& world);
  virtual void onTouchEnded(const Point& world);
  virtual void onTouchCancelled(const Point& world);
  // A scroll container taking over a touch that began on a descendant at `start`.
  virtual void onDragTakeOver(const Point& start, const Point& world) {}

  const Point& getTouchStartPosition() const { return touchStart_; }
  const Point& getTouchMovePosition() const { return touchMove_; }
  const Point& getTouchEndPosition() const { return touchEnd_; }

 protected:
  // Called after the size changed.
  virtual void onSizeChanged() {}
  // Places the widget's own content nodes under the renderer; called after the size or the anchor
  // changed.
  virtual void placeContent() {}
  // A point of the widget's own space (origin: bottom-left corner) in the renderer's space.
  Point toRendererSpace(const Point& p) const { return p - getChildOrigin(); }
  // Called when the highlight (held) state changes.
  virtual void onHighlightChanged(bool highlighted) {}
  void setHighlighted(bool h);
  // Sends the event to the phase listener and the touch-event listener (self retained).
  void fireEvent(TouchEventType type);

  Node* renderer_ = nullptr;
  bool enabled_ = true;
  bool bright_ = true;
  bool touchEnabled_ = false;
  bool highlighted_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
  Point touchStart_, touchMove_, touchEnd_;

 private:
  struct Listener {
    PhaseCallback phase;
    TouchCallback touch;
    Ref* target = nullptr;  // weak: the caller keeps the target alive while the widget lives
  };
  Listener phaseListeners_[4];
  Listener touchListener_;
};

}  // namespace engine
