#pragma once
// Percentage actions for progress timers (a target that is not a progress timer is left alone).

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(double d, float fromPercent, float toPercent);
  void update(double t) override;
  ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
  std::string kind() const override { return "ProgressFromTo"; }

 protected:
  float from_ = 0, to_ = 100;
};

// From the timer's percentage at start.
class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(double d, float toPercent);
  void startWithTarget(Node* target) override;
  ProgressTo* clone() const override { return create(duration_, to_); }
  std::string kind() const override { return "ProgressTo"; }
};

}  // namespace engine
