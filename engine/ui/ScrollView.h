#pragma once
// A scrolling panel ("drag panel"): a view rectangle that clips an inner container.
//
// Rules (also in engine/README.md):
//  - widgets added to the scroll view go into the inner container; removeAllChildren empties it;
//  - the inner container's origin is its bottom-left corner, its position is relative to the view's
//    bottom-left corner; its size is never smaller than the view (a smaller size is raised to the
//    view's size);
//  - setting the inner size (or the view size) shows the top-left of the content: container
//    x = 0 and y = view height - inner height;
//  - a drag moves the container with the finger along the scroll direction, kept inside
//    [view - inner, 0] on each axis (no bounce); direct position sets are not limited;
//  - a touch that begins on a child widget stays with that child until the finger has moved more
//    than kDragThreshold points from where it began along a scrolling axis; then the child gets
//    CANCELED and the scroll view takes the touch over;
//  - touch enabled by default; children outside the view rectangle take no touches.

#include "engine/ui/Panel.h"

namespace engine {

enum class ScrollDirection { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

class ScrollView : public Panel {
 public:
  static constexpr float kDragThreshold = 10.0f;

  static ScrollView* create();
  ScrollView();
  bool init() override;
  std::string getDescription() const override { return "ScrollView"; }

  void setDirection(ScrollDirection d) { direction_ = d; }
  ScrollDirection getDirection() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }

  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  Panel* getInnerContainer() const { return inner_; }

  // Container position: set at once (not limited), or moved over `seconds` (frames of the running
  // scene; 0 = at once).
  void jumpToPosition(const Point& containerPosition);
  void scrollToPosition(const Point& containerPosition, float seconds);
  void jumpToTop();
  void jumpToBottom();
  void scrollToTop(float seconds);
  void scrollToBottom(float seconds);
  bool isScrolling() const { return scrollTime_ > 0; }
  // Smallest container coordinates a drag may reach (view - inner).
  Point getMinContainerPosition() const;

  void addChild(Node* child) override;
  void addChild(Node* child, int zOrder) override;
  void addChild(Node* child, int zOrder, int tag) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // The widgets in the inner container.
  std::vector<Widget*> getItems() const;

  bool isScrollContainer() const override;
  bool wantsDrag(const Point& delta) const override;
  void onTouchBegan(const Point& world) override;
  void onTouchMoved(const Point& world) override;
  void onTouchEnded(const Point& world) override;
  void onTouchCancelled(const Point& world) override;
  void onDragTakeOver(const Point& start, const Point& world) override;
  bool isDragging() const { return dragging_; }

 protected:
  void onSizeChanged() override;
  void dragTo(const Point& world);
  void stepScroll(float dt);
  bool scrollsX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
  bool scrollsY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }

  Panel* inner_ = nullptr;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = false;
  bool dragging_ = false;
  Point lastDrag_;
  Point scrollFrom_, scrollTo_;
  float scrollTime_ = 0, scrollElapsed_ = 0;
};

}  // namespace engine
