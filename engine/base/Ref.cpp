/*
 * Counts references and deletes an object when its last one goes, and keeps the pool whose drain()
 * gives up one reference per add().
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  ENGINE_ASSERT(refCount_ > 0, "reference count should be greater than 0");
  ++refCount_;
}

void Ref::release() {
  ENGINE_ASSERT(refCount_ > 0, "reference count should be greater than 0");
  // The count is unsigned, so going below zero would wrap to a huge value.
  if (refCount_ == 0) return;
  --refCount_;
  if (refCount_ == 0 && !static_) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain() {
  std::vector<Ref*> batch;
  // Swapping first means that objects added by a destructor during this loop wait for the next
  // drain.
  batch.swap(objects_);
  for (Ref* obj : batch) obj->release();
}

bool AutoreleasePool::contains(const Ref* obj) const {
  for (const Ref* o : objects_)
    if (o == obj) return true;
  return false;
}

}  // namespace engine
