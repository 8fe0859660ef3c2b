#pragma once
// A container widget: optional solid background colour or background picture, optional clipping of
// its children to its rectangle. Layout roots are panels. Anchor (0, 0).

#include "engine/ui/Widget.h"

namespace engine {

enum class BackgroundColorType { None = 0, Solid = 1 };

class Panel : public Widget {
 public:
  static Panel* create();
  Panel();
  std::string getDescription() const override { return "Panel"; }

  void setBackGroundColorType(BackgroundColorType type) { bgType_ = type; }
  BackgroundColorType getBackGroundColorType() const { return bgType_; }
  // Also switches the background type to solid.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return bgColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

  // Empty name removes the picture. False (and a log line) when the picture is unknown.
  bool setBackGroundImage(const std::string& file);
  const std::string& getBackGroundImage() const { return bgImage_; }
  void setBackGroundImageScale9Enabled(bool on) { bgScale9_ = on; }
  bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
  void setBackGroundImageCapInsets(const Rect& insets) { bgCapInsets_ = insets; }
  const Rect& getBackGroundImageCapInsets() const { return bgCapInsets_; }

  virtual void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  bool isClippingChildren() const override { return clipping_; }

 protected:
  BackgroundColorType bgType_ = BackgroundColorType::None;
  Color3B bgColor_;
  uint8_t bgOpacity_ = 255;
  std::string bgImage_;
  bool bgScale9_ = false;
  Rect bgCapInsets_;
  bool clipping_ = false;
};

}  // namespace engine
