#pragma once
// Receivers of touches. A targeted delegate gets one touch at a time and claims it by returning true
// from onTouchBegan; a standard delegate gets every touch that no swallowing delegate claimed.

#include <vector>

namespace engine {

class Ref;
class Touch;

class TouchDelegateBase {
 public:
  virtual ~TouchDelegateBase() = default;
  // The object kept alive while the delegate is registered and while it is being called (the layer
  // that implements the delegate). Null when the delegate manages its own lifetime.
  virtual Ref* getTouchOwner() { return nullptr; }
  // False while the delegate must not be offered new touches (a hidden layer).
  virtual bool acceptsTouches() const { return true; }
  // True when the delegate lies inside `owner` (another delegate's node is one of its ancestors).
  // A delegate inside another one is asked for a new touch before it.
  virtual bool liesWithin(const Ref* owner) const { return false; }
};

class TargetedTouchDelegate : public virtual TouchDelegateBase {
 public:
  virtual bool onTouchBegan(Touch* touch) = 0;
  // What the dispatcher calls when a touch begins: onTouchBegan, unless the delegate has more to do
  // around it (a widget host hands a claimed touch to the widget under it).
  virtual bool claimTouch(Touch* touch) { return onTouchBegan(touch); }
  virtual void onTouchMoved(Touch* touch) {}
  virtual void onTouchEnded(Touch* touch) {}
  virtual void onTouchCancelled(Touch* touch) {}
};

class StandardTouchDelegate : public virtual TouchDelegateBase {
 public:
  virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
  virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
  virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}
};

}  // namespace engine
