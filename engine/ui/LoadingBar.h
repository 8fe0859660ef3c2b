#pragma once
// A bar filled to a percentage (0-100, clamped) from the left or from the right. Its size is the
// picture's size until setSize is called.

#include "engine/ui/Widget.h"

namespace engine {

enum class LoadingBarDirection { Left = 0, Right = 1 };

class LoadingBar : public Widget {
 public:
  static LoadingBar* create();
  LoadingBar();
  std::string getDescription() const override { return "LoadingBar"; }
  bool placesChildrenFromAnchor() const override { return true; }

  bool loadTexture(const std::string& file);
  const std::string& getTextureFile() const { return texture_; }
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  void setDirection(LoadingBarDirection d) { direction_ = d; }
  LoadingBarDirection getDirection() const { return direction_; }
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  // The filled part of the bar in the widget's own space.
  Rect getFilledRect() const;

 protected:
  std::string texture_;
  int percent_ = 100;
  LoadingBarDirection direction_ = LoadingBarDirection::Left;
  bool scale9_ = false;
  Rect capInsets_;
};

}  // namespace engine
