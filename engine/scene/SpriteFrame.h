#pragma once
// A rectangle of a texture, known by name in the sprite-frame cache.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture* texture, const Rect& rect, const std::string& name = "");
  SpriteFrame() = default;
  ~SpriteFrame() override;
  bool initWithTexture(Texture* texture, const Rect& rect, const std::string& name);

  Texture* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  const std::string& getName() const { return name_; }
  bool isRotated() const { return rotated_; }
  void setRotated(bool r) { rotated_ = r; }
  const Point& getOffset() const { return offset_; }
  void setOffset(const Point& p) { offset_ = p; }
  // The untrimmed size (the sprite's content size).
  const Size& getOriginalSize() const { return originalSize_; }
  void setOriginalSize(const Size& s) { originalSize_ = s; }

 private:
  Texture* texture_ = nullptr;
  Rect rect_;
  std::string name_;
  bool rotated_ = false;
  Point offset_;
  Size originalSize_;
};

}  // namespace engine
