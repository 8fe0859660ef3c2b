#pragma once
// The inheritance screen: one hero (the consumed one) passes its experience to another (the target)
// with the help of a rune. The target stands on the left; the consumed hero is chosen through the
// slot picker, which comes back with a new screen holding both; the screen shows the target's level
// now and the level it will reach, lets the player choose one of two runes, and confirms. The reply
// gives the target's new level and experience; the consumed hero and one rune are gone.

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_cards_destroy;
}  // namespace game

class Hero;
class LayerBase;

class SC_ChuanGong : public SceneBase {
 public:
  static constexpr int kRuneLow = 6068;
  static constexpr int kRuneHigh = 6069;
  static constexpr int kChooserTouchPriority = -150;

  static SC_ChuanGong* create();
  SC_ChuanGong();
  ~SC_ChuanGong() override;
  sceneState_t GetSceneState() override { return SS_ChuanGong; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_ChuanGong"; }

  void setHero(Hero* target) { m_target = target; }
  void setXiaoHero(Hero* consumed) { m_consumed = consumed; }
  // The target becomes the line-up hero at that index.
  void setSlot(int slot);

  Hero* getTarget() const { return m_target; }
  Hero* getConsumed() const { return m_consumed; }
  int getRune() const { return m_rune; }
  // The level the target reaches with the chosen rune (never above three times the player's level).
  int projectedLevel() const;
  LayerBase* getLayout() const { return m_layout.get(); }
  LayerBase* getChooser() const { return m_chooser.get(); }

 private:
  void drawTarget();
  void drawConsumed();
  void drawResult();
  void showChooser(bool shown);
  static int held(int rune);
  void showRune();
  void OnTouchAdd(engine::Ref*);
  void OnTouchRune(engine::Ref*);
  void OnTouchConfirm(engine::Ref*);
  void OnTouchBack(engine::Ref*);
  void OnTouchChooserClose(engine::Ref*);
  void OnTouchPickLow(engine::Ref*) { pick(kRuneLow); }
  void OnTouchPickHigh(engine::Ref*) { pick(kRuneHigh); }
  void pick(int rune);
  void onRecvDestroy(const game::m_cards_destroy* payload);

  Hero* m_target = nullptr;
  Hero* m_consumed = nullptr;
  int m_slot = -1;
  engine::RefPtr<LayerBase> m_layout;
  engine::RefPtr<LayerBase> m_chooser;
  int m_rune = kRuneLow;
  bool m_holdsLow = false;
  bool m_holdsHigh = false;
};
