#pragma once
// The campaign chapters and stages screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_ChuangGuan : public SceneBase {
 public:
  static SC_ChuangGuan* create();
  sceneState_t GetSceneState() override { return SS_ChuangGuan; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_ChuangGuan"; }
};
