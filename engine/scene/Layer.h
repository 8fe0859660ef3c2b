#pragma once
// A full-window container that can receive touches.
//
// With touch enabled, the layer registers with the director's touch dispatcher when it enters the
// stage and unregisters when it leaves (or when touch is switched off). In one-by-one mode it is a
// targeted delegate (priority, swallowing); in all-at-once mode a standard delegate. A hidden layer
// (itself or an ancestor) is not offered new touches. The default onTouchBegan claims nothing. Layers,
// menus and edit boxes placed inside a layer are asked for a new touch before it.

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class TouchDispatcher;

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
 public:
  static Layer* create();
  Layer();
  ~Layer() override;
  bool init() override;
  std::string getDescription() const override { return "Layer"; }

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Takes effect at once when registered (for the next touch event).
  virtual void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  virtual void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return touchMode_; }
  void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return swallows_; }
  // Registration with the dispatcher; override to register differently.
  virtual void registerWithTouchDispatcher();
  virtual void unregisterWithTouchDispatcher();
  bool isRegisteredForTouches() const { return dispatcher_ != nullptr; }

  // TargetedTouchDelegate
  bool onTouchBegan(Touch* touch) override { return false; }
  // TouchDelegateBase
  Ref* getTouchOwner() override { return this; }
  bool acceptsTouches() const override { return running_ && isVisibleInTree(); }
  bool liesWithin(const Ref* owner) const override { return hasAncestor(owner); }

  void onEnter() override;
  void onExit() override;

 protected:
  bool touchEnabled_ = false;
  int touchPriority_ = 0;
  TouchMode touchMode_ = TouchMode::OneByOne;
  bool swallows_ = true;
  TouchDispatcher* dispatcher_ = nullptr;  // retained while registered
};

}  // namespace engine
