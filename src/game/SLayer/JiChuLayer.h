#pragma once
// The player details pop-up opened from the info board: name, level, renown, line-up size, gold,
// silver, strength and combat points with the live countdowns to the next point and to full, the
// experience through the level and the VIP badge. Display only; it changes no record.

#include "engine/scene/Layer.h"

class LayerBase;

class JiChuLayer : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -128;
  static constexpr int kLineUpSize = 8;

  static JiChuLayer* create();
  bool init() override;

  // The 1 s refresh of the countdowns and counts.
  void updataTime(float dt);
  void onClose(engine::Ref* sender);

  LayerBase* getLayout() const { return m_layout; }
  std::string getDescription() const override { return "JiChuLayer"; }

 private:
  void setText(const char* name, const std::string& text, const char* font, int size, bool border);

  LayerBase* m_layout = nullptr;
};
