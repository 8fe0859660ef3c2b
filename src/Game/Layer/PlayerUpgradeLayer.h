#pragma once
// The player level-up pop-up (a modal layer). This is its core as the screens open it: closing it
// publishes the next queued key of the session container. Its content comes with the level-up notice.

#include "Common/UIModalLayer.h"

class PlayerUpgradeLayer : public UIModalLayer {
 public:
  static constexpr int kZOrder = 153;

  static PlayerUpgradeLayer* create();
  bool init() override;

  // Removes the pop-up and publishes the next queued key, if any.
  void close();

  std::string getDescription() const override { return "PlayerUpgradeLayer"; }
};
