#pragma once
// A picture widget. Its size is the picture's size (or the texture rectangle's) until setSize is
// called; with nine-slice on, the picture is stretched to the size set. A picture that is not known
// leaves the widget as it was and loadTexture answers false.

#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& file);
  ImageView();
  std::string getDescription() const override { return "ImageView"; }
  bool placesChildrenFromAnchor() const override { return true; }

  bool loadTexture(const std::string& file);
  const std::string& getTextureFile() const { return texture_; }
  // Part of the picture to show; its size becomes the widget's size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  // The size of the loaded picture (0 x 0 without one).
  const Size& getTextureSize() const { return textureSize_; }

 protected:
  std::string texture_;
  Size textureSize_;
  Rect textureRect_;
  bool scale9_ = false;
  Rect capInsets_;
};

}  // namespace engine
