#pragma once
// The line-up overview screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_ZhenRong : public SceneBase {
 public:
  static SC_ZhenRong* create();
  sceneState_t GetSceneState() override { return SS_ZhenRong; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_ZhenRong"; }
};
