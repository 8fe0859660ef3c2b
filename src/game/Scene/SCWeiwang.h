#pragma once
// The renown screen (scene state 27): the player's six main renown tracks with their levels, the
// total renown, the line-up heroes, a detail pop-up per track and the pop-up of every track. Works on
// its own copy of the first renown list received during the visit.

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/Layer/WeiwangInfoLayer.h"
#include "game/Scene/SceneBase.h"

class LayerBase;
namespace game {
class Renown;
class m_renowns_index;
}  // namespace game
namespace engine {
class AtlasLabel;
class Ref;
}  // namespace engine

class SCWeiwang : public SceneBase {
 public:
  static constexpr int kInfoPriority = -137;

  static SCWeiwang* create();
  SCWeiwang();
  bool init() override;
  sceneState_t GetSceneState() override { return SS_Weiwang; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SCWeiwang"; }

  // The first record of that type in the held reply, or null.
  const game::Renown* getRenownByType(int type) const;
  const game::m_renowns_index* getReply() const { return m_reply.get(); }

  void onBtnAllClick(engine::Ref* sender);
  void onBtnWeiwang1Click(engine::Ref* sender);
  void onBtnWeiwang2Click(engine::Ref* sender);
  void onBtnWeiwang3Click(engine::Ref* sender);
  void onBtnWeiwang4Click(engine::Ref* sender);
  void onBtnWeiwang5Click(engine::Ref* sender);
  void onBtnWeiwang6Click(engine::Ref* sender);

 private:
  void onRecvRenown(const game::m_renowns_index* payload);

  engine::RefPtr<LayerBase> m_layout;
  renown::Board m_board;
  engine::AtlasLabel* m_total = nullptr;
  std::unique_ptr<game::m_renowns_index> m_reply;
};
