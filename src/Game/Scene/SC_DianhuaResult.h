#pragma once
// The re-roll result screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_DianhuaResult : public SceneBase {
 public:
  static SC_DianhuaResult* create();
  sceneState_t GetSceneState() override { return SS_DianhuaResult; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_DianhuaResult"; }
};
