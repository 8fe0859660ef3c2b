#pragma once
// The catalogue screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class sc_handbook : public SceneBase {
 public:
  static sc_handbook* create();
  sceneState_t GetSceneState() override { return SS_Handbook; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "sc_handbook"; }
};
