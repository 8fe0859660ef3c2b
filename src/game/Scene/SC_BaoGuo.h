#pragma once
// The bag (scene state 19): the player's consumable stacks with their use buttons. What a use does
// depends on the item (request_use_item): boxes and packs ask the server and show what came out,
// strength, combat-point and money items are spent on the server and credited here, some items lead
// to the screen where they are spent and the rename card opens its dialog. The bag shares the mail
// screen's layout with the mail tabs hidden.

#include <string>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_gifts_create;
class m_props_destroy;
class m_treasures_create;
}  // namespace game

class LayerBase;
namespace engine {
class Ref;
class ScrollView;
}  // namespace engine

// The one entry for using an item; false only when the rename card cannot be offered.
bool request_use_item(int item, bool use_vip);

class SC_BaoGuo : public SceneBase {
 public:
  static constexpr float kBusySeconds = 5.0f;
  static constexpr float kRowHeight = 128;

  static SC_BaoGuo* create();
  SC_BaoGuo();
  bool init() override { return true; }
  sceneState_t GetSceneState() override { return SS_BaoGuo; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_BaoGuo"; }

  void OnTouchOpen(engine::Ref* sender);
  void onTouchLianOpen(engine::Ref* sender);
  void OnTouchView(engine::Ref* sender);

  // Rebuilds the list of stacks.
  void InitItem();
  void setPendingItem(int id) { m_pendingItem = id; }
  int getPendingItem() const { return m_pendingItem; }
  engine::ScrollView* getList() const { return m_list; }

 private:
  void InitFrame();
  void onRecvConsumableUse(const game::m_props_destroy* payload);
  void onRecvOpened(const game::m_treasures_create* payload);
  void onRecvGiftOpened(const game::m_gifts_create* payload);
  void onRecvList();

  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_list = nullptr;
  int m_pendingItem = -1;
  bool m_firstBuild = true;
  bool m_frameDone = false;
};
