#pragma once
// The equipment bag screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_Zhuangbei : public SceneBase {
 public:
  static SC_Zhuangbei* create();
  sceneState_t GetSceneState() override { return SS_Zhuangbei; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Zhuangbei"; }
};
