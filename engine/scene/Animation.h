#pragma once
// An ordered list of sprite frames shown one after the other, each for `delay` seconds.

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* create(const std::vector<SpriteFrame*>& frames, double delay, unsigned loops = 1);
  // Frames by name from the sprite-frame cache; a name that is not cached logs one line and is skipped.
  static Animation* createWithFrameNames(const std::vector<std::string>& names, double delay, unsigned loops = 1);
  // Names made from a printf pattern with one integer, from `first` to `last` ("run%d.png", 1, 12).
  static std::vector<std::string> frameNames(const std::string& pattern, int first, int last);
  ~Animation() override;
  bool init() { return true; }

  void addSpriteFrame(SpriteFrame* frame);
  // Adds a cached frame by name; false (one log line) when it is not cached.
  bool addSpriteFrameWithName(const std::string& name);
  const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
  double getDelayPerUnit() const { return delay_; }
  void setDelayPerUnit(double d) { delay_ = d < 0 ? 0 : d; }
  unsigned getLoops() const { return loops_; }
  void setLoops(unsigned l) { loops_ = l; }
  bool getRestoreOriginalFrame() const { return restore_; }
  void setRestoreOriginalFrame(bool r) { restore_ = r; }
  // frames * delay * loops.
  double getDuration() const {
    return static_cast<double>(frames_.size()) * delay_ * (loops_ == 0 ? 1 : loops_);
  }

 private:
  std::vector<SpriteFrame*> frames_;
  double delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

}  // namespace engine
