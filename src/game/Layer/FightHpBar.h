#pragma once
// The force and life bar of the third-round duel (350 x 50): a life strip and a force strip inside
// a clipping shape, under a frame. The strips slide out of the shape as the values drop; every
// call moves them further.

#include "engine/ui/UILayer.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class FightHpBar : public engine::UILayer {
 public:
  static constexpr float kWidth = 350;
  static constexpr float kHeight = 50;

  static FightHpBar* create();
  bool init() override;
  std::string getDescription() const override { return "FightHpBar"; }

  // Only for 0 <= p <= 1: the force strip slides by (1 - p) of the width in 0.5 s.
  void setForcePercent(float p);
  // Only when both lie in [0, 1]: the force strip slides in 0.3 s, then the life strip in 0.3 s.
  void setForceNHpPercent(float force, float life);
  // The whole bar waits 0.5 s, moves 100 points (right or left) in 0.2 s and back in 0.1 s.
  void playShake(bool right);

  engine::Sprite* getForceStrip() const { return m_force; }
  engine::Sprite* getLifeStrip() const { return m_life; }

 private:
  engine::ClippingNode* m_clip = nullptr;
  engine::Sprite* m_life = nullptr;
  engine::Sprite* m_force = nullptr;
};
