#pragma once
// The bag screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_BaoGuo : public SceneBase {
 public:
  static SC_BaoGuo* create();
  sceneState_t GetSceneState() override { return SS_BaoGuo; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_BaoGuo"; }
};
