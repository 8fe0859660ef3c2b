#pragma once
// Interval actions: composites (sequence, spawn, repeat, repeat for ever), delay, and the property
// actions (move, scale, rotate, fade, tint, blink) and the frame animation.
//
// Composites: a sequence runs its steps one after the other; a step that ends inside a frame hands
// the rest of that frame to the next step, and instant steps run in the frame in which they are
// reached (a very short step is never skipped). An empty sequence or spawn finishes at once. A spawn
// lasts as long as its longest member. Repeat(n) runs its action n times (n = 0: nothing); each run
// starts from the node's values at that moment (so "By" actions accumulate). Repeat-for-ever carries
// the overshoot of each run into the next.

#include <vector>

#include "engine/scene/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Animation;

class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... A>
  static Sequence* create(A*... actions) {
    return create(std::vector<FiniteTimeAction*>{actions...});
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create({a, b}); }
  ~Sequence() override;
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  Sequence* clone() const override;
  FiniteTimeAction* reverse() const override;
  std::string kind() const override { return "Sequence"; }
  const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<double> starts_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... A>
  static Spawn* create(A*... actions) {
    return create(std::vector<FiniteTimeAction*>{actions...});
  }
  ~Spawn() override;
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  Spawn* clone() const override;
  std::string kind() const override { return "Spawn"; }
  const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  Repeat* clone() const override;
  std::string kind() const override { return "Repeat"; }
  FiniteTimeAction* getInnerAction() const { return inner_; }
  unsigned getTimes() const { return times_; }
  unsigned getCompleted() const { return count_; }

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 0;
  unsigned count_ = 0;
  bool innerRunning_ = false;
};

class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(double dt) override;
  RepeatForever* clone() const override;
  std::string kind() const override { return "RepeatForever"; }
  ActionInterval* getInnerAction() const { return inner_; }
  unsigned getCompletedRuns() const { return runs_; }

 private:
  ActionInterval* inner_ = nullptr;
  unsigned runs_ = 0;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(double d);
  void update(double) override {}
  DelayTime* clone() const override { return create(duration_); }
  FiniteTimeAction* reverse() const override { return create(duration_); }
  std::string kind() const override { return "DelayTime"; }
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(double d, const Point& delta);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  MoveBy* clone() const override { return create(duration_, delta_); }
  FiniteTimeAction* reverse() const override { return create(duration_, -delta_); }
  std::string kind() const override { return "MoveBy"; }

 protected:
  Point delta_;
  Point start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(double d, const Point& end);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override { return create(duration_, end_); }
  FiniteTimeAction* reverse() const override { return nullptr; }
  std::string kind() const override { return "MoveTo"; }

 private:
  Point end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(double d, float s) { return create(d, s, s); }
  static ScaleTo* create(double d, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
  std::string kind() const override { return "ScaleTo"; }

 protected:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale at start by the factor.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(double d, float s) { return create(d, s, s); }
  static ScaleBy* create(double d, float sx, float sy);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
  FiniteTimeAction* reverse() const override { return create(duration_, 1 / endX_, 1 / endY_); }
  std::string kind() const override { return "ScaleBy"; }
};

// Turns from the angle at start straight to the given angle (no wrapping).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(double d, float angle);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  RotateTo* clone() const override { return create(duration_, end_); }
  std::string kind() const override { return "RotateTo"; }

 private:
  float start_ = 0, end_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(double d, float angle);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  RotateBy* clone() const override { return create(duration_, angle_); }
  FiniteTimeAction* reverse() const override { return create(duration_, -angle_); }
  std::string kind() const override { return "RotateBy"; }

 private:
  float start_ = 0, angle_ = 0;
};

// Opacity from the value at start to the given one.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(double d, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  FadeTo* clone() const override { return create(duration_, to_); }
  std::string kind() const override { return "FadeTo"; }

 protected:
  uint8_t from_ = 255, to_ = 255;
};

// Opacity from 0 to 255, whatever it was before.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(double d);
  void startWithTarget(Node* target) override;
  FadeIn* clone() const override { return create(duration_); }
  FiniteTimeAction* reverse() const override;
  std::string kind() const override { return "FadeIn"; }
};

// Opacity from 255 to 0, whatever it was before.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(double d);
  void startWithTarget(Node* target) override;
  FadeOut* clone() const override { return create(duration_); }
  FiniteTimeAction* reverse() const override { return FadeIn::create(duration_); }
  std::string kind() const override { return "FadeOut"; }
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(double d, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  TintTo* clone() const override { return create(duration_, to_.r, to_.g, to_.b); }
  std::string kind() const override { return "TintTo"; }

 private:
  Color3B from_, to_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(double d, int16_t dr, int16_t dg, int16_t db);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  TintBy* clone() const override { return create(duration_, dr_, dg_, db_); }
  FiniteTimeAction* reverse() const override { return create(duration_, -dr_, -dg_, -db_); }
  std::string kind() const override { return "TintBy"; }

 private:
  int16_t dr_ = 0, dg_ = 0, db_ = 0;
  Color3B from_;
};

// Toggles visibility `times` times over the duration (hidden in the first half of each slice);
// restores the visibility it found when it ends.
class Blink : public ActionInterval {
 public:
  static Blink* create(double d, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  Blink* clone() const override { return create(duration_, times_); }
  std::string kind() const override { return "Blink"; }

 private:
  unsigned times_ = 1;
  bool originalVisible_ = true;
};

// Shows the frames of an animation on a sprite, each for the animation's delay, `loops` times.
// A target that is not a sprite is left alone.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  Animate* clone() const override { return create(animation_); }
  std::string kind() const override { return "Animate"; }
  Animation* getAnimation() const { return animation_; }
  // Index of the frame shown last (-1 before the first).
  int getCurrentFrameIndex() const { return current_; }

 private:
  Animation* animation_ = nullptr;
  Ref* originalFrame_ = nullptr;
  int current_ = -1;
};

}  // namespace engine
