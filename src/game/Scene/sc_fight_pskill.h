#pragma once
// The fragment robbery: three players holding a fragment the player lacks (name, level, the fragment,
// up to three heroes each). The player asks for three others, or fights one of them for a combat
// point; the skill-fragment screen underneath shows the outcome and the battle is played back.
// Pushed over the skill-fragment screen; it pops itself when a fight starts or the player goes back.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_combats_need;
class m_fragments_create;
class m_fragments_list;
}  // namespace game

class LayerBase;
class fight_pskill_data;

class sc_fight_pskill : public SceneBase {
 public:
  static constexpr int kOpponents = 3;
  static constexpr int kBuyCombatZOrder = 10;

  explicit sc_fight_pskill(const fight_pskill_data* data);

  sceneState_t GetSceneState() override { return SS_FightPSkill; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "sc_fight_pskill"; }

  void set_need_vec(const std::vector<int>& needed) { m_needed = needed; }
  void update_with_data(const fight_pskill_data* data);

  void on_touch_back(engine::Ref* sender);
  void on_touch_fight_0(engine::Ref* sender);
  void on_touch_fight_1(engine::Ref* sender);
  void on_touch_fight_2(engine::Ref* sender);
  void on_touch_fight_new(engine::Ref* sender);

  int getChosenIndex() const { return m_chosen; }
  const std::vector<int>& getNeeded() const { return m_needed; }
  LayerBase* getLayout() const { return m_layout.get(); }

 private:
  void fight(int index);
  void subscribe();
  void on_recv_get_pskill_figher_list(const game::m_fragments_list* payload);
  void on_recv_to_fight(const game::m_fragments_create* payload);
  void onRecvNeedGold(const game::m_combats_need* payload);

  engine::RefPtr<LayerBase> m_layout;
  int m_chosen = -1;
  std::vector<int> m_needed;
  std::string m_ids[kOpponents];
  int m_fragments[kOpponents] = {0, 0, 0};
  bool m_mapped = false;
};
