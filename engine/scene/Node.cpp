/*
 * Implements the scene tree: child ownership and order, transforms, stage hooks, the draw walk,
 * and the link to the shared scheduler and action manager. Children stay sorted by z, and both
 * drawing and searches rely on that one list. Stage changes travel down the tree through
 * snapshots, because hooks may edit the tree while it is being walked. The running flag decides
 * whether a new child enters at once and whether new timers and actions start paused.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// One counter serves all parents and starts at 1, so an arrival order of 0 means the node was
// never inserted.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

// Keeps a snapshot of children alive while hooks run (a hook may remove or release siblings).
struct ChildSnapshot {
  // Retaining keeps the pointers valid, but not the membership: callers still compare parent_
  // before touching a node, since a hook may have moved it.
  explicit ChildSnapshot(const std::vector<Node*>& c) : nodes(c) {
    for (Node* n : nodes) n->retain();
  }
  ~ChildSnapshot() {
    for (Node* n : nodes) n->release();
  }
  std::vector<Node*> nodes;
};

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() {
  Director* d = Director::getInstance();
  scheduler_ = d->getScheduler();
  actionManager_ = d->getActionManager();
  // Each node holds its own references, so the destructor can still reach both objects whatever
  // the director has dropped.
  scheduler_->retain();
  actionManager_->retain();
}

Node::~Node() {
  for (Node* c : children_) {
    // A child held elsewhere outlives this node, so its parent pointer is cleared first. No exit
    // or cleanup hook runs for it here.
    c->parent_ = nullptr;
    c->release();
  }
  children_.clear();
  // Timers keep a raw pointer to this node, so they are removed before the scheduler reference is
  // given back.
  scheduler_->unscheduleAllForTarget(this);
  actionManager_->removeAllActionsFromTarget(this);
  if (userObject_) userObject_->release();
  scheduler_->release();
  actionManager_->release();
}

void Node::badMemberTarget() { ENGINE_ASSERT(false, "scheduled member does not belong to this node"); }

void Node::setUserObject(Ref* obj) {
  if (obj) obj->retain();
  if (userObject_) userObject_->release();
  userObject_ = obj;
}

// --- tree

void Node::addChild(Node* child) {
  ENGINE_CHECK(child, "child must not be null");
  addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
  ENGINE_CHECK(child, "child must not be null");
  addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
  ENGINE_CHECK(child, "child must not be null");
  ENGINE_CHECK(!child->parent_, "child already added. It can't be added again");
  ENGINE_CHECK(child != this, "a node can't be its own child");
  child->retain();
  child->tag_ = tag;
  insertChild(child, zOrder);
  child->parent_ = this;
  child->markTransformDirty();
  if (running_ && !child->running_) {
    // onEnter may remove the child again: the guard keeps it alive and the parent test skips the
    // second hook. If this node's own transition isn't done yet, the child gets that hook later,
    // together with its siblings.
    RefGuard guard(child);
    child->onEnter();
    if (child->parent_ == this && transitionDone_) child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int z) {
  child->zOrder_ = z;
  child->orderOfArrival_ = nextArrival();
  // upper_bound finds the first sibling with a greater z, so equal ones keep insertion order:
  // adding z 0 to 0, 0, 1 inserts at index 2.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int zz, const Node* n) { return zz < n->zOrder_; });
  children_.insert(pos, child);
}

void Node::reorderChild(Node* child, int zOrder) {
  auto it = std::find(children_.begin(), children_.end(), child);
  ENGINE_CHECK(it != children_.end(), "child not found");
  children_.erase(it);
  insertChild(child, zOrder);
}

// Under a parent, even an unchanged z moves the node: with A and B both at 0, A.setZOrder(0)
// leaves B, A.
void Node::setZOrder(int z) {
  if (parent_)
    parent_->reorderChild(this, z);
  else
    zOrder_ = z;
}

void Node::detachChild(Node* child, size_t, bool cleanup) {
  // Exit and cleanup run while the child is still attached, so its hooks can see the parent. The
  // guard keeps it alive if they drop the last other reference.
  RefGuard guard(child);
  if (running_ && child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // The hooks may have removed the child already.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end() || child->parent_ != this) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  ENGINE_CHECK(tag != kInvalidTag, "invalid tag");
  if (Node* c = getChildByTag(tag))
    removeChild(c, cleanup);
  else
    log("removeChildByTag(tag = %d): child not found", tag);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  ChildSnapshot snap(children_);
  // Only children present at the start are removed; one added by a hook during the loop stays.
  for (Node* c : snap.nodes)
    if (c->parent_ == this) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

bool Node::hasAncestor(const Ref* node) const {
  if (!node) return false;
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == node) return true;
  return false;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
  for (Node* c : children_) {
    if (c->name_ == name) return c;
    // A child's whole subtree is searched before its next sibling, so a deep match can win over a
    // shallower one further along.
    if (Node* d = c->findDescendantByName(name)) return d;
  }
  return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
  for (Node* c : children_) {
    if (c->tag_ == tag) return c;
    if (Node* d = c->findDescendantByTag(tag)) return d;
  }
  return nullptr;
}

// --- geometry

void Node::setPosition(const Point& p) {
  position_ = p;
  markTransformDirty();
}

void Node::setAnchorPoint(const Point& p) {
  anchor_ = p;
  markTransformDirty();
}

void Node::setContentSize(const Size& s) {
  contentSize_ = s;
  markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

void Node::setScale(float s) {
  scaleX_ = scaleY_ = s;
  markTransformDirty();
}

void Node::setScaleX(float s) {
  scaleX_ = s;
  markTransformDirty();
}

void Node::setScaleY(float s) {
  scaleY_ = s;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

AffineTransform Node::nodeToParentTransform() const {
  // The parent's child origin is added to a copy and left out of the cache, because a change of
  // that origin doesn't mark this node dirty.
  AffineTransform t = ownTransform();
  if (parent_) {
    const Point origin = parent_->getChildOrigin();
    t.tx += origin.x;
    t.ty += origin.y;
  }
  return t;
}

const AffineTransform& Node::ownTransform() const {
  if (!transformDirty_) return transform_;
  const Point ap = getAnchorPointInPoints();
  Point pos = position_;
  // Shifting by the anchor cancels the anchor term below. Position (10, 20), size 100x50 and
  // anchor (0.5, 0.5) give pos (60, 45), and unscaled and unrotated tx, ty return to (10, 20).
  if (ignoreAnchor_) pos += ap;
  float c = 1, s = 0;
  if (rotation_ != 0) {
    const double rad = static_cast<double>(rotation_) * M_PI / 180.0;
    c = static_cast<float>(std::cos(rad));
    s = static_cast<float>(std::sin(rad));
  }
  AffineTransform t;
  t.a = c * scaleX_;
  // The minus sign makes positive angles clockwise with y pointing up: at 90 degrees the x axis
  // (1, 0) maps to about (0, -1).
  t.b = -s * scaleX_;
  t.c = s * scaleY_;
  t.d = c * scaleY_;
  // The translation is solved so that the anchor point lands exactly on pos, which makes scale and
  // rotation pivot there.
  t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
  t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each pass lifts the result one level up, to the root. Nothing is cached here, so the cost
  // grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
  return t;
}

Point Node::convertTouchToNodeSpace(Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
  return nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(const Point& world) const {
  // Testing in the node's own space follows its rotation, where an upright world rectangle would
  // also take in the empty corners.
  Point p = convertToNodeSpace(world);
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

// --- stage

void Node::onEnter() {
  // Set before the children enter, so a child added by one of their hooks is entered by addChild.
  // The running_ test then avoids entering a node twice, and this node's timers resume only after
  // the subtree is in.
  running_ = true;
  ChildSnapshot snap(children_);
  for (Node* c : snap.nodes)
    if (c->parent_ == this && !c->running_) c->onEnter();
  resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
  transitionDone_ = true;
  ChildSnapshot snap(children_);
  for (Node* c : snap.nodes)
    if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Both flags drop before the children exit, so a node added by an exit hook isn't entered, and
  // timers started then begin paused.
  running_ = false;
  transitionDone_ = false;
  ChildSnapshot snap(children_);
  for (Node* c : snap.nodes)
    if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  ChildSnapshot snap(children_);
  for (Node* c : snap.nodes)
    if (c->parent_ == this) c->cleanup();
}

// --- drawing

void Node::visit() {
  if (!visible_) return;
  size_t i = 0;
  // The list is sorted by z, so this loop stops at the first non-negative child and the next one
  // continues from there: with -1, 0, 2, the first is visited, then this node draws, then the
  // other two.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
  draw();
  for (; i < children_.size(); ++i) children_[i]->visit();
}

void Node::draw() { drawnFrame_ = Director::getInstance()->getTotalFrames(); }

bool Node::wasDrawnInLastFrame() const {
  // A zero drawnFrame_ means never drawn, and must not match a director whose frame count is still
  // zero.
  return drawnFrame_ != 0 && Director::hasInstance() && drawnFrame_ == Director::getInstance()->getTotalFrames();
}

// --- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback holds this node without retaining it; the destructor's unscheduling keeps it from
  // running on a dead node.
  scheduler_->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

bool Node::isUpdateScheduled() const { return scheduler_->isUpdateScheduled(this); }

void Node::schedule(const std::string& key, std::function<void(float)> fn, double interval, unsigned repeat,
                    double delay) {
  scheduler_->schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, double delay) {
  // Interval 0 with repeat 0 gives a single call once the delay has passed.
  scheduler_->schedule(std::move(fn), this, key, 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

void Node::unscheduleAllSelectors() { scheduler_->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
}

// --- actions

Action* Node::runAction(Action* action) {
  ENGINE_CHECK(action, "action must not be null", nullptr);
  // An action given to a node off stage starts paused, and onEnter resumes it.
  actionManager_->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager_->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, const_cast<Node*>(this)); }

size_t Node::numberOfRunningActions() const {
  return actionManager_->getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

}  // namespace engine
