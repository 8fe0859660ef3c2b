/*
 * Keeps a widget's states, children and listeners, and turns touches into events. Drawing nodes
 * live under one renderer node made in the constructor, while widget children sit directly under
 * the widget, where the searches look for them. Each touch handler stores the point and updates
 * the highlight before it calls fireEvent(), so listeners see the new state. Size and anchor
 * changes end in placeContent(), where a subclass lays out its own nodes.
 */
#include "engine/ui/Widget.h"

#include <climits>
#include <cmath>

namespace engine {

namespace {
// The renderer sits behind every widget child.
constexpr int kRendererZ = INT_MIN / 2;
}  // namespace

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() {
  renderer_ = new Node();
  renderer_->setName("");
  // Node::addChild is named outright because the override would send this plain node to renderer_,
  // that is, into itself. Afterwards the tree's reference keeps it alive, so the one from new is
  // given back.
  Node::addChild(renderer_, kRendererZ, kInvalidTag);
  renderer_->release();
}

Widget::~Widget() = default;

bool Widget::init() { return true; }

void Widget::setSize(const Size& size) { setContentSize(size); }

void Widget::setContentSize(const Size& size) {
  // Compared before Node::setContentSize() overwrites the old size. onSizeChanged() runs only on a
  // real change, placeContent() on every call.
  bool changed = size != contentSize_;
  Node::setContentSize(size);
  if (renderer_) renderer_->setContentSize(size);
  if (changed) onSizeChanged();
  placeContent();
}

void Widget::setAnchorPoint(const Point& anchor) {
  Node::setAnchorPoint(anchor);
  placeContent();
}

// A 200 x 100 widget of an anchor-placing kind with anchor (0.5, 0.5) has its origin at (100, 50),
// so a child at (0, 0) sits in its centre.
Point Widget::getChildOrigin() const { return placesChildrenFromAnchor() ? getAnchorPointInPoints() : Point(); }

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) setHighlighted(false);
}

void Widget::setBright(bool bright) { bright_ = bright; }

void Widget::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

bool Widget::isEnabledInTree() const {
  // Plain nodes between widgets are stepped over, so a disabled widget above them still counts.
  for (const Node* n = this; n; n = n->getParent()) {
    if (auto* w = dynamic_cast<const Widget*>(n)) {
      if (!w->enabled_) return false;
    }
  }
  return true;
}

bool Widget::isShown() const { return isVisibleInTree() && isEnabledInTree(); }

void Widget::setHighlighted(bool h) {
  // Repeated calls with the same state, as during moves inside the widget, do not reach
  // onHighlightChanged().
  if (h == highlighted_) return;
  highlighted_ = h;
  onHighlightChanged(h);
}

// --- listeners

void Widget::setPhaseListener(TouchEventType phase, PhaseCallback fn, Ref* target) {
  Listener& l = phaseListeners_[static_cast<int>(phase)];
  l.phase = std::move(fn);
  // An empty callback unbinds the slot, and the target pointer is dropped with it.
  l.target = l.phase ? target : nullptr;
}

void Widget::setTouchEventListener(TouchCallback fn, Ref* target) {
  touchListener_.touch = std::move(fn);
  touchListener_.target = touchListener_.touch ? target : nullptr;
}

bool Widget::hasPhaseListener(TouchEventType phase) const {
  return static_cast<bool>(phaseListeners_[static_cast<int>(phase)].phase);
}

bool Widget::hasTouchListener() const {
  for (const auto& l : phaseListeners_)
    if (l.phase) return true;
  return static_cast<bool>(touchListener_.touch);
}

void Widget::clearListeners() {
  for (auto& l : phaseListeners_) l = Listener();
  touchListener_ = Listener();
}

namespace {
Widget::PhaseCallback bindPhase(Ref* target, SEL_WidgetEvent selector) {
  // The empty function makes the add...Event() methods clear their slot when given a null target
  // or selector.
  if (!target || !selector) return nullptr;
  return [target, selector](Widget* sender) { (target->*selector)(sender); };
}
}  // namespace

void Widget::addPushDownEvent(Ref* target, SEL_WidgetEvent selector) {
  setPhaseListener(TouchEventType::Began, bindPhase(target, selector), target);
}
void Widget::addMoveEvent(Ref* target, SEL_WidgetEvent selector) {
  setPhaseListener(TouchEventType::Moved, bindPhase(target, selector), target);
}
void Widget::addReleaseEvent(Ref* target, SEL_WidgetEvent selector) {
  setPhaseListener(TouchEventType::Ended, bindPhase(target, selector), target);
}
void Widget::addCancelEvent(Ref* target, SEL_WidgetEvent selector) {
  setPhaseListener(TouchEventType::Canceled, bindPhase(target, selector), target);
}
void Widget::addTouchEventListener(Ref* target, SEL_TouchEvent selector) {
  if (!target || !selector) {
    setTouchEventListener(nullptr);
    return;
  }
  setTouchEventListener([target, selector](Widget* sender, TouchEventType type) { (target->*selector)(sender, type); },
                        target);
}

