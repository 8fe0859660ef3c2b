#pragma once
// The world chat screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class sc_chat : public SceneBase {
 public:
  static sc_chat* create();
  sceneState_t GetSceneState() override { return SS_Chat; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "sc_chat"; }
};
