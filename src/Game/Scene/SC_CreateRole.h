#pragma once
// The role creation screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_CreateRole : public SceneBase {
 public:
  static SC_CreateRole* create();
  // The one living instance, or a new one when none lives.
  static SC_CreateRole* getInstance();
  ~SC_CreateRole() override;

  // Selects the layer shown when the screen enters (2: opening video then naming, 3: skip button then
  // the opening story); nothing when the type is already set.
  void setLayerType(int type) {
    if (m_layerType != type) m_layerType = type;
  }
  int getLayerType() const { return m_layerType; }

  sceneState_t GetSceneState() override { return SS_CreateRole; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_CreateRole"; }

 private:
  int m_layerType = 0;
  static SC_CreateRole* s_instance;
};
