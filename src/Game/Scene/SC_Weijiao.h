#pragma once
// The siege event screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_Weijiao : public SceneBase {
 public:
  static SC_Weijiao* create();
  // The one living instance, or a new one when none lives.
  static SC_Weijiao* getInstance();
  ~SC_Weijiao() override;

  sceneState_t GetSceneState() override { return SS_Weijiao; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Weijiao"; }

 private:
  static SC_Weijiao* s_instance;
};
