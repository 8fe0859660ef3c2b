#pragma once
// The altar screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_KouJue : public SceneBase {
 public:
  static SC_KouJue* create();
  sceneState_t GetSceneState() override { return SS_KouJue; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_KouJue"; }
};
