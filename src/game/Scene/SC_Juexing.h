#pragma once
// The awakening screen: an owned hero climbs one stage for souls of its own kind. It shows the hero,
// its stage, its unspent potential, the souls the next stage costs and the souls held; the confirm
// button takes touches only when the stack holds enough souls and the hero can still climb. The
// server confirms; the screen then raises the stage, adds the stage's potential and takes the souls.
//
// The caller creates it, hands it the hero (setHero) and the stack (setGhost) and pushes it.

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_card_ghosts_destroy;
}  // namespace game

class Ghost;
class Hero;
class LayerBase;

class SC_Juexing : public SceneBase {
 public:
  static SC_Juexing* create();
  SC_Juexing();
  ~SC_Juexing() override;
  bool init() override;
  sceneState_t GetSceneState() override { return SS_Juexing; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Juexing"; }

  void setHero(Hero* hero);
  void setGhost(Ghost* ghost);
  void setJuexingBtnState();

  Hero* getHero() const { return m_hero; }
  Ghost* getGhost() const { return m_ghost; }
  LayerBase* getLayout() const { return m_layout.get(); }

 private:
  void drawHero();
  void showSouls(int count);
  void OnTouchOk(engine::Ref*);
  void OnTouchCancel(engine::Ref*);
  void onRecvBreak(const game::m_card_ghosts_destroy* payload);

  engine::RefPtr<LayerBase> m_layout;
  Hero* m_hero = nullptr;
  Ghost* m_ghost = nullptr;
};
