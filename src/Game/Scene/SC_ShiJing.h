#pragma once
// The market screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_ShiJing : public SceneBase {
 public:
  static SC_ShiJing* create();
  sceneState_t GetSceneState() override { return SS_ShiJing; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_ShiJing"; }
};