void Widget::fireEvent(TouchEventType type) {
  // A handler may remove this widget from its parent; the guard keeps it alive until both
  // listeners have run.
  RefGuard self(this);
  Listener phase = phaseListeners_[static_cast<int>(type)];  // copies: a handler may rebind
  if (phase.phase) {
    RefGuard target(phase.target);
    phase.phase(this);
  }
  // Copied only after the phase handler has run, so a touch listener rebound or cleared there
  // takes effect for this same event.
  Listener touch = touchListener_;
  if (touch.touch) {
    RefGuard target(touch.target);
    touch.touch(this, type);
  }
}

// --- tree

void Widget::addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }

void Widget::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->getTag() : kInvalidTag); }

void Widget::addChild(Node* child, int zOrder, int tag) {
  if (!child) return;
  if (dynamic_cast<Widget*>(child)) {
    Node::addChild(child, zOrder, tag);
  } else {
    // The node's parent becomes renderer_, not this widget. Its z therefore orders it among
    // drawing nodes only, and even a high one stays behind the widget children.
    renderer_->addChild(child, zOrder, tag);
  }
}

void Widget::addRenderer(Node* node, int zOrder) { addRenderer(node, zOrder, node ? node->getTag() : kInvalidTag); }

void Widget::addRenderer(Node* node, int zOrder, int tag) {
  if (node) renderer_->addChild(node, zOrder, tag);
}

void Widget::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
  // The renderer is not a Widget, so it is missing from this list and survives with its drawing
  // nodes.
  std::vector<Widget*> widgets = getWidgetChildren();
  for (Widget* w : widgets) removeChild(w, cleanup);
}

std::vector<Widget*> Widget::getWidgetChildren() const {
  std::vector<Widget*> out;
  for (Node* n : children_) {
    if (auto* w = dynamic_cast<Widget*>(n)) out.push_back(w);
  }
  return out;
}

// Looks at the direct parent only: a widget held by a plain node gets null, and a walk upwards
// with this method stops there.
Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(parent_); }

namespace {
// Compares a widget before its subtree, and that subtree before the next sibling. Widgets below a
// plain node are not reached.
Widget* searchByName(const Node* node, const std::string& name) {
  for (Node* child : node->getChildren()) {
    auto* w = dynamic_cast<Widget*>(child);
    if (!w) continue;
    if (w->getName() == name) return w;
    if (Widget* found = searchByName(w, name)) return found;
  }
  return nullptr;
}
Widget* searchByTag(const Node* node, int tag) {
  for (Node* child : node->getChildren()) {
    auto* w = dynamic_cast<Widget*>(child);
    if (!w) continue;
    if (w->getTag() == tag) return w;
    if (Widget* found = searchByTag(w, tag)) return found;
  }
  return nullptr;
}
}  // namespace

Widget* Widget::getWidgetByName(const std::string& name) const { return searchByName(this, name); }

Widget* Widget::getWidgetByTag(int tag) const { return searchByTag(this, tag); }

Widget* Widget::findWidget(Widget* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  return root->getWidgetByName(name);
}

// --- touch

bool Widget::coversArea() const {
  const Size& s = getContentSize();
  // Written as a negated test so that a NaN size is refused too.
  if (!(s.width > 0) || !(s.height > 0)) return false;
  // Three corners give the two edges. Edges (100, 0) and (0, 50) yield 100 * 50 - 0 * 0 = 5000;
  // mirroring makes the value negative, hence fabs, and an axis scaled to 0 makes it 0.
  const Point a = convertToWorldSpace(Point(0, 0));
  const Point b = convertToWorldSpace(Point(s.width, 0));
  const Point c = convertToWorldSpace(Point(0, s.height));
  // The area of the parallelogram that the box becomes on the window.
  const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  return area > 1e-6f;
}

bool Widget::containsWorldPoint(const Point& world) const {
  if (!hitTest(world)) return false;
  // Climbs through every node, not with getWidgetParent(), so clipping widgets above a plain node
  // also count.
  for (const Node* n = parent_; n; n = n->getParent()) {
    auto* w = dynamic_cast<const Widget*>(n);
    if (w && w->isClippingChildren() && !w->hitTest(world)) return false;
  }
  return true;
}

void Widget::onTouchBegan(const Point& world) {
  // touchMove_ is set as well, so its getter gives a point of this touch even before the first
  // move.
  touchStart_ = touchMove_ = world;
  setHighlighted(true);
  fireEvent(TouchEventType::Began);
}

void Widget::onTouchMoved(const Point& world) {
  touchMove_ = world;
  // Sliding off the widget drops the highlight and sliding back restores it; the touch stays held
  // meanwhile.
  setHighlighted(containsWorldPoint(world));
  fireEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Point& world) {
  touchEnd_ = world;
  // Decided before the highlight hook and the listeners run, since they could move the widget and
  // change the answer.
  bool inside = containsWorldPoint(world);
  setHighlighted(false);
  fireEvent(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(const Point& world) {
  touchEnd_ = world;
  setHighlighted(false);
  // No hit test here: the event is Canceled even when the point lies inside.
  fireEvent(TouchEventType::Canceled);
}

}  // namespace engine
