#pragma once
// The skill upgrade screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_WuGong : public SceneBase {
 public:
  static SC_WuGong* create();
  sceneState_t GetSceneState() override { return SS_WuGong; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_WuGong"; }
};
