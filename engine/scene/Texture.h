#pragma once
// A picture known by name and size only (nothing is decoded or drawn).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture : public Ref {
 public:
  Texture(const std::string& key, const Size& size) : key_(key), size_(size) {}
  const std::string& getKey() const { return key_; }
  const Size& getContentSize() const { return size_; }
  float getWidth() const { return size_.width; }
  float getHeight() const { return size_.height; }

 private:
  std::string key_;
  Size size_;
};

}  // namespace engine
