#pragma once
// An alert with an OK and a cancel button. A touch outside the background picture acts as cancel.

#include "game/Common/Alert.h"

namespace kiro {

class AlertTrueOrCancel : public Alert {
 public:
  static constexpr int kMenuPriority = -600;

  // Null when the initialiser fails. Either selector may be null.
  static AlertTrueOrCancel* create(engine::Ref* target, SEL_AlertHandler okSelector, SEL_AlertHandler cancelSelector);
  std::string getDescription() const override { return "AlertTrueOrCancel"; }

  void setCancelCallback(SEL_AlertHandler selector) { m_cancelCallback = selector; }
  bool onTouchBegan(engine::Touch* touch) override;
  void _initButton() override;
  void _clickCancelCallback(engine::Ref* sender);

 private:
  SEL_AlertHandler m_cancelCallback = nullptr;
};

}  // namespace kiro
