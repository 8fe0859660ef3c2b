#pragma once
// Delivers touches to registered delegates. Touches arrive between frames and are handled at once.
//
// Rules (also in engine/README.md):
//  - targeted delegates are asked first, in ascending priority; equal priorities in registration order
//    (first registered, first asked); standard delegates then get the touches nobody swallowed, in the
//    same order;
//  - a delegate whose node lies inside another delegate's node (a dialog's own content layer, menu or
//    edit box) is asked for a new touch before that one, whatever their priorities: a dialog that
//    claims every touch still delivers the touches that land on its own widgets;
//  - a targeted delegate claims a touch by returning true from onTouchBegan; it then receives that
//    touch's moves and its end or cancel; when it swallows, no later delegate sees the touch at all;
//  - registering a delegate that is already registered changes its priority and swallow flag and keeps
//    its place among equals (no second entry);
//  - during a dispatch, a delegate removed is not called again, not even for the rest of that touch
//    event, and loses its claimed touches; a delegate added (or a priority changed) takes effect from
//    the next touch event;
//  - every delegate's owner is retained while it is registered and while it is being called, so a
//    handler may remove (and drop the last reference to) its own node.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Touch;

class TouchDispatcher : public Ref {
 public:
  TouchDispatcher();
  ~TouchDispatcher() override;

  void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegateBase* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegateBase* delegate);
  bool isRegistered(TouchDelegateBase* delegate) const;
  // Priority of a registered delegate (0 when not registered).
  int getPriority(TouchDelegateBase* delegate) const;
  size_t getTargetedCount() const;
  size_t getStandardCount() const;

  // When false, touches are ignored.
  void setDispatchEvents(bool on) { dispatchEvents_ = on; }
  bool isDispatchEvents() const { return dispatchEvents_; }
  bool isDispatching() const { return dispatching_ > 0; }

  // Raw input: several touches at once.
  void touchesBegan(const std::vector<Touch*>& touches);
  void touchesMoved(const std::vector<Touch*>& touches);
  void touchesEnded(const std::vector<Touch*>& touches);
  void touchesCancelled(const std::vector<Touch*>& touches);

  // One finger by id (what the host and the harness use). Returns the delegate that claimed the
  // touch at its beginning (null when none did).
  TargetedTouchDelegate* beginTouch(int id, const Point& p);
  void moveTouch(int id, const Point& p);
  void endTouch(int id, const Point& p);
  void cancelTouch(int id);
  // The targeted delegate that claimed a live touch (null when none or when it was removed).
  TargetedTouchDelegate* getClaimer(int id) const;

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Handler {
    TouchDelegateBase* base = nullptr;
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    int priority = 0;
    uint64_t seq = 0;
    bool swallows = false;
    bool removed = false;
    Ref* owner = nullptr;
    std::set<int> claimed;
  };
  using HandlerList = std::vector<std::shared_ptr<Handler>>;

  void addHandler(TouchDelegateBase* base, TargetedTouchDelegate* t, StandardTouchDelegate* s, int priority,
                  bool swallows);
  void removeNow(TouchDelegateBase* base);
  void setPriorityNow(int priority, TouchDelegateBase* base);
  std::shared_ptr<Handler> find(const HandlerList& list, TouchDelegateBase* base) const;
  static void sortList(HandlerList& list);
  // The order in which a new touch is offered: the sorted order, with every delegate moved ahead of
  // the delegates whose node it lies inside.
  static HandlerList nestedFirst(const HandlerList& list);
  void dispatch(Phase phase, const std::vector<Touch*>& touches);
  void flushPending();

  HandlerList targeted_;
  HandlerList standard_;
  std::vector<std::function<void()>> pending_;
  std::map<int, Touch*> live_;
  uint64_t nextSeq_ = 1;
  int dispatching_ = 0;
  bool dispatchEvents_ = true;
};

}  // namespace engine
