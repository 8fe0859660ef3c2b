#pragma once
// The scene manager singleton: the only place where scene-state numbers become screens. It builds the
// screen of a state, covers the running screen with a black loading cover and replaces it a moment
// later, or pushes and pops screens on its stack of covered screens. Before a screen is covered or
// replaced it takes the shared overlay layers off it, so the next screen can borrow them.

#include <vector>

#include "engine/base/Ref.h"
#include "game/Scene/SceneBase.h"
#include "engine/base/RefPtr.h"

class Ghost;
class Hero;
class Skill;
namespace game {
class Battle;
class BattleReport;
}  // namespace game

class SceneMgr : public engine::Ref {
 public:
  static SceneMgr* GetSingletonPtr();
  static SceneMgr* peekInstance() { return s_instance; }
  // Deletes the singleton through its virtual destructor and clears the pointer.
  static void destroyInstance();

  // Switches to the screen of a state: replaced under the loading cover, or pushed when push is set.
  // Nothing happens when the state is the recorded one or has no screen of its own.
  void changeSceneTo(sceneState_t state, bool push);
  // Switches at once to a screen the caller built (no cover, no delay, no comparison with the state).
  void changeSceneToscene(sceneState_t state, SceneBase* scene, bool push);
  // Replaces the current screen by one the caller built, at once, without the cover and without
  // touching the stack of covered screens; keeps the recorded state and current screen true. Screens
  // that swap themselves for another screen go through here.
  void ReplaceTop(SceneBase* scene);
  // Covers the current screen with a screen the caller built.
  void PushState(SceneBase* scene);
  // Uncovers the top covered screen; resume calls its Resume().
  void PopState(bool resume);
  // Uncovers until no covered screen is left.
  void PopToRoot();
  // Back to the login screen for a logout: switches to it like changeSceneTo(9, false) (dropping
  // every covered screen of the old session) and deletes the player record once the old screen has
  // left the stage, so nothing on it can reach the deleted record.
  void backToLogin();
  // The current screen's own state, or -1 when there is none.
  sceneState_t GetCurrentSceneState();

  // Builds the screen of a state (autoreleased), or null for a state the manager does not build.
  static SceneBase* createScene(sceneState_t state);

  // The builders of the states whose screen starts from arguments (autoreleased; null when the
  // screen cannot be built). A dialog opens such a screen through one of them and PushState (or
  // changeSceneToscene), never by naming the screen's class.
  // SS_Fight: a battle report played with the skip button, at its rank (-1: none); a null report
  // plays an empty one.
  static SceneBase* createFight(const game::BattleReport* report, int rank);
  // SS_Fight: a battle at its own rank, with the fight screen's switches.
  static SceneBase* createFight(const game::Battle* battle, bool freezeSkipClock, bool skipPossible, bool storyName);
  // SS_Skill: a skill's upgrade screen, for the hero that carries it (may be null).
  static SceneBase* createSkill(Skill* skill, Hero* hero);
  // SS_UpdateItem: the picker of a line-up slot. Kinds: 0-3 a skill slot, 4 weapon, 5 armour, 6 horse,
  // 7 ornament, kHeroSlot the hero itself.
  static constexpr int kHeroSlot = 8;
  static SceneBase* createSlotPicker(int lineUpIndex, int slotKind);
  // SS_ChuanGong: the inheritance screen for a hero, or for the hero of a line-up slot.
  static SceneBase* createInheritance(Hero* target);
  static SceneBase* createInheritanceOfSlot(int lineUpIndex);
  // SS_Dianhua: the refining screen of a hero.
  static SceneBase* createDianhua(Hero* hero);
  // SS_Juexing: the awakening screen of a hero with the soul stack it spends.
  static SceneBase* createJuexing(Hero* hero, Ghost* ghost);
  // SS_ShiJing: the market open on a tab.
  static SceneBase* createMarket(int tab);

  // The delayed replacement scheduled by changeSceneTo. A push, pop or other switch requested while
  // it is pending carries it out first.
  void onReplaceScene(float dt);

  // The recorded state of the current screen; -1 before the first switch.
  int getState() const { return m_state; }
  SceneBase* getCurrentScene() const { return m_current; }
  const std::vector<SceneBase*>& getStack() const { return m_stack; }
  bool isReplacePending() const { return m_pending != nullptr; }

  ~SceneMgr() override;

 protected:
  SceneMgr();

 private:
  // The black cover with the running figure and "Loading ..." on the running scene.
  void addLoadingCover();
  void detachShareLayers(SceneBase* scene);
  // Pops the director back to the root screen and empties the stack of covered screens.
  void dropCoveredScreens();
  // Carries out a delayed replacement still pending, now (before any other change of the stack).
  void settlePending();

  sceneState_t m_state = -1;
  SceneBase* m_current = nullptr;
  engine::RefPtr<SceneBase> m_pending;  // the screen whose delayed replacement is due
  std::vector<SceneBase*> m_stack;
  bool m_dropRecordAfterSwitch = false;
  static SceneMgr* s_instance;
};
