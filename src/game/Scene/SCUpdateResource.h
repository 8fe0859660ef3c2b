#pragma once
// The first screen (scene state 35): brings the shipped resources up to date before the login
// screen. On entering the stage it loads the string table and starts the configuration update of
// the ResourceManager; it shows the download's progress, and after an update (or when there is no
// new version) it puts the updated folder first in the search paths and switches to the login
// screen. As it leaves it reads the string table again and creates the static tables.
//
// It is not a SceneBase: it handles none of the shared keys.

#include <string>

#include "core/Common/ResourceManager.h"
#include "engine/scene/Scene.h"

namespace engine {
class UILayer;
class LoadingBar;
class Label;
class Sprite;
}  // namespace engine

class SCUpdateResource : public engine::Scene, public ResourceManagerDelegate {
 public:
  static constexpr int kSceneState = 35;
  static constexpr int kLoginState = 9;
  static constexpr int kMinPercent = 3;
  static constexpr float kBarWidth = 550;
  static constexpr const char* kPackagePath = "res_1.0.2.zip";
  static constexpr const char* kVersionFilePath = "ver_1.0.2";

  static SCUpdateResource* create();
  ~SCUpdateResource() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SCUpdateResource"; }

  int GetSceneState() const { return kSceneState; }
  void UpdateScene() {}
  void MapTouchKey() {}

  // ResourceManagerDelegate
  void onError(int code) override;
  void onProgress(int percent, int received, int expected) override;
  void onSuccess() override;

  // The content host of the update: a build setting (ZYN_CONTENT_HOST), the environment variable of
  // the same name when set, or the address given here (empty: back to those). No trailing "/".
  static std::string contentHost();
  static void setContentHost(const std::string& url);

  ResourceManager* getResourceManager() const { return m_manager; }
  const std::string& getStoragePath() const { return m_storagePath; }
  engine::LoadingBar* getLoadingBar() const { return m_bar; }
  engine::Label* getTitleLabel() const { return m_title; }
  engine::Label* getProgressLabel() const { return m_progress; }
  engine::Sprite* getRunner() const { return m_runner; }

 private:
  void startUpdate();
  // Puts the updated folders first in the search paths and switches to the login screen shortly.
  void enterGame();
  void setTitle(const char* key);

  engine::UILayer* m_layer = nullptr;
  engine::LoadingBar* m_bar = nullptr;
  engine::Label* m_title = nullptr;
  engine::Label* m_progress = nullptr;
  engine::Sprite* m_runner = nullptr;
  ResourceManager* m_manager = nullptr;
  std::string m_storagePath;
};
