#pragma once
// The welfare screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_FuLi : public SceneBase {
 public:
  static SC_FuLi* create();
  sceneState_t GetSceneState() override { return SS_FuLi; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_FuLi"; }
};
