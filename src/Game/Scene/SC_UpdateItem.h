#pragma once
// The slot picker screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_UpdateItem : public SceneBase {
 public:
  static SC_UpdateItem* create();
  sceneState_t GetSceneState() override { return SS_UpdateItem; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_UpdateItem"; }
};
