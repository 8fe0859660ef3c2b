#pragma once
// A director with a plain first screen, fresh folders and a fresh scene manager; every singleton the
// screens touch is dropped again afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Common/DBUtil.h"
#include "core/Common/GameReset.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/PlayerRecord.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureManifest.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/SceneBase.h"
#include "game/Scene/SceneMgr.h"
#include "tests/support/TempFolders.h"

namespace scene_test {

// A screen with a chosen state that counts the calls the base makes on it.
class TestScreen : public SceneBase {
 public:
  static TestScreen* create(sceneState_t state, bool shareLayers = true) {
    TestScreen* s = engine::createAutoreleased<TestScreen>();
    s->state_ = state;
    s->m_bShareLayers = shareLayers;
    return s;
  }
  sceneState_t GetSceneState() override { return state_; }
  void UpdateScene(float) override { ++updates; }
  void MapTouchKey() override { ++mapped; }
  void Resume() override { ++resumed; }
  std::string getDescription() const override { return "TestScreen"; }

  int updates = 0, mapped = 0, resumed = 0;

 private:
  sceneState_t state_ = 100;
};

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr sceneState_t kRootState = 100;

  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    engine::PictureManifest::instance().add("DL26.png", engine::Size(640, 200));
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    if (src)
      folders.writeResource("res/CH_MessageBox.json.ljs",
                            tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/MessageBox.json"));
    root = TestScreen::create(kRootState);
    mgr = SceneMgr::GetSingletonPtr();
    mgr->changeSceneToscene(kRootState, root, false);
    harness.runFrames(1);
  }
  void TearDown() override {
    GameReset::resetAll();
    engine::SettingsStore::discardUnflushed();
  }

  // Steps past the delayed replacement of a switch.
  void settle() { harness.runFrames(3); }

  tests::TempFolders folders;
  engine::testing::Harness harness;
  engine::testing::WidgetDriver driver{harness};
  SceneMgr* mgr = nullptr;
  TestScreen* root = nullptr;
};

}  // namespace scene_test
