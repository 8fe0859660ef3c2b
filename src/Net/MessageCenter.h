#pragma once
// The program's publish-and-subscribe hub. An object derived from engine::Ref subscribes one of its
// member functions to an integer message key; publishing a key calls every subscription to it at
// once, on the publishing thread, before pushMessage returns. Main thread only, no lock.
//
// Subscribers are not retained: every subscriber unsubscribes (removeAllObservers(this)) before it
// is destroyed. While a callback runs its target is retained, so a callback may drop the last
// outside reference to its own object.

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// A member function taking the untyped payload. A full member-function pointer: virtual members and
// members of secondary bases work, since the pointer carries its own this-adjustment.
typedef void (engine::Ref::*SEL_MessageHandler)(void* payload);
#define message_selector(_SEL) static_cast<SEL_MessageHandler>(&_SEL)

// One subscription.
class MessageObserver : public engine::Ref {
 public:
  MessageObserver(engine::Ref* target, int key, SEL_MessageHandler callback);

  virtual engine::Ref* getTarget() const { return target_; }
  virtual SEL_MessageHandler getSelector() const { return callback_; }
  virtual int getID() const { return key_; }

  // Calls the callback on the target with the payload; nothing when the target is null.
  void performSelector(void* payload);

  // False once the hub has dropped the subscription (checked before each call of a publication).
  bool isSubscribed() const { return subscribed_; }
  void setSubscribed(bool subscribed) { subscribed_ = subscribed; }

 private:
  engine::Ref* target_;
  SEL_MessageHandler callback_;
  int key_;
  bool subscribed_ = true;
};

class MessageCenter : public engine::Ref {
 public:
  // The hub, created on first call.
  static MessageCenter* getInstance();
  // The hub when one exists, without creating it (for code that runs at teardown).
  static MessageCenter* peekInstance() { return s_instance; }
  // Removes every subscription, releases the hub and clears the singleton (application teardown).
  static void purge();

  // Subscribes; a second subscription with the same target and key is ignored (the first callback
  // stays). New subscriptions go last.
  void addObserver(engine::Ref* target, int key, SEL_MessageHandler callback);
  template <typename T>
  void addObserver(T* target, int key, void (T::*callback)(void*)) {
    addObserver(static_cast<engine::Ref*>(target), key, static_cast<SEL_MessageHandler>(callback));
  }

  // Whether a subscription with this target and key exists.
  bool observerExit(engine::Ref* target, int key) const;
  // Removes the first subscription with this target and key, if any.
  void removeObserver(engine::Ref* target, int key);
  // Removes every subscription of the target; returns how many.
  int removeAllObservers(engine::Ref* target);
  // Removes every subscription to the key, whoever holds it; returns how many.
  int removeAllObservers(int key);
  // Removes every subscription.
  void removeAllObservers();

  // Publishes: calls every subscription to the key held when the call starts, in subscription
  // order. Subscriptions added meanwhile wait for the next publication; ones removed meanwhile are
  // skipped. A key nobody holds is dropped silently.
  void pushMessage(int key, void* payload = nullptr);

  size_t observerCount() const { return observers_.size(); }

  ~MessageCenter() override;

 private:
  MessageCenter() = default;
  template <typename Pred>
  int removeWhere(Pred pred);

  std::vector<engine::RefPtr<MessageObserver>> observers_;
  static MessageCenter* s_instance;
};
