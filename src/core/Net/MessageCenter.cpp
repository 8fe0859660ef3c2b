/*
 * Delivers keyed messages synchronously, in the order of subscription, before the publish call
 * returns. The hub holds one observer per pair of target and key. Publishing walks a snapshot of
 * the matching observers, and removal clears an observer's subscribed flag as well as its list
 * entry, which is how a walk already under way learns of it.
 */
#include "core/Net/MessageCenter.h"

#include <algorithm>
#include <iterator>
#include <utility>

MessageCenter* MessageCenter::s_instance = nullptr;

MessageObserver::MessageObserver(engine::Ref* target, int key, SEL_MessageHandler callback)
    : target_(target), callback_(callback), key_(key) {}

MessageObserver::MessageObserver(engine::Ref* target, int key, PayloadType type, TypedCall call)
    : target_(target), callback_(nullptr), key_(key), type_(type), call_(std::move(call)) {}

void MessageObserver::performSelector(void* payload) { performSelector(payload, nullptr); }

void MessageObserver::performSelector(void* payload, PayloadType type) {
  if (!target_) return;
  if (call_) {
    // Types are compared only when both sides give one. An untyped pushMessage therefore reaches
    // typed observers unchecked, while two different types skip the call.
    if (type && type_ && type != type_) return;
    // The callback may drop the last other reference to its own target, so the target is held
    // until the call returns.
    engine::RefGuard keep(target_);
    call_(target_, payload);
    return;
  }
  if (!callback_) return;
  engine::RefGuard keep(target_);
  (target_->*callback_)(payload);
}

MessageCenter* MessageCenter::getInstance() {
  if (!s_instance) s_instance = new MessageCenter();
  return s_instance;
}

void MessageCenter::purge() {
  if (!s_instance) return;
  MessageCenter* hub = s_instance;
  // Cleared first, so getInstance called during the teardown makes a new hub. Observers are
  // removed explicitly because a publish in progress keeps this hub alive past the release; their
  // cleared flags stop the rest of that walk.
  s_instance = nullptr;
  hub->removeAllObservers();
  hub->release();
}

MessageCenter::~MessageCenter() {
  for (MessageObserver* o : observers_) o->setSubscribed(false);
  if (s_instance == this) s_instance = nullptr;
}

void MessageCenter::addObserver(engine::Ref* target, int key, SEL_MessageHandler callback) {
  // The first subscription wins: a second one for the same target and key is ignored even with a
  // different callback, and typed and untyped subscriptions block each other. To change a
  // callback, remove the observer first.
  if (observerExit(target, key)) return;
  observers_.push_back(engine::RefPtr<MessageObserver>::adopt(new MessageObserver(target, key, callback)));
}

void MessageCenter::addTyped(engine::Ref* target, int key, PayloadType type,
                             MessageObserver::TypedCall call) {
  if (observerExit(target, key)) return;
  observers_.push_back(
      engine::RefPtr<MessageObserver>::adopt(new MessageObserver(target, key, type, std::move(call))));
}

bool MessageCenter::observerExit(engine::Ref* target, int key) const {
  return std::any_of(observers_.begin(), observers_.end(), [&](const MessageObserver* o) {
    return o->getTarget() == target && o->getID() == key;
  });
}

void MessageCenter::removeObserver(engine::Ref* target, int key) {
  auto it = std::find_if(observers_.begin(), observers_.end(), [&](const MessageObserver* o) {
    return o->getTarget() == target && o->getID() == key;
  });
  if (it == observers_.end()) return;
  (*it)->setSubscribed(false);
  observers_.erase(it);
}

template <typename Pred>
int MessageCenter::removeWhere(Pred pred) {
  // Collect first, then remove in one step: the others keep their relative order.
  std::vector<engine::RefPtr<MessageObserver>> removed;
  // The partition moves matches to the back: removing A from A1, B, A2, C leaves B, C and hands
  // over A1, A2. Those references are dropped at return, when the list is whole again.
  auto keep = std::stable_partition(observers_.begin(), observers_.end(),
                                    [&](const MessageObserver* o) { return !pred(o); });
  removed.assign(std::make_move_iterator(keep), std::make_move_iterator(observers_.end()));
  observers_.erase(keep, observers_.end());
  for (MessageObserver* o : removed) o->setSubscribed(false);
  return static_cast<int>(removed.size());
}

int MessageCenter::removeAllObservers(engine::Ref* target) {
  return removeWhere([target](const MessageObserver* o) { return o->getTarget() == target; });
}

int MessageCenter::removeAllObservers(int key) {
  return removeWhere([key](const MessageObserver* o) { return o->getID() == key; });
}

void MessageCenter::removeAllObservers() {
  removeWhere([](const MessageObserver*) { return true; });
}

void MessageCenter::pushMessage(int key, void* payload) { publishTyped(key, payload, nullptr); }

void MessageCenter::publishTyped(int key, void* payload, PayloadType type) {
  // The hub and every observer of the snapshot stay alive for the whole walk, even when a callback
  // unsubscribes them or purges the hub.
  engine::RefGuard keepHub(this);
  std::vector<engine::RefPtr<MessageObserver>> snapshot;
  snapshot.reserve(observers_.size());
  for (MessageObserver* o : observers_)
    if (o->getID() == key) snapshot.emplace_back(o);
  for (MessageObserver* o : snapshot) {
    // Checked again before each call, since an earlier callback may have removed this observer.
    // One added during the walk is not in the snapshot and waits for the next publish.
    if (o->isSubscribed()) o->performSelector(payload, type);
  }
}
