#pragma once
// The role creation screen (scene state 28) where a new player watches the opening video, names the
// role, follows the opening story and picks the first hero. The screen draws nothing itself: it shows
// one child layer at a time, chosen by its layer type. One instance lives at a time and is kept
// between visits; it carries none of the shared overlays.

#include "game/Layer/StoryLayer.h"
#include "game/Scene/SceneBase.h"

namespace engine {
class Button;
class Node;
class Ref;
class UILayer;
}  // namespace engine

class SC_CreateRole : public SceneBase, public RoleCreation {
 public:
  static constexpr int kSkipTouchPriority = -231;
  static constexpr int kSkipZOrder = 100;
  static constexpr float kParkedY = 2000;

  static SC_CreateRole* create();
  // The one living instance, or a new one when none lives.
  static SC_CreateRole* getInstance();
  static SC_CreateRole* peekInstance() { return s_instance; }

  SC_CreateRole();
  ~SC_CreateRole() override;

  // Shows the child layer of that type; nothing when the type is already set.
  void setLayerType(int type) override;
  int getLayerType() const { return m_layerType; }

  // Key 204: the opening video ended; the naming layer comes into view.
  void onVideoPlayFinished(void* payload);
  void onBtnSkip(engine::Ref* sender);

  void setChosenGeneral(int heroId) override { m_chosenGeneral = heroId; }
  int getChosenGeneral() const override { return m_chosenGeneral; }
  engine::Node* getCurrentLayer() const { return m_current; }
  engine::Button* getSkipButton() const { return m_skip; }

  sceneState_t GetSceneState() override { return SS_CreateRole; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_CreateRole"; }

 private:
  void createSkipButton();

  engine::Node* m_current = nullptr;
  int m_chosenGeneral = 0;
  int m_layerType = kLayerNone;
  engine::Button* m_skip = nullptr;
  static SC_CreateRole* s_instance;
};
