#pragma once
// A hero summoned from a stack of hero souls: the hero's framed picture springs up over the running
// screen, then the layer closes itself. Takes every touch while shown.

#include "engine/ui/UILayer.h"

namespace engine {
class Panel;
class Touch;
}  // namespace engine

class YuanshenZhaomuResultLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -130;

  static YuanshenZhaomuResultLayer* create();
  bool init() override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "YuanshenZhaomuResultLayer"; }

  void setData(int soulType) { m_soulType = soulType; }

 private:
  void showHero();
  void finish();

  int m_soulType = 0;
  engine::Panel* m_panel = nullptr;
};
