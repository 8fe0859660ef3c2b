#pragma once
// The re-roll result: a hero's four attributes now (left) and with the offered changes (right), each
// change beside them. Keep asks the server to apply the changes and, on its answer, applies them to
// the hero; drop leaves the hero as it is. Either way the screen goes back to the re-roll screen.

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_cards_apply_change;
}  // namespace game

class Hero;
class LayerBase;

class SC_DianhuaResult : public SceneBase {
 public:
  static SC_DianhuaResult* create();
  SC_DianhuaResult();
  ~SC_DianhuaResult() override;
  bool init() override;
  sceneState_t GetSceneState() override { return SS_DianhuaResult; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_DianhuaResult"; }

  void setAttrValue(int life, int attack, int defence, int power);
  void setHero(Hero* hero);
  Hero* getHero() const { return m_hero; }
  LayerBase* getLayout() const { return m_layout.get(); }

 private:
  void onKeep(engine::Ref*);
  void onDrop(engine::Ref*);
  void onRecvApply(const game::m_cards_apply_change* payload);

  engine::RefPtr<LayerBase> m_layout;
  Hero* m_hero = nullptr;
  int m_life = 0, m_attack = 0, m_defence = 0, m_power = 0;
};
