#pragma once
// The program's publish-and-subscribe hub. An object derived from engine::Ref subscribes one of its
// member functions to an integer message key; publishing a key calls every subscription to it at
// once, on the publishing thread, before pushMessage returns. Main thread only, no lock.
//
// Subscribers are not retained: every subscriber unsubscribes (removeAllObservers(this)) before it
// is destroyed. SceneBase and LayerBase do it for their objects when they go, so a screen or a
// layer built on them writes no removal of its own for that. While a callback runs its target is
// retained, so a callback may drop the last outside reference to its own object.
//
// Beside the plain int keys, a MessageKey<T> names a key together with the payload it carries
// (msgkey:: in core/Net/MessageKeys.h). `observe` and `publish` take such a key and check the payload's
// type when they compile: a handler of a key takes `const T*` (or nothing, for a key of void), and
// a publication hands a T. The untyped addObserver and pushMessage refuse a key that carries a
// payload; they stay for plain int keys (the scripts, the queued keys).

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// A member function taking the untyped payload. A full member-function pointer: virtual members and
// members of secondary bases work, since the pointer carries its own this-adjustment.
typedef void (engine::Ref::*SEL_MessageHandler)(void* payload);
#define message_selector(_SEL) static_cast<SEL_MessageHandler>(&_SEL)

// A message key with the type of the payload it carries: T (for a reply key the decoded reply),
// or void for a key published with a null payload. It is the plain int key wherever an int is
// taken. Two keys may share a number with different payloads (one key, two replies): a typed
// handler is called only for publications of its own type, or untyped ones.
template <class T>
struct MessageKey {
  using Payload = T;
  int id;
  constexpr operator int() const { return id; }
};

// One address per payload type (the type may be incomplete where it is used).
using PayloadType = const void*;
template <class T>
PayloadType payloadType() {
  static const char tag = 0;
  return &tag;
}

// One subscription.
class MessageObserver : public engine::Ref {
 public:
  // A typed subscription: `call` runs the handler on the target; `type` is its payload's type.
  using TypedCall = std::function<void(engine::Ref* target, void* payload)>;

  MessageObserver(engine::Ref* target, int key, SEL_MessageHandler callback);
  MessageObserver(engine::Ref* target, int key, PayloadType type, TypedCall call);

  virtual engine::Ref* getTarget() const { return target_; }
  // The member function of an untyped subscription (null for a typed one).
  virtual SEL_MessageHandler getSelector() const { return callback_; }
  virtual int getID() const { return key_; }

  // Calls the callback on the target with the payload; nothing when the target is null.
  void performSelector(void* payload);
  // As performSelector, for a publication whose payload has the given type (null: untyped). A
  // typed subscription of another payload type is not called.
  void performSelector(void* payload, PayloadType type);

  // False once the hub has dropped the subscription (checked before each call of a publication).
  bool isSubscribed() const { return subscribed_; }
  void setSubscribed(bool subscribed) { subscribed_ = subscribed; }

 private:
  engine::Ref* target_;
  SEL_MessageHandler callback_;
  int key_;
  PayloadType type_ = nullptr;
  TypedCall call_;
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
  // A key that carries a payload is observed with `observe`, whose handler takes the payload's type.
  template <class T, class Owner, class U, std::enable_if_t<!std::is_void<T>::value, int> = 0>
  void addObserver(Owner* target, MessageKey<T> key, void (U::*callback)(void*)) = delete;

  // Typed subscriptions, under the same rules as addObserver (one per target and key number). The
  // handler is a member of the target's class or of one of its bases.
  template <class T, class Owner, class U,
            std::enable_if_t<!std::is_void<T>::value && std::is_base_of<U, Owner>::value &&
                                 std::is_base_of<engine::Ref, Owner>::value,
                             int> = 0>
  void observe(Owner* target, MessageKey<T> key, void (U::*handler)(const T*)) {
    engine::Ref* ref = static_cast<engine::Ref*>(target);
    addTyped(ref, key.id, payloadType<T>(), [handler](engine::Ref* t, void* payload) {
      (static_cast<U*>(static_cast<Owner*>(t))->*handler)(static_cast<const T*>(payload));
    });
  }
  // A handler that does not read the payload takes nothing (any key; for a key of void the only form).
  template <class T, class Owner, class U,
            std::enable_if_t<std::is_base_of<U, Owner>::value && std::is_base_of<engine::Ref, Owner>::value, int> = 0>
  void observe(Owner* target, MessageKey<T> key, void (U::*handler)()) {
    engine::Ref* ref = static_cast<engine::Ref*>(target);
    addTyped(ref, key.id, nullptr,
             [handler](engine::Ref* t, void*) { (static_cast<U*>(static_cast<Owner*>(t))->*handler)(); });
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
  // A key that carries a payload is published with `publish`, which takes the payload's type.
  template <class T, std::enable_if_t<!std::is_void<T>::value, int> = 0>
  void pushMessage(MessageKey<T> key, void* payload = nullptr) = delete;

  // Typed publication: as pushMessage; every subscription to the key's number is called, typed
  // or not, but a typed one of another payload type. The payload may be null (a key whose
  // payload is optional, such as a notice of the push channel).
  template <class T, std::enable_if_t<!std::is_void<T>::value, int> = 0>
  void publish(MessageKey<T> key, const std::common_type_t<T>* payload) {
    publishTyped(key.id, const_cast<T*>(payload), payloadType<T>());
  }
  void publish(MessageKey<void> key) { publishTyped(key.id, nullptr, nullptr); }

  size_t observerCount() const { return observers_.size(); }

  ~MessageCenter() override;

 private:
  MessageCenter() = default;
  template <typename Pred>
  int removeWhere(Pred pred);
  void addTyped(engine::Ref* target, int key, PayloadType type, MessageObserver::TypedCall call);
  void publishTyped(int key, void* payload, PayloadType type);

  std::vector<engine::RefPtr<MessageObserver>> observers_;
  static MessageCenter* s_instance;
};
