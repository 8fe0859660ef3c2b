#pragma once
// The skill fragments screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class sc_experience : public SceneBase {
 public:
  static sc_experience* create();
  // The one living instance, or a new one when none lives.
  static sc_experience* getInstance();
  ~sc_experience() override;

  sceneState_t GetSceneState() override { return SS_Experience; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "sc_experience"; }

 private:
  static sc_experience* s_instance;
};
