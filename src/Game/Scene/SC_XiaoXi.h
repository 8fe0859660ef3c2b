#pragma once
// The mail screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_XiaoXi : public SceneBase {
 public:
  static SC_XiaoXi* create();
  sceneState_t GetSceneState() override { return SS_XiaoXi; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_XiaoXi"; }
};
