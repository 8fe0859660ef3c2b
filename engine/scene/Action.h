#pragma once
// Base classes of actions. An action changes its target node over time; the action manager steps it.
//
// Time rules: an interval action accumulates dt in double seconds from the first frame after it was
// run; its progress is min(1, elapsed / duration), and it completes (progress 1) on the first frame
// in which elapsed reaches duration within kTimeEpsilon. A zero-duration action completes on its
// first step. Start values are taken when the action starts on its target (runAction), not when it
// is created; "By" actions are relative to the values at start.

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  static constexpr double kTimeEpsilon = 1e-6;

  ~Action() override;
  bool init() { return true; }

  virtual bool isDone() const { return true; }
  // Binds the action to its target and takes the start values.
  virtual void startWithTarget(Node* target);
  // Called by the manager when the action finishes or is removed.
  virtual void stop();
  // Advances by dt seconds.
  virtual void step(double dt);
  // Applies the state at progress t in [0, 1].
  virtual void update(double t);
  // A fresh, unstarted copy (null for actions that cannot be copied).
  virtual Action* clone() const { return nullptr; }
  // Short kind name for dumps ("MoveTo", "Sequence", ...).
  virtual std::string kind() const { return "Action"; }

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setOriginalTarget(Node* n) { originalTarget_ = n; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Frame in which the manager received the action (it starts stepping in the next one).
  uint64_t getStartFrame() const { return startFrame_; }
  void setStartFrame(uint64_t f) { startFrame_ = f; }
  // Set when the manager drops the action (stopped, or its target cleaned up) while it may still be
  // inside its own step; composites stop running further children then.
  bool isCancelled() const { return cancelled_; }
  void setCancelled(bool c) { cancelled_ = c; }

 protected:
  Node* target_ = nullptr;  // not retained: the manager keeps the target alive while it runs actions
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
  uint64_t startFrame_ = 0;
  bool cancelled_ = false;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }
  void setDuration(double d) { duration_ = d < 0 ? 0 : d; }
  // The action that undoes this one (null when there is none).
  virtual FiniteTimeAction* reverse() const { return nullptr; }
  FiniteTimeAction* clone() const override { return nullptr; }

 protected:
  double duration_ = 0;
};

// Runs once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  std::string kind() const override { return "ActionInstant"; }

 protected:
  bool done_ = false;
};

// Runs over its duration.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(double d);
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  double getElapsed() const { return elapsed_; }
  std::string kind() const override { return "ActionInterval"; }

 protected:
  double elapsed_ = 0;
};

}  // namespace engine
