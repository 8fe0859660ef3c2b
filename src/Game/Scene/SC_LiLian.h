#pragma once
// The trials screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_LiLian : public SceneBase {
 public:
  static SC_LiLian* create();
  sceneState_t GetSceneState() override { return SS_LiLian; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_LiLian"; }
};
