#pragma once
// The line-up screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_LineUp : public SceneBase {
 public:
  static SC_LineUp* create();
  sceneState_t GetSceneState() override { return SS_LineUp; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_LineUp"; }
};
