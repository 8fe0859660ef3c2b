#pragma once
// The old catalogue screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_TuJian : public SceneBase {
 public:
  static SC_TuJian* create();
  sceneState_t GetSceneState() override { return SS_TuJian; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_TuJian"; }
};
