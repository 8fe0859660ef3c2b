#pragma once
// The settings screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_SheZhi : public SceneBase {
 public:
  static SC_SheZhi* create();
  sceneState_t GetSceneState() override { return SS_SheZhi; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_SheZhi"; }
};
