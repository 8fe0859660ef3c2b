#pragma once
// The automatic-release pool, drained by the director at the end of every frame.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();

  void add(Ref* obj);
  // Releases every pooled reference; objects autoreleased while draining go into the next drain.
  void drain();
  bool contains(const Ref* obj) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
