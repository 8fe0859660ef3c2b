#pragma once
// The stage-gift pop-up, built from the session container's gift list when it is constructed: the
// single-gift view (sweep false) or the sweep view. Each gift shows as "<name> x<count>"; the close
// button "btn_close" removes the pop-up.
//
// This is the pop-up's core (its gift list and closing); the stage screens give it its own layout,
// pictures and tutorial step.

#include <vector>

#include "Common/LayerBase.h"
#include "Net/DataContainer.h"

class ChuangGuanGift : public LayerBase {
 public:
  static constexpr int kTouchPriority = -170;

  explicit ChuangGuanGift(bool sweep);
  ~ChuangGuanGift() override;
  std::string getDescription() const override { return "ChuangGuanGift"; }

  bool isSweep() const { return m_sweep; }
  const std::vector<Gift>& getGifts() const { return m_gifts; }
  void OnTouchClose(engine::Ref* sender);

 private:
  bool m_sweep;
  std::vector<Gift> m_gifts;
};
