/*
 * Follows fingers by id and routes each phase of their touches to the registered delegates. The
 * begin, move, end and cancel calls look up or create the Touch in live_ and pass it to
 * dispatch(). There the targeted delegates come first, and a claim is remembered by touch id in
 * the handler, which is how later phases find their receiver. What no swallowing delegate took
 * goes on to the standard ones. Changes to the delegate lists made during a dispatch wait in
 * pending_ until the outermost dispatch ends.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace engine {

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
  // Queued changes are dropped, not run; the loops below release the owners of whatever is still
  // in the lists.
  pending_.clear();
  for (auto& kv : live_) kv.second->release();
  live_.clear();
  for (auto* list : {&targeted_, &standard_})
    for (auto& h : *list)
      if (h->owner) h->owner->release();
}

// Compares the shared virtual base, so an object that is both a targeted and a standard delegate
// is found in both lists by one pointer. Entries flagged as removed do not count.
std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::find(const HandlerList& list,
                                                                TouchDelegateBase* base) const {
  for (auto& h : list)
    if (h->base == base && !h->removed) return h;
  return nullptr;
}

void TouchDispatcher::sortList(HandlerList& list) {
  std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<Handler>& a, const std::shared_ptr<Handler>& b) {
    // Lower priority values come first and ties follow registration order. seq survives a priority
    // change, so a delegate that returns to its old priority regains its old place.
    return a->priority != b->priority ? a->priority < b->priority : a->seq < b->seq;
  });
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  TouchDelegateBase* base = delegate;
  if (dispatching_) {
    // The queued call holds plain pointers. The owner is retained only when addHandler() runs, so
    // the delegate has to stay alive until then.
    pending_.push_back([=] { addHandler(base, delegate, nullptr, priority, swallowsTouches); });
    return;
  }
  addHandler(base, delegate, nullptr, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
  if (!delegate) return;
  TouchDelegateBase* base = delegate;
  if (dispatching_) {
    pending_.push_back([=] { addHandler(base, nullptr, delegate, priority, false); });
    return;
  }
  addHandler(base, nullptr, delegate, priority, false);
}

// Exactly one of t and s is set, and it chooses the list. Adding a delegate again changes its
// priority and swallowing but keeps its claims and its sequence number, with no second retain.
void TouchDispatcher::addHandler(TouchDelegateBase* base, TargetedTouchDelegate* t, StandardTouchDelegate* s,
                                 int priority, bool swallows) {
  HandlerList& list = t ? targeted_ : standard_;
  if (auto h = find(list, base)) {
    h->priority = priority;
    h->swallows = swallows;
    sortList(list);
    return;
  }
  auto h = std::make_shared<Handler>();
  h->base = base;
  h->targeted = t;
  h->standard = s;
  h->priority = priority;
  h->swallows = swallows;
  h->seq = nextSeq_++;
  // The owner is asked for once and stored, so the object released later is the one retained here.
  h->owner = base->getTouchOwner();
  if (h->owner) h->owner->retain();
  list.push_back(h);
  sortList(list);
}

void TouchDispatcher::removeDelegate(TouchDelegateBase* delegate) {
  if (!delegate) return;
  if (dispatching_) {
    // Stop calling it at once; the entry goes (and its owner is released) after the dispatch.
    for (auto* list : {&targeted_, &standard_})
      if (auto h = find(*list, delegate)) {
        // A running dispatch shares these handlers through its snapshot, so it sees the flag
        // before its next call.
        h->removed = true;
        h->claimed.clear();
      }
    // Queued even when nothing is registered yet, so that an add made earlier in the same dispatch
    // is undone in order.
    pending_.push_back([=] { removeNow(delegate); });
    return;
  }
  removeNow(delegate);
}

void TouchDispatcher::removeNow(TouchDelegateBase* base) {
  // Owners are released only after the loops: a release may destroy a delegate whose destructor
  // changes these same lists.
  std::vector<Ref*> owners;
  for (auto* list : {&targeted_, &standard_}) {
    for (auto it = list->begin(); it != list->end();) {
      // Entries flagged during a dispatch, or still live (removal requested outside one).
      if ((*it)->base == base && ((*it)->removed || !dispatching_)) {
        if ((*it)->owner) owners.push_back((*it)->owner);
        it = list->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Ref* o : owners) o->release();
}

void TouchDispatcher::removeAllDelegates() {
  if (dispatching_) {
    std::vector<TouchDelegateBase*> all;
    for (auto* list : {&targeted_, &standard_})
      for (auto& h : *list) all.push_back(h->base);
    for (auto* b : all) removeDelegate(b);
    return;
  }
  std::vector<Ref*> owners;
  for (auto* list : {&targeted_, &standard_}) {
    for (auto& h : *list)
      if (h->owner) owners.push_back(h->owner);
    list->clear();
  }
  for (Ref* o : owners) o->release();
}

void TouchDispatcher::setPriority(int priority, TouchDelegateBase* delegate) {
  if (dispatching_) {
    pending_.push_back([=] { setPriorityNow(priority, delegate); });
    return;
  }
  setPriorityNow(priority, delegate);
}

void TouchDispatcher::setPriorityNow(int priority, TouchDelegateBase* base) {
  for (auto* list : {&targeted_, &standard_})
    if (auto h = find(*list, base)) {
      h->priority = priority;
      sortList(*list);
    }
}

bool TouchDispatcher::isRegistered(TouchDelegateBase* delegate) const {
  return find(targeted_, delegate) || find(standard_, delegate);
}

// Returns 0 for an unregistered delegate too; isRegistered() tells the two apart. The targeted
// entry wins when there are both.
int TouchDispatcher::getPriority(TouchDelegateBase* delegate) const {
  if (auto h = find(targeted_, delegate)) return h->priority;
  if (auto h = find(standard_, delegate)) return h->priority;
  return 0;
}

size_t TouchDispatcher::getTargetedCount() const {
  return static_cast<size_t>(
      std::count_if(targeted_.begin(), targeted_.end(), [](auto& h) { return !h->removed; }));
}

size_t TouchDispatcher::getStandardCount() const {
  return static_cast<size_t>(
      std::count_if(standard_.begin(), standard_.end(), [](auto& h) { return !h->removed; }));
}

void TouchDispatcher::flushPending() {
  while (!pending_.empty()) {
    // The batch is taken out first, so a call in it may queue more or flush again without
    // disturbing this loop.
    std::vector<std::function<void()>> batch;
    batch.swap(pending_);
    for (auto& fn : batch) fn();
  }
}

// For A, B, C in priority order with C inside A, the result is C, A, B. A delegate without an
// owner cannot have others nested in it.
TouchDispatcher::HandlerList TouchDispatcher::nestedFirst(const HandlerList& list) {
  // Each delegate is preceded by the delegates inside its node that would otherwise be asked after it
  // (they keep their own order, and their own nested ones come before them in turn).
  HandlerList order;
  order.reserve(list.size());
  std::vector<bool> placed(list.size(), false);
  std::function<void(size_t)> place = [&](size_t i) {
    // Marked before the search below, so two delegates that each claim to lie within the other
    // cannot recurse forever.
    placed[i] = true;
    if (list[i]->owner)
      for (size_t j = i + 1; j < list.size(); ++j)
        if (!placed[j] && list[j]->base->liesWithin(list[i]->owner)) place(j);
    order.push_back(list[i]);
  };
  for (size_t i = 0; i < list.size(); ++i)
    if (!placed[i]) place(i);
  return order;
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
  if (!dispatchEvents_ || touches.empty()) return;
  // A callback or a queued change may drop the last outside reference to the dispatcher, which is
  // still needed below.
  RefGuard selfGuard(this);
  // A callback may cancel the finger, which gives up the reference live_ held; the touches must
  // outlast the whole dispatch.
  for (Touch* t : touches) t->retain();
  ++dispatching_;
  std::vector<Touch*> remaining = touches;

  HandlerList snapshot = phase == Phase::Began ? nestedFirst(targeted_) : targeted_;
  for (auto& h : snapshot) {
    if (remaining.empty()) break;
    // Walks a copy because a swallowed touch is erased from remaining, which the next handlers
    // see. If touches 1 and 2 begin and a swallowing delegate claims 1, the rest are offered only
    // 2.
    for (Touch* t : std::vector<Touch*>(remaining)) {
      if (h->removed) break;
      bool swallowed = false;
      RefGuard ownerGuard(h->owner);
      if (phase == Phase::Began) {
        // Asked for new touches only. A layer hidden in the middle of a touch still gets the moves
        // and the end of what it claimed.
        if (!h->base->acceptsTouches()) break;
        if (h->targeted->claimTouch(t)) {
          // A delegate that claims the touch and removes itself in the same call (a dialog closed by
          // the touch) still swallows it; it only gets no further phases of it.
          if (!h->removed) h->claimed.insert(t->getId());
          swallowed = h->swallows;
        }
      } else if (h->claimed.count(t->getId())) {
        swallowed = h->swallows;
        if (phase == Phase::Moved) {
          h->targeted->onTouchMoved(t);
        } else {
          // The claim goes before the callback, so getClaimer() no longer names this handler from
          // inside it.
          h->claimed.erase(t->getId());
          if (phase == Phase::Ended)
            h->targeted->onTouchEnded(t);
          else
            h->targeted->onTouchCancelled(t);
        }
      }
      if (swallowed) remaining.erase(std::find(remaining.begin(), remaining.end(), t));
    }
  }

  if (!remaining.empty()) {
    // Standard delegates have no claims: each gets the remaining touches as one batch, even in a
    // later phase of a touch whose beginning it did not receive.
    HandlerList standards = standard_;
    for (auto& h : standards) {
      if (h->removed) continue;
      if (phase == Phase::Began && !h->base->acceptsTouches()) continue;
      RefGuard ownerGuard(h->owner);
      switch (phase) {
        case Phase::Began: h->standard->onTouchesBegan(remaining); break;
        case Phase::Moved: h->standard->onTouchesMoved(remaining); break;
        case Phase::Ended: h->standard->onTouchesEnded(remaining); break;
        case Phase::Cancelled: h->standard->onTouchesCancelled(remaining); break;
      }
    }
  }

  --dispatching_;
  // Only the outermost dispatch applies the queued changes, as an outer one may still be walking
  // its handlers.
  if (!dispatching_) flushPending();
  for (Touch* t : touches) t->release();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(Phase::Began, touches); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(Phase::Moved, touches); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(Phase::Ended, touches); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(Phase::Cancelled, touches); }

// Returns the delegate that holds the touch afterwards: null when none claimed it, or when the
// claiming one removed itself during the call.
TargetedTouchDelegate* TouchDispatcher::beginTouch(int id, const Point& p) {
  auto it = live_.find(id);
  if (it != live_.end()) {
    // A begin for a finger that never ended: cancel the old one first.
    cancelTouch(id);
  }
  Touch* t = new Touch(id, p);
  // live_ takes over the reference the new Touch starts with; endTouch() and cancelTouch() give it
  // up.
  live_[id] = t;
  touchesBegan({t});
  return getClaimer(id);
}

void TouchDispatcher::moveTouch(int id, const Point& p) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  Touch* t = it->second;
  t->moveTo(p);
  touchesMoved({t});
}

void TouchDispatcher::endTouch(int id, const Point& p) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  Touch* t = it->second;
  // Erased before the callbacks run, so one that begins a touch with the same id gets a fresh
  // Touch. The reference stays with t until the release below.
  live_.erase(it);
  t->moveTo(p);
  touchesEnded({t});
  t->release();
}

// Unlike endTouch(), this leaves the location at its last known point. An unknown id is ignored.
void TouchDispatcher::cancelTouch(int id) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  Touch* t = it->second;
  live_.erase(it);
  touchesCancelled({t});
  t->release();
}

// When several delegates hold the touch, the first in priority order is returned.
TargetedTouchDelegate* TouchDispatcher::getClaimer(int id) const {
  for (auto& h : targeted_)
    if (!h->removed && h->claimed.count(id)) return h->targeted;
  return nullptr;
}

}  // namespace engine
