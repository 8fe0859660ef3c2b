#pragma once
// An owning handle to a reference-counted object: it retains what it is given and releases it when
// it lets go (reassignment, reset() or destruction). Copies retain again; a move hands the
// reference over. Use it for every member that keeps a Ref alive, in place of hand-written
// retain()/release() pairs.
//
//   engine::RefPtr<engine::Widget> m_layout;
//   m_layout = LayoutReader::load(path);  // retained
//   m_layout.reset();                     // released (the destructor does the same)
//
// Assigning a raw pointer retains it: pass an object whose creator keeps or autoreleases its own
// reference (create() results), never one whose only reference the handle should take over; for
// that use RefPtr<T>::adopt(p).

#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
  RefPtr(T* p) : p_(p) {     // NOLINT: holding a raw result is the common case
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.p_) {}
  RefPtr(RefPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) {
    assign(other.p_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      T* old = std::exchange(p_, std::exchange(other.p_, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* p) {
    assign(p);
    return *this;
  }
  RefPtr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  // Takes over a reference the caller already holds (no extra retain).
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.p_ = p;
    return r;
  }

  // Releases the object now; the handle is null afterwards, also while the release runs.
  void reset() {
    if (T* old = std::exchange(p_, nullptr)) old->release();
  }

  // Hands the reference to the automatic-release pool: the object lives to the end of the frame (for
  // a layer whose own button is the caller). The handle is null afterwards.
  void resetLater() {
    if (T* old = std::exchange(p_, nullptr)) old->autorelease();
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  operator T*() const { return p_; }  // NOLINT: reads like the raw member it replaces

 private:
  void assign(T* p) {
    if (p == p_) return;
    if (p) p->retain();
    T* old = std::exchange(p_, p);
    if (old) old->release();
  }

  T* p_ = nullptr;
};

}  // namespace engine
