#pragma once
// The campaign screen: a strip with one button per chapter and, below it, the chosen chapter's stage
// map (LevelsLayer). A stage opens the stage dialog, which sends the fight or sweep; this screen then
// handles the stage replies: it keeps the local stage progress, stores the battle report, adds the
// result panel, pushes the battle, queues the follow-up pop-ups (chapter-end story, renown, stage
// gifts) and runs the sweep cool-down clock.

#include <vector>

#include "core/Net/DataContainer.h"
#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_strengths_need;
class m_tasks_create;
class m_tasks_drink;
class m_tasks_index;
class m_tasks_nowait;
}  // namespace game

class LayerBase;
class LevelsLayer;
namespace engine {
class LabelWidget;
class ScrollView;
}  // namespace engine

class SC_ChuangGuan : public SceneBase {
 public:
  static constexpr int kPanelTouchPriority = -132;
  static constexpr int kChapterTagBase = 42;
  static constexpr int kResultZOrder = 20;
  static constexpr int kGiftZOrder = 19;
  static constexpr int kBuyZOrder = 5;
  static constexpr int kStoryZOrder = 99;
  static constexpr int kLastStoryStep = 12101;

  static SC_ChuangGuan* create();
  SC_ChuangGuan();
  bool init() override;
  sceneState_t GetSceneState() override { return SS_ChuangGuan; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_ChuangGuan"; }

  void initHero(int chapterIndex);
  void addLevel();
  void addMaixLevel();
  bool isHaveDirnk(int chapterIndex) const;
  int getDriankNum(int chapterIndex) const;
  void changeDrinkData(int stage, bool upgraded);

  int getShownChapter() const { return m_shown; }
  int getHighestChapter() const { return m_highest; }
  int getCoolDown() const { return m_coolDown; }
  int getPendingStory() const { return m_storyPending ? m_storyStep : 0; }
  LevelsLayer* getLevels() const { return m_levels; }
  LayerBase* getPanel() const { return m_panel.get(); }
  engine::LabelWidget* getChapterLabel(int i) const;
  static std::string chapterButtonName(int chapterIndex);

 private:
  void onChapter(engine::Ref* sender);
  void onRecvTaskTasks(const game::m_tasks_index* payload);
  void onRecvTask(const game::m_tasks_create* payload);
  void onRecvDrinkScuss(const game::m_tasks_drink* payload);
  void onRecvClear(const game::m_tasks_nowait* payload);
  void addFightGift(void* payload);
  void onRecvNeedGold(const game::m_strengths_need* payload);
  void onShowGuanStory(void* payload);
  void onCoolDownTick(float dt);
  void refreshBoards();
  int lastStageOf(int chapterIndex) const;

  engine::RefPtr<LayerBase> m_panel;
  engine::ScrollView* m_strip = nullptr;
  // The stage of this screen's last fight or reset reply: 0 on a first entry, set on a return from
  // the battle (which neither asks for the stages again nor offers the tutorial's steps again).
  int m_lastFought = 0;
  int m_shown = -1;
  int m_highest = 0;
  std::vector<task> m_tasks;
  bool m_sweep = false;
  bool m_storyPending = false;
  int m_storyStep = 0;
  int m_coolDown = 0;
  std::vector<engine::LabelWidget*> m_labels;
  LevelsLayer* m_levels = nullptr;
};
