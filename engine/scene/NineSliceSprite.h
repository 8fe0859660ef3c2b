#pragma once
// A picture stretched to a preferred size with fixed corners (cap insets). Anchor (0.5, 0.5).
// The content size is the preferred size (the picture's own size until one is set).
// An unknown picture or frame logs one line and yields null.

#include "engine/scene/Node.h"

namespace engine {

class Texture;

class NineSliceSprite : public Node {
 public:
  static NineSliceSprite* create(const std::string& file);
  static NineSliceSprite* create(const std::string& file, const Rect& textureRect);
  static NineSliceSprite* create(const std::string& file, const Rect& textureRect, const Rect& capInsets);
  static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName);
  ~NineSliceSprite() override;
  bool initWithFile(const std::string& file, const Rect& textureRect, const Rect& capInsets);
  bool initWithSpriteFrameName(const std::string& frameName);
  std::string getDescription() const override { return "NineSliceSprite"; }
  std::string dumpDetails() const override { return "picture=\"" + file_ + "\""; }

  void setPreferredSize(const Size& s);
  const Size& getPreferredSize() const { return preferred_; }
  void setContentSize(const Size& s) override;
  void setCapInsets(const Rect& r) { capInsets_ = r; }
  const Rect& getCapInsets() const { return capInsets_; }
  const Rect& getTextureRect() const { return rect_; }
  const std::string& getFile() const { return file_; }
  Texture* getTexture() const { return texture_; }

 private:
  Texture* texture_ = nullptr;
  std::string file_;
  Rect rect_;
  Rect capInsets_;
  Size preferred_;
};

}  // namespace engine
