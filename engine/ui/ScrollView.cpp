/*
 * Moves an inner panel behind a clipping view, either by finger or by a timed scroll. Both paths
 * end in inner_->setPosition, and a touch or a jump cancels the timed scroll first so that the two
 * do not compete. Drags are clamped to the range from getMinContainerPosition to 0, while jumps
 * and timed scrolls go exactly where they are told. Changing the size of the view or the content
 * returns to the top-left.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const char* kScrollKey = "ScrollView.scroll";
}

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::ScrollView() {
  clipping_ = true;
  touchEnabled_ = true;
  inner_ = new Panel();
  // The qualified call goes past this class's addChild, which would try to put inner_ inside
  // itself.
  Node::addChild(inner_, 0, kInvalidTag);
  // Gives up the reference from new, leaving inner_ owned by the child list.
  inner_->release();
}

bool ScrollView::init() { return Panel::init(); }

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }

void ScrollView::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->getTag() : kInvalidTag); }

void ScrollView::addChild(Node* child, int zOrder, int tag) {
  if (!child) return;
  // Only widgets scroll; other nodes are attached to the view itself and stay put when the
  // container moves.
  if (dynamic_cast<Widget*>(child)) {
    inner_->addChild(child, zOrder, tag);
  } else {
    Widget::addChild(child, zOrder, tag);
  }
}

// Empties the container but keeps inner_, which the other methods use without a null check.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

std::vector<Widget*> ScrollView::getItems() const { return inner_->getWidgetChildren(); }

const Size& ScrollView::getInnerContainerSize() const { return inner_->getSize(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  // Computed before setSize because size may refer to inner_'s own size, as it does when called
  // from onSizeChanged.
  Size s(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height));
  inner_->setSize(s);
  // y grows upwards, so the top shows at the lowest position: a view 100 high with content 300
  // high gets y = -200.
  inner_->setPosition(Point(0, contentSize_.height - s.height));
}

void ScrollView::onSizeChanged() { setInnerContainerSize(inner_->getSize()); }

Point ScrollView::getMinContainerPosition() const {
  const Size& in = inner_->getSize();
  // Capping at 0 keeps the lower bound from passing the upper one, which std::clamp in dragTo
  // requires.
  return Point(std::min(0.0f, contentSize_.width - in.width), std::min(0.0f, contentSize_.height - in.height));
}

void ScrollView::jumpToPosition(const Point& p) {
  scrollTime_ = 0;
  unschedule(kScrollKey);
  inner_->setPosition(p);
}

void ScrollView::scrollToPosition(const Point& p, float seconds) {
  if (seconds <= 0) {
    jumpToPosition(p);
    return;
  }
  // Starts from where the container is now, so a new scroll can replace a running one without a
  // jump.
  scrollFrom_ = inner_->getPosition();
  scrollTo_ = p;
  scrollTime_ = seconds;
  scrollElapsed_ = 0;
  schedule(kScrollKey, [this](float dt) { stepScroll(dt); });
}

void ScrollView::stepScroll(float dt) {
  scrollElapsed_ += dt;
  float t = scrollTime_ > 0 ? std::min(1.0f, scrollElapsed_ / scrollTime_) : 1.0f;
  // Summed frame times can end a hair short of the duration; within the epsilon the scroll counts
  // as finished and lands exactly on scrollTo_.
  if (scrollElapsed_ >= scrollTime_ - static_cast<float>(Scheduler::kTimeEpsilon)) t = 1.0f;
  inner_->setPosition(scrollFrom_ + (scrollTo_ - scrollFrom_) * t);
  if (t >= 1.0f) {
    scrollTime_ = 0;
    unschedule(kScrollKey);
  }
}

void ScrollView::jumpToTop() { jumpToPosition(Point(inner_->getPositionX(), getMinContainerPosition().y)); }
void ScrollView::jumpToBottom() { jumpToPosition(Point(inner_->getPositionX(), 0)); }
void ScrollView::scrollToTop(float seconds) {
  scrollToPosition(Point(inner_->getPositionX(), getMinContainerPosition().y), seconds);
}
void ScrollView::scrollToBottom(float seconds) { scrollToPosition(Point(inner_->getPositionX(), 0), seconds); }

bool ScrollView::isScrollContainer() const { return touchEnabled_ && direction_ != ScrollDirection::None; }

bool ScrollView::wantsDrag(const Point& delta) const {
  // Movement across the scroll direction is ignored: a vertical view refuses (30, 5) but accepts
  // (0, 11). Exactly 10 is not enough.
  return (scrollsX() && std::fabs(delta.x) > kDragThreshold) || (scrollsY() && std::fabs(delta.y) > kDragThreshold);
}

void ScrollView::onTouchBegan(const Point& world) {
  Widget::onTouchBegan(world);
  dragging_ = direction_ != ScrollDirection::None;
  lastDrag_ = world;
  if (dragging_) jumpToPosition(inner_->getPosition());  // a finger stops a running scroll
}

void ScrollView::onDragTakeOver(const Point& start, const Point& world) {
  touchStart_ = start;
  dragging_ = true;
  // Measuring from the start of the touch makes the container catch up with the distance the
  // finger moved before the takeover. dragging_ must already be set, or dragTo does nothing.
  lastDrag_ = start;
  jumpToPosition(inner_->getPosition());
  dragTo(world);
}

void ScrollView::dragTo(const Point& world) {
  if (!dragging_) return;
  // Movement in the view's own space (the view may be scaled or rotated).
  Point delta = convertToNodeSpace(world) - convertToNodeSpace(lastDrag_);
  lastDrag_ = world;
  Point pos = inner_->getPosition();
  Point lo = getMinContainerPosition();
  if (scrollsX()) pos.x = std::clamp(pos.x + delta.x, lo.x, 0.0f);
  if (scrollsY()) pos.y = std::clamp(pos.y + delta.y, lo.y, 0.0f);
  inner_->setPosition(pos);
}

void ScrollView::onTouchMoved(const Point& world) {
  dragTo(world);
  Widget::onTouchMoved(world);
}

void ScrollView::onTouchEnded(const Point& world) {
  // Applies the last stretch of movement while dragging_ is still true.
  dragTo(world);
  dragging_ = false;
  Widget::onTouchEnded(world);
}

void ScrollView::onTouchCancelled(const Point& world) {
  dragging_ = false;
  Widget::onTouchCancelled(world);
}

}  // namespace engine
