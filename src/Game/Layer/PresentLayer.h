#pragma once
// The renown pop-up: one pop-up per renown gift recorded in the session container. This is its core
// as the screens open it; the pop-up's own content comes with the renown screens.

#include "engine/scene/Layer.h"

class PresentLayer : public engine::Layer {
 public:
  static constexpr int kFirstRenownType = 23000;
  static constexpr int kLastRenownType = 23999;
  static constexpr int kTouchPriority = -170;
  static constexpr int kZOrder = 150;

  static PresentLayer* create();
  bool init() override;

  // Clears the session container's renown flag and shows one pop-up per renown gift on the running
  // scene: the first on this layer, further ones as new layers. The argument is not used.
  void setData(int unused);

  // The renown gift this pop-up shows (0 when none).
  int getGiftType() const { return m_giftType; }
  int getGiftCount() const { return m_giftCount; }
  int getTouchPriority() const { return m_touchPriority; }

  std::string getDescription() const override { return "PresentLayer"; }

 private:
  void showGift(int type, int count, int priority);

  int m_giftType = 0;
  int m_giftCount = 0;
  int m_touchPriority = 0;
};
