#pragma once
// The arena ranking screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_Rank : public SceneBase {
 public:
  static SC_Rank* create();
  // The one living instance, or a new one when none lives.
  static SC_Rank* getInstance();
  ~SC_Rank() override;

  sceneState_t GetSceneState() override { return SS_PaiWei; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Rank"; }

 private:
  static SC_Rank* s_instance;
};
