#pragma once
// The siege: a daily run of consecutive fights. The player starts a run (three a day), may first take
// an attribute bonus sized by the stars of the previous run, then fights round after round against
// one of three opponents (the harder, the more stars a win is worth), spends stars on a bonus every
// third round, claims a stage reward every fifth, and the first loss ends the run. The server keeps
// the run; this screen mirrors it in a small state record and shows one step layer at a time. One
// screen lives at a time.

#include <string>

#include "engine/base/RefPtr.h"
#include "game/Layer/WJStepLayers.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_sieges_index;
}  // namespace game

namespace engine {
class Layer;
}

class SC_Weijiao : public SceneBase, public SiegeRun {
 public:
  static constexpr int kHeroListLift = 768;

  static SC_Weijiao* create();
  // The one living instance, or a new one when none lives.
  static SC_Weijiao* getInstance();
  // The living instance or null.
  static SC_Weijiao* peekInstance() { return s_instance; }
  SC_Weijiao();
  ~SC_Weijiao() override;
  bool init() override;

  sceneState_t GetSceneState() override { return SS_Weijiao; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Weijiao"; }

  virtual int getRemainSiege() const override { return m_remainSiege; }
  virtual void setRemainSiege(int v) { m_remainSiege = v; }
  virtual int getSiegeRound() const override { return m_siegeRound; }
  virtual void setSiegeRound(int v) { m_siegeRound = v; }
  virtual int getSiegeStar() const override { return m_siegeStar; }
  virtual void setSiegeStar(int v) { m_siegeStar = v; }
  virtual int getUseStar() const override { return m_useStar; }
  virtual void setUseStar(int v) override { m_useStar = v; }
  virtual int getSiegeLastStar() const override { return m_siegeLastStar; }
  virtual void setSiegeLastStar(int v) { m_siegeLastStar = v; }
  virtual int getStarNum() const override { return m_starNum; }
  virtual void setStarNum(int v) override { m_starNum = v; }
  virtual int getRank() const override { return m_rank; }
  virtual void setRank(int v) { m_rank = v; }
  virtual int getStep() const { return m_step; }
  virtual void setStep(int v) { m_step = v; }
  virtual int getRound() const override { return m_round; }
  virtual void setRound(int v) override { m_round = v; }
  virtual int getGouyu() const override { return m_gouyu; }
  virtual void setGouyu(int v) override { m_gouyu = v; }
  virtual int getAddHP() const override { return m_addHP; }
  virtual void setAddHP(int v) { m_addHP = v; }
  virtual int getAddAttack() const override { return m_addAttack; }
  virtual void setAddAttack(int v) { m_addAttack = v; }
  virtual int getAddDef() const override { return m_addDef; }
  virtual void setAddDef(int v) { m_addDef = v; }
  virtual int getAddForce() const override { return m_addForce; }
  virtual void setAddForce(int v) { m_addForce = v; }
  virtual bool getNeedRequest() const { return m_needRequest; }
  virtual void setNeedRequest(bool v) override { m_needRequest = v; }

  // Shows the step layer of a type in place of the one shown (any unknown type shows the main layer).
  void setLayerType(LayerType type) override;
  LayerType getLayerType() const { return m_layerType; }
  engine::Layer* getStepLayer() const { return m_stepLayer.get(); }
  // The layer a run reply's step asks for, or 0 when it names none (a step above 4).
  static int layerOfStep(int remainSiege, int step, int lastStar);
  // The four bonuses in one go, as the bonus replies carry them.
  void setBonuses(int hp, int attack, int def, int force) override;
  // The run is over: today's runs drop by one, the run's values go back to 0 and the main layer shows.
  void endRun() override;

  void onRecvSiege(const game::m_sieges_index* payload);

 private:
  static SC_Weijiao* s_instance;

  engine::RefPtr<engine::Layer> m_stepLayer;
  LayerType m_layerType = kMain;
  bool m_hasLayer = false;
  int m_remainSiege = 0;
  int m_siegeRound = 0;
  int m_siegeStar = 0;
  int m_useStar = 0;
  int m_siegeLastStar = 0;
  int m_starNum = 0;
  int m_rank = 0;
  int m_step = 0;
  int m_round = 0;
  int m_gouyu = 0;
  int m_addHP = 0;
  int m_addAttack = 0;
  int m_addDef = 0;
  int m_addForce = 0;
  bool m_needRequest = true;
};
