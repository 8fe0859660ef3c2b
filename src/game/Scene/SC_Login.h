#pragma once
// The login screen (scene state 9). The whole screen is one RegisterLayer, made when the screen
// enters the stage.

#include "game/Scene/SceneBase.h"

class RegisterLayer;

class SC_Login : public SceneBase {
 public:
  static SC_Login* create();

  sceneState_t GetSceneState() override { return SS_Login; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Login"; }

  RegisterLayer* getRegisterLayer() const { return m_layer; }

 private:
  RegisterLayer* m_layer = nullptr;  // a child of the screen
};
