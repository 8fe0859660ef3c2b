#pragma once
// The ready-made "not enough gold" alert: its OK button opens the shared recharge shop on the
// running scene. One process-wide object serves as the alert's target.

#include "engine/base/Ref.h"

namespace kiro {

class AlertRecharge : public engine::Ref {
 public:
  static constexpr int kAlertLayerZOrder = 99;
  static constexpr int kRechargeLayerId = 107;
  static constexpr int kRechargeLayerZOrder = 90;

  // The static object (constructed on first use, destroyed at exit).
  static AlertRecharge* getInstance();
  // Puts a new alert layer on the running scene and shows the recharge alert in it.
  static void show();

  void onBtnOkClick();

 private:
  AlertRecharge();
};

}  // namespace kiro
