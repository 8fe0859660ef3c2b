#pragma once
// The relations screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_EnChou : public SceneBase {
 public:
  static SC_EnChou* create();
  sceneState_t GetSceneState() override { return SS_EnChou; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_EnChou"; }
};
