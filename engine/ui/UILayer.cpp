/*
 * Routes one touch at a time to a widget in the layer's tree. A beginning touch is hit-tested from
 * the front, and the widget found is retained in target_ along with the touch's id; later moves,
 * the end and a cancel are matched on that id before they reach it. During a move a scrolling
 * ancestor may become the target instead. When the touch ends, is cancelled or the layer exits,
 * releaseTarget() gives the reference back.
 */
#include "engine/ui/UILayer.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

UILayer* UILayer::create() { return createAutoreleased<UILayer>(); }

UILayer::UILayer() = default;

UILayer::~UILayer() { releaseTarget(); }

bool UILayer::init() {
  if (!Layer::init()) return false;
  if (Director::hasInstance()) setContentSize(Director::getInstance()->getWinSize());
  setTouchEnabled(true);
  return true;
}

void UILayer::addWidget(Widget* widget) {
  if (widget) addChild(widget);
}

void UILayer::removeWidget(Widget* widget) {
  if (widget && widget->getParent() == this) removeChild(widget, true);
}

void UILayer::clear() {
  // getWidgets() returns a separate list, so removing children does not disturb the loop.
  for (Widget* w : getWidgets()) removeChild(w, true);
}

std::vector<Widget*> UILayer::getWidgets() const {
  std::vector<Widget*> out;
  for (Node* n : children_) {
    if (auto* w = dynamic_cast<Widget*>(n)) out.push_back(w);
  }
  return out;
}

Widget* UILayer::getWidgetByName(const std::string& name) const {
  for (Widget* w : getWidgets()) {
    if (Widget* found = Widget::findWidget(w, name)) return found;
  }
  return nullptr;
}

Widget* UILayer::getWidgetByTag(int tag) const {
  for (Widget* w : getWidgets()) {
    if (w->getTag() == tag) return w;
    if (Widget* found = w->getWidgetByTag(tag)) return found;
  }
  return nullptr;
}

Widget* UILayer::hitTestWidgets(const Node* parent, const Point& world) {
  const auto& children = parent->getChildren();
  // Goes backwards because later children are drawn in front, and asks a widget's subtree before
  // the widget itself. Plain nodes are skipped together with whatever lies under them.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* w = dynamic_cast<Widget*>(*it);
    if (!w || !w->isVisible() || !w->isEnabled()) continue;
    if (w->isClippingChildren() && !w->hitTest(world)) continue;
    if (Widget* hit = hitTestWidgets(w, world)) return hit;
    if (w->isTouchEnabled() && w->containsWorldPoint(world)) return w;
  }
  return nullptr;
}

Widget* UILayer::widgetAt(const Point& world) const {
  if (!isVisibleInTree()) return nullptr;
  return hitTestWidgets(this, world);
}

bool UILayer::targetAlive() const { return target_ && target_->isRunning(); }

void UILayer::releaseTarget() {
  // The fields are cleared before release(), which may destroy the widget, so code run by that
  // already sees no held touch.
  Widget* t = target_;
  target_ = nullptr;
  touchId_ = -1;
  if (t) t->release();
}

bool UILayer::onTouchBegan(Touch* touch) { return beginOnWidget(touch); }

bool UILayer::claimTouch(Touch* touch) {
  // Reset for each touch; beginOnWidget() sets it, which keeps the hit test from running twice
  // when an override did call the base.
  widgetsAsked_ = false;
  if (!onTouchBegan(touch)) return false;
  // A subclass that claims every touch (a dialog) without asking the base still hands the touches
  // that land on its widgets to them.
  if (!widgetsAsked_ && isRunning()) beginOnWidget(touch);
  return true;
}

bool UILayer::beginOnWidget(Touch* touch) {
  widgetsAsked_ = true;
  if (target_) {
    if (targetAlive()) return false;  // one touch at a time
    releaseTarget();
  }
  Point p = touch->getLocation();
  Widget* hit = widgetAt(p);
  if (!hit) return false;
  target_ = hit;
  target_->retain();
  touchId_ = touch->getId();
  touchStart_ = p;
  // The handler may lead to releaseTarget(), for instance by taking the layer out of the scene, so
  // hit needs a reference of its own during the call.
  RefGuard guard(hit);
  hit->onTouchBegan(p);
  return true;
}

void UILayer::onTouchMoved(Touch* touch) {
  if (!target_ || touch->getId() != touchId_) return;
  if (!targetAlive()) {
    releaseTarget();
    return;
  }
  Point p = touch->getLocation();
  RefGuard guard(target_);
  Point delta = p - touchStart_;
  if (!(target_->isScrollContainer() && target_->wantsDrag(delta))) {
    // The nearest enabled container that wants the drag wins, so of two nested scroll views the
    // inner one is asked first. A target that is itself a container and wants the drag keeps it.
    for (Widget* a = target_->getWidgetParent(); a; a = a->getWidgetParent()) {
      if (a->isScrollContainer() && a->isEnabledInTree() && a->wantsDrag(delta)) {
        Widget* old = target_;
        old->onTouchCancelled(p);
        a->retain();
        target_ = a;
        old->release();
        a->onDragTakeOver(touchStart_, p);
        return;
      }
    }
  }
  target_->onTouchMoved(p);
}

void UILayer::onTouchEnded(Touch* touch) {
  if (!target_ || touch->getId() != touchId_) return;
  Widget* t = target_;
  RefGuard guard(t);
  // Read before releaseTarget() clears target_. The release comes before the handler, so the
  // handler finds the layer free for a new touch.
  bool alive = targetAlive();
  releaseTarget();
  if (alive) t->onTouchEnded(touch->getLocation());
}

void UILayer::onTouchCancelled(Touch* touch) {
  if (!target_ || touch->getId() != touchId_) return;
  Widget* t = target_;
  RefGuard guard(t);
  bool alive = targetAlive();
  releaseTarget();
  if (alive) t->onTouchCancelled(touch->getLocation());
}

void UILayer::onExit() {
  releaseTarget();
  Layer::onExit();
}

}  // namespace engine
