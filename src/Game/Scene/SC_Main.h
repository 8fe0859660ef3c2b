#pragma once
// The main city screen. This is its core as the scene manager builds it; its content comes with the
// screen itself.

#include "Game/Scene/SceneBase.h"

class SC_Main : public SceneBase {
 public:
  static SC_Main* create();

  // Whether the main city may show its announcements; cleared by the tutorial triggers.
  static bool m_allow_show_notice;
  // Set once the main city has asked for announcements, tutorial data, notices and mail tips.
  static bool has_recv_alert;
  static bool has_set_guide_data;
  static bool has_recv_notify;
  static bool has_Xiaoxi_Tishi;
  // Clears the four flags, so the next visit asks again.
  static void Reset();
  sceneState_t GetSceneState() override { return SS_Main; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  std::string getDescription() const override { return "SC_Main"; }
};
