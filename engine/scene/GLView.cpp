/*
 * Derives the window size from frame, design size and policy on every call, so changes to any of
 * them show at once; the scales build on that result.
 */
#include "engine/scene/GLView.h"

namespace engine {

GLView* GLView::create(const std::string& name) { return createAutoreleased<GLView>(name); }

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
  design_ = Size(w, h);
  policy_ = policy;
  hasDesign_ = true;
}

Size GLView::getWinSize() const {
  // An empty frame has no proportions to follow, and this return also prevents division by zero
  // below.
  if (!hasDesign_ || frame_.width <= 0 || frame_.height <= 0) return hasDesign_ ? design_ : frame_;
  switch (policy_) {
    case ResolutionPolicy::FixedWidth:
      // A 640 by 1136 frame with design width 320 gives height 1136 * 320 / 640 = 568, and both
      // scales become 2.
      return Size(design_.width, frame_.height * design_.width / frame_.width);
    case ResolutionPolicy::FixedHeight:
      return Size(frame_.width * design_.height / frame_.height, design_.height);
    case ResolutionPolicy::ExactFit:
    case ResolutionPolicy::ShowAll:
      break;
  }
  return design_;
}

float GLView::getScaleX() const {
  Size w = getWinSize();
  return w.width > 0 ? frame_.width / w.width : 1;
}

float GLView::getScaleY() const {
  Size w = getWinSize();
  return w.height > 0 ? frame_.height / w.height : 1;
}

}  // namespace engine
