#pragma once
// The attribute re-roll screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_Dianhua : public SceneBase {
 public:
  static SC_Dianhua* create();
  sceneState_t GetSceneState() override { return SS_Dianhua; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Dianhua"; }
};
