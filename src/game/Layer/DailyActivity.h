#pragma once
// The dialog of the day's tasks and the milestones, opened from the main city. Each row shows a
// task's name, description, progress and rewards, and a button that claims the reward of a finished
// task or takes the player to where the task is done.

#include <string>

#include <google/protobuf/repeated_field.h>

#include "engine/base/RefPtr.h"
#include "engine/ui/UILayer.h"

namespace game {
class Gift;
class m_daily_tasks_get_award;
class m_daily_tasks_index;
class m_milestones_get_award;
class m_milestones_index;
}  // namespace game

class LayerBase;
namespace engine {
class Button;
class ScrollView;
class Widget;
}  // namespace engine

class DailyActivity : public engine::UILayer {
 public:
  enum Tab { kDayTasks = 1, kMilestones = 2 };
  static constexpr int kTouchPriority = -129;
  static constexpr float kRowHeight = 195.0f;
  static constexpr int kMinRows = 3;

  static DailyActivity* create();
  ~DailyActivity() override;
  bool init() override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch*) override { return true; }
  std::string getDescription() const override { return "DailyActivity"; }

  // The screen a task type leads to (-1 none, -2 the recharge shop), and the level it needs (0 none).
  static int destinationOf(int taskType, int* gateLevel = nullptr);

  void showTab(int tab);
  int getTab() const { return m_tab; }
  engine::ScrollView* getDrag() const { return m_drag; }

  void onGo(engine::Ref* sender);
  void onClaim(engine::Ref* sender);
  void onCloseButton(engine::Ref* sender);

 private:
  // Empties the panel; its inner height fits `count` rows, at least three.
  void resetRows(int count);
  void addRow(int index, int count, int type, int num, int needNum, bool finished, bool milestone);
  void onRecvdaily(const game::m_daily_tasks_index* payload);
  void onRecvTask(const game::m_milestones_index* payload);
  void onRecvDaily_gift(const game::m_daily_tasks_get_award* payload);
  void onRecvTask_gift(const game::m_milestones_get_award* payload);
  void closeSelf(void* payload);
  void styleTabs();
  void showGifts(const google::protobuf::RepeatedPtrField<game::Gift>* gifts);

  int m_tab = 0;
  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_drag = nullptr;
  engine::Button* m_dayTab = nullptr;
  engine::Button* m_milestoneTab = nullptr;
};
