#pragma once
// The welfare screen. The native side prepares an empty screen (background and the shared top
// labels) and hands it to the shipped scripts: the module "main" and its global function main()
// build the content. A script error leaves the screen as built here; the busy overlay then closes
// after its 5 s time-out.

#include "game/Scene/SceneBase.h"

class SC_FuLi : public SceneBase {
 public:
  static constexpr float kBusyTimeout = 5.0f;
  static constexpr int kTopLabelsZOrder = 2;
  static constexpr int kBackgroundZOrder = -2;

  static SC_FuLi* create();
  sceneState_t GetSceneState() override { return SS_FuLi; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  std::string getDescription() const override { return "SC_FuLi"; }

  // Whether the last entry ran the scripts' main().
  bool scriptRan() const { return m_scriptRan; }

 private:
  bool m_scriptRan = false;
};
