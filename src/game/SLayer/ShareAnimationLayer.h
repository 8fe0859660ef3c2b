#pragma once
// The level orb on the player info board: the player's level in picture digits over a water
// animation whose surface height shows the progress to the next level, with rising bubbles. It
// refreshes on key 178 (experience changed).

#include "engine/scene/Layer.h"

namespace engine {
class Armature;
class ParticleSystem;
class Sprite;
}

class ShareAnimationLayer : public engine::Layer {
 public:
  static constexpr float kDesignWidth = 640.0f;
  static constexpr float kDesignHeight = 960.0f;

  static ShareAnimationLayer* create();
  bool init() override;

  // Key 178: re-reads experience and level.
  void onRecvChange(void* payload);
  void setWaterPosition();
  void addLevel();
  // Redoes the level digits only.
  void ChangeLevel();

  // The progress of `exp` through `level`, in whole percent as a fraction, clamped to [0, 1].
  static float progress(int level, int exp);
  // The level digit pictures (index = digit).
  static const char* levelDigit(int digit);

  float getProgress() const { return m_progress; }
  engine::Sprite* getTensDigit() const { return m_tens; }
  engine::Sprite* getUnitsDigit() const { return m_units; }
  engine::Armature* getWater() const { return m_water; }
  engine::Node* getWaterHolder() const { return m_holder; }
  engine::ParticleSystem* getBubbles() const { return m_bubbles; }
  std::string getDescription() const override { return "ShareAnimationLayer"; }

  ~ShareAnimationLayer() override;

 private:
  void addWaterAction();
  void playIdle(float dt);
  void placeDigits();

  float m_top = kDesignHeight;  // the design height less the top bar
  float m_orbWidth = 0, m_orbHeight = 0;
  engine::Armature* m_vip = nullptr;
  engine::Armature* m_ball = nullptr;
  engine::Armature* m_water = nullptr;
  engine::Node* m_holder = nullptr;
  engine::ParticleSystem* m_bubbles = nullptr;
  engine::Sprite* m_tens = nullptr;
  engine::Sprite* m_units = nullptr;
  bool m_framesAdded = false;
  float m_progress = 0;
};
