#pragma once
// The scene-graph node: a tree of retained children ordered by z then insertion, with a transform,
// a content size, visibility, opacity and colour, a running state and the stage hooks.
//
// Lifecycle (also in engine/README.md):
//  - a node is "running" between onEnter and onExit; onEnter runs over the subtree (parent first,
//    then children in order), then onEnterTransitionDidFinish runs over the subtree;
//  - adding a child to a running parent enters the child at once; removing a running child exits it
//    at once; onExit runs over the subtree (the node's own code first, then its children);
//  - entering resumes the node's timers and actions, leaving pauses them; timers and actions started
//    while a node is off stage wait, paused, until it enters;
//  - cleanup (removal with cleanup, a replaced or popped scene) stops the subtree's actions and timers;
//    removal without cleanup keeps them, paused, for a later re-add;
//  - a parent retains its children.
//
// Transform: the position is where the anchor point lies in the parent's space (whose origin is the
// parent's bottom-left corner); scale and rotation (degrees, clockwise) pivot on the anchor point.
// With ignoreAnchorPointForPosition the position is the bottom-left corner instead (layers, scenes).
// A node kind may place its children from another point of its own space (getChildOrigin): UI
// pictures and buttons place theirs from their anchor point.
// Opacity and colour belong to the node itself; they do not cascade to children.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Scheduler;
class Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  [[nodiscard]] virtual bool init() { return true; }

  // Class name for dumps and dynamic checks ("Node", "Sprite", ...).
  virtual std::string getDescription() const { return "Node"; }
  // Extra state shown by scene dumps (a sprite's picture, a label's text), "" when none.
  virtual std::string dumpDetails() const { return ""; }

  // --- tree
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int zOrder);
  // First child with the tag, null when none.
  Node* getChildByTag(int tag) const;
  // First child with the name, null when none (direct children only).
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // True when `node` is this node's parent, or its parent's, and so on.
  bool hasAncestor(const Ref* node) const;
  // Depth-first search of the subtree (this node excluded) by name or tag, first match in child order.
  Node* findDescendantByName(const std::string& name) const;
  Node* findDescendantByTag(int tag) const;

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getZOrder() const { return zOrder_; }
  // Moves the node among its siblings (after the others of the same z).
  virtual void setZOrder(int z);
  void* getUserData() const { return userData_; }
  void setUserData(void* d) { userData_ = d; }
  Ref* getUserObject() const { return userObject_; }
  void setUserObject(Ref* obj);

  // --- geometry
  virtual void setPosition(const Point& p);
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Point(x, position_.y)); }
  void setPositionY(float y) { setPosition(Point(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(const Point& p);
  const Point& getAnchorPoint() const { return anchor_; }
  Point getAnchorPointInPoints() const {
    return Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  }
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return contentSize_; }
  void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setScale(float s);
  void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);
  // The x scale (equal to the y scale unless they were set apart).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible together with every ancestor.
  bool isVisibleInTree() const;

  // --- colour (per node, not cascaded)
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& c) { color_ = c; }
  const Color3B& getColor() const { return color_; }

  // --- camera (set by the orbit action; nothing is projected)
  struct Camera {
    float radius = 1, angleZ = 0, angleX = 0;
  };
  const Camera& getCamera() const { return camera_; }
  void setCamera(const Camera& c) { camera_ = c; }

  // --- transforms
  // The point of this node's own space (origin: its bottom-left corner) that its children's positions
  // are measured from. Plain nodes: (0, 0).
  virtual Point getChildOrigin() const { return Point(); }
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Point convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
  Point convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }
  // Relative to the anchor point instead of the bottom-left corner.
  Point convertToNodeSpaceAR(const Point& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
  Point convertToWorldSpaceAR(const Point& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
  Point convertTouchToNodeSpace(Touch* touch) const;
  // The content rectangle in the parent's space.
  Rect boundingBox() const;
  // The content rectangle in world space.
  Rect worldBoundingBox() const;
  // True when the world point lies inside the content rectangle.
  bool hitTest(const Point& world) const;

  // --- stage
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- drawing (headless: nothing is rasterised, a draw only records its frame)
  // The draw pass of every frame calls visit on the running scene. A hidden node draws nothing of its
  // subtree; otherwise children with a negative z are visited first, then the node draws itself, then
  // the other children. Subclasses may override visit to skip themselves or to clip (GLView scissor).
  virtual void visit();
  virtual void draw();
  // True when the node was drawn by the draw pass of the director's latest frame.
  bool wasDrawnInLastFrame() const;

  // --- scheduling (paused while off stage)
  virtual void update(float dt) {}
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  void schedule(const std::string& key, std::function<void(float)> fn, double interval = 0,
                unsigned repeat = Scheduler::kRepeatForever, double delay = 0);
  void scheduleOnce(const std::string& key, std::function<void(float)> fn, double delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllSelectors();
  // Member callbacks of this node's own class (or any class this node is): `node->schedule(&T::tick, 1.0)`.
  template <typename T>
  void schedule(void (T::*method)(float), double interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                double delay = 0) {
    T* self = dynamic_cast<T*>(this);
    if (!self) return badMemberTarget();
    schedule(Scheduler::keyFor(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
  }
  template <typename T>
  void scheduleOnce(void (T::*method)(float), double delay) {
    T* self = dynamic_cast<T*>(this);
    if (!self) return badMemberTarget();
    scheduleOnce(Scheduler::keyFor(method), [self, method](float dt) { (self->*method)(dt); }, delay);
  }
  template <typename T>
  void unschedule(void (T::*method)(float)) {
    unschedule(Scheduler::keyFor(method));
  }
  template <typename T>
  bool isScheduled(void (T::*method)(float)) const {
    return isScheduled(Scheduler::keyFor(method));
  }
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  Scheduler* getScheduler() const { return scheduler_; }

  // --- actions (paused while off stage)
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;
  ActionManager* getActionManager() const { return actionManager_; }

  // Order of arrival among siblings (for the z-then-insertion rule).
  uint64_t getOrderOfArrival() const { return orderOfArrival_; }

 protected:
  void markTransformDirty() { transformDirty_ = true; }
  void insertChild(Node* child, int z);
  void detachChild(Node* child, size_t index, bool cleanup);
  void badMemberTarget();
  // The transform from the node's own position, anchor, scale and rotation (cached), without the
  // parent's child origin.
  const AffineTransform& ownTransform() const;

  std::vector<Node*> children_;
  Node* parent_ = nullptr;
  int tag_ = kInvalidTag;
  std::string name_;
  int zOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;

  Point position_;
  Point anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool running_ = false;
  uint64_t drawnFrame_ = 0;
  Camera camera_;
  bool transitionDone_ = false;

  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  Scheduler* scheduler_ = nullptr;
  ActionManager* actionManager_ = nullptr;
};

}  // namespace engine
