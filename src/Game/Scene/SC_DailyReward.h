#pragma once
// The daily reward screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_DailyReward : public SceneBase {
 public:
  static SC_DailyReward* create();
  sceneState_t GetSceneState() override { return SS_DailyReward; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_DailyReward"; }
};
