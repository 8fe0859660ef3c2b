#pragma once
// The line-up overview: a frame around two shared overlays, the strip of line-up hero heads and the
// detail panel of one hero. Everything the player does here is done by those overlays; the screen
// lays them out, is the line-up screen's way back and steps the hero panel every frame.

#include "game/Scene/SceneBase.h"

class SC_ZhenRong : public SceneBase {
 public:
  static constexpr int kItemCardTag = 10000;

  static SC_ZhenRong* create();
  sceneState_t GetSceneState() override { return SS_ZhenRong; }
  void UpdateScene(float dt) override;
  void MapTouchKey() override {}
  void Resume() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_ZhenRong"; }
};
