#pragma once
// Reference-counted base object. A new object holds one reference owned by its creator.
// autorelease() hands that reference to the pool, which gives it up at the end of the frame.
//
// Copying a Ref-derived value starts a fresh count of one: records that are copied into and out of
// containers by value each own themselves and never share a count.

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) : refCount_(1) {}
  Ref& operator=(const Ref&) { return *this; }  // the count belongs to the object, not to its value
  virtual ~Ref();

  void retain();
  // Deletes the object when the last reference goes, unless it is a static instance.
  void release();
  // Puts one reference in the current automatic-release pool; returns this.
  Ref* autorelease();

  unsigned int getReferenceCount() const { return refCount_; }

  // For objects that are not on the heap (static or automatic instances): reaching zero
  // references does not delete them.
  void setStaticInstance() { static_ = true; }
  bool isStaticInstance() const { return static_; }

 private:
  unsigned int refCount_ = 1;
  bool static_ = false;
};

// Two-phase creation as the game uses it: construct, initialise, autorelease; null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* obj = new T();
  if (obj->init(static_cast<Args&&>(args)...)) {
    obj->autorelease();
    return obj;
  }
  delete obj;
  return nullptr;
}

// Two-phase creation with any initialiser: `createWith<T>([&](T* t) { return t->initWithX(a, b); })`.
template <typename T, typename F>
T* createWith(F&& initialise) {
  T* obj = new T();
  if (initialise(obj)) {
    obj->autorelease();
    return obj;
  }
  delete obj;
  return nullptr;
}

// Keeps an object alive for a scope (dispatchers hold their target while calling it).
class RefGuard {
 public:
  explicit RefGuard(Ref* r) : ref_(r) {
    if (ref_) ref_->retain();
  }
  ~RefGuard() {
    if (ref_) ref_->release();
  }
  RefGuard(const RefGuard&) = delete;
  RefGuard& operator=(const RefGuard&) = delete;

 private:
  Ref* ref_;
};

}  // namespace engine
