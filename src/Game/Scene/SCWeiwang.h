#pragma once
// The renown screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SCWeiwang : public SceneBase {
 public:
  static SCWeiwang* create();
  sceneState_t GetSceneState() override { return SS_Weiwang; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SCWeiwang"; }
};
