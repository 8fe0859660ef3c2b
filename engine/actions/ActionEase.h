#pragma once
// Easing: an action that runs an inner interval action on a curved time scale. t in [0, 1] maps to
// f(t) with f(0) = 0 and f(1) = 1.
//   EaseIn(rate)      t^rate                    EaseOut(rate)   t^(1/rate)
//   EaseInOut(rate)   2^(rate-1) t^rate on the first half, mirrored on the second
//   EaseSineIn/Out/InOut, EaseExponentialIn/Out, EaseBackIn/Out, EaseBounceOut, EaseElasticOut

#include <functional>

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  bool initWithAction(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;
  ActionInterval* getInnerAction() const { return inner_; }
  // The curve.
  virtual double ease(double t) const = 0;

 protected:
  ActionInterval* inner_ = nullptr;
};

#define ENGINE_DECLARE_EASE(Name)                                                   \
  class Name : public ActionEase {                                                  \
   public:                                                                          \
    static Name* create(ActionInterval* inner);                                     \
    double ease(double t) const override;                                           \
    Name* clone() const override;                                                   \
    std::string kind() const override { return #Name; }                             \
  };

#define ENGINE_DECLARE_RATE_EASE(Name)                                              \
  class Name : public ActionEase {                                                  \
   public:                                                                          \
    static Name* create(ActionInterval* inner, float rate);                         \
    double ease(double t) const override;                                           \
    Name* clone() const override;                                                   \
    std::string kind() const override { return #Name; }                             \
    float getRate() const { return rate_; }                                         \
                                                                                    \
   private:                                                                         \
    float rate_ = 1;                                                                \
  };

ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseElasticOut)

#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_RATE_EASE

}  // namespace engine
