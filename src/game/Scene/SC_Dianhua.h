#pragma once
// The attribute re-roll screen: a hero's four attributes re-rolled with re-roll charms (consumable
// 6072) in one of four modes. Once or best of ten, each plain or with gold (with gold no attribute
// falls). The server answers with four changes, which the result screen shows against the current
// values; the player keeps or drops them there.

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_cards_update;
}  // namespace game

class Consumable;
class Hero;
class LayerBase;

class SC_Dianhua : public SceneBase {
 public:
  enum DianhuaType { kOnce = 1, kTen = 2, kGoldOnce = 3, kGoldTen = 4 };
  static constexpr int kCharm = 6072;

  // What a mode costs and asks for.
  struct Mode {
    const char* button;
    int charms;        // charms spent; the held count must be at least this
    int gold;          // gold spent (and needed)
    int requestType;   // the request's "type"
    bool useGold;      // the request's "use_gold"
  };
  static const Mode& modeOf(DianhuaType type);

  // Set by the result screen when a change was kept: the hero is drawn again on the next frame.
  static bool m_bUpData;

  static SC_Dianhua* create();
  SC_Dianhua();
  ~SC_Dianhua() override;
  bool init() override;
  sceneState_t GetSceneState() override { return SS_Dianhua; }
  void UpdateScene(float dt) override;
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Dianhua"; }

  void setHero(Hero* hero);
  Hero* getHero() const { return m_hero; }
  void setDianhuaType(DianhuaType type);
  DianhuaType getDianhuaType() const { return m_type; }
  LayerBase* getLayout() const { return m_layout.get(); }

  // The attributes this screen shows: the hero's table values at its level plus the points it
  // has gained from kept re-rolls.
  static int shownLife(Hero* hero);
  static int shownAttack(Hero* hero);
  static int shownDefence(Hero* hero);
  static int shownPower(Hero* hero);

 private:
  void drawHero();
  void drawCharms(bool outlined);
  void onMode(DianhuaType type);
  void onConfirm(engine::Ref*);
  void onExitTouch(engine::Ref*);
  void onRecvUpdate(const game::m_cards_update* payload);

  engine::RefPtr<LayerBase> m_layout;
  Hero* m_hero = nullptr;
  DianhuaType m_type = kOnce;
  DianhuaType m_sent = kOnce;  // the mode of the request under way
  Consumable* m_charms = nullptr;
};
