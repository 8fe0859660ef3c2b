#pragma once
// The exit callback handed to the channel SDK when the player asks to quit.

#include "device/sdk/GameProxy.h"

class ExitBack : public ExitCallBack {
 public:
  // Made on first use.
  static ExitBack* getInstence();
  static ExitBack* peekInstance() { return s_instance; }

  // The channel showed its own exit dialog and the player confirmed: release the SDK, then the Java
  // side's ExitGame.
  void onGameExit() override;
  // The channel has no exit dialog: release the SDK, then end the director.
  void onNo3rd() override;

  ~ExitBack() override;

 private:
  ExitBack() = default;
  // Releases the SDK's resources and deletes the SDK's user listener and this callback.
  static void releaseAll();
  static ExitBack* s_instance;
};
