/*
 * Stores a bar's picture, percentage and direction, and computes the filled rectangle from the
 * current size on request.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/ui/UiResources.h"

namespace engine {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar::LoadingBar() { anchor_ = Point(0.5f, 0.5f); }

bool LoadingBar::loadTexture(const std::string& file) {
  Size size;
  if (!ui_resources::pictureSize(file, size)) return false;
  texture_ = file;
  // A scale9 bar keeps the size it has.
  if (!scale9_) setSize(size);
  return true;
}

void LoadingBar::setPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

// At width 200 and 25 percent the fill is 50 wide, starting at x 0 for Left and 150 for Right.
Rect LoadingBar::getFilledRect() const {
  float w = contentSize_.width * static_cast<float>(percent_) / 100.0f;
  float x = direction_ == LoadingBarDirection::Left ? 0 : contentSize_.width - w;
  return Rect(x, 0, w, contentSize_.height);
}

}  // namespace engine
