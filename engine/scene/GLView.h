#pragma once
// The window stand-in: a frame size in points and a design resolution with its policy.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy {
  // The design size is stretched over the frame: the window is exactly the design size.
  ExactFit,
  // The design width is kept; the window height follows the frame's proportions:
  // height = frame height * design width / frame width.
  FixedWidth,
  // The design height is kept; the window width follows the frame's proportions.
  FixedHeight,
  // The whole design size is shown, letterboxed; the window is the design size.
  ShowAll,
};

class GLView : public Ref {
 public:
  static GLView* create(const std::string& name = "zyn");
  bool init(const std::string& name) {
    name_ = name;
    return true;
  }

  const std::string& getName() const { return name_; }
  void setFrameSize(float w, float h) { frame_ = Size(w, h); }
  const Size& getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  bool hasDesignResolution() const { return hasDesign_; }
  // The window size in design points after the policy (the frame size without a design resolution).
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Point getVisibleOrigin() const { return Point(); }
  float getScaleX() const;
  float getScaleY() const;

  // The scissor test of the draw pass. Nothing is clipped headless; the state is kept so that nodes
  // that clip their drawing can query and restore it, and tests can read it.
  void setScissorEnabled(bool on) { scissorEnabled_ = on; }
  bool isScissorEnabled() const { return scissorEnabled_; }
  // The rectangle in design points (the last one set stays readable after the test is switched off).
  void setScissorInPoints(float x, float y, float w, float h) { scissor_ = Rect(x, y, w, h); }
  const Rect& getScissorRect() const { return scissor_; }

 private:
  std::string name_;
  Size frame_{640, 960};
  Size design_{640, 960};
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  bool hasDesign_ = false;
  bool scissorEnabled_ = false;
  Rect scissor_;
};

}  // namespace engine
