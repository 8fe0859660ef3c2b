#pragma once
// The tutorial's reveal over the first stage reward: a hint box with the guide character, and, on the
// first touch, a short reveal of the reward's picture, after which the companion removes itself and
// the tutorial moves on.

#include "engine/ui/UILayer.h"

class ResultGuideLayer : public engine::UILayer {
 public:
  static constexpr float kRevealDelay = 0.7f;
  static constexpr float kRevealLength = 3.0f;

  static ResultGuideLayer* create();
  std::string getDescription() const override { return "ResultGuideLayer"; }
  void onEnter() override;

  void setItemType(int itemId) { m_itemId = itemId; }
  int getItemType() const { return m_itemId; }
  void runAnimation();

 private:
  void showItem();
  void finish();

  int m_itemId = 0;
};
