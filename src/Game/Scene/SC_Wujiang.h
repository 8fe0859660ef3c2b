#pragma once
// The hero management screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_Wujiang : public SceneBase {
 public:
  static SC_Wujiang* create();
  sceneState_t GetSceneState() override { return SS_Wujiang; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Wujiang"; }
};
