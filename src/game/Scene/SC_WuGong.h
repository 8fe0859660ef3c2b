#pragma once
// The skill upgrade screen: a list of every owned skill (a row built per frame), and for the skill a
// row's select button picks, an upgrade panel with two chip panels of bag skills to feed it (star 4
// and above on the left, star 3 and below on the right), the projected level, experience and effect
// value, and confirm. A precious food skill passes through a warning, for every confirm until the
// player leaves the panel. The reply gives the new level and experience; the fed skills are gone.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_skills_update;
}  // namespace game

class CTouchSkill;
class LayerBase;
class Skill;
namespace engine {
class Button;
class ImageView;
class LabelWidget;
class LoadingBar;
class ScrollView;
}  // namespace engine

// One list row; its widgets hang on its background picture.
struct S_Skill_Data {
  engine::ImageView* background = nullptr;
  CTouchSkill* icon = nullptr;
  engine::LabelWidget* name = nullptr;
  engine::LabelWidget* caption = nullptr;
  std::vector<engine::ImageView*> stars;
  engine::LabelWidget* wornCaption = nullptr;
  engine::LabelWidget* heroName = nullptr;
  engine::LabelWidget* level = nullptr;
  engine::Button* select = nullptr;
};

// One bag skill offered as food.
struct S_Chip_Data {
  bool selectable = true;
  int star = 0;
  engine::ImageView* background = nullptr;
  engine::ImageView* picture = nullptr;
  engine::ImageView* frame = nullptr;
  engine::LabelWidget* name = nullptr;
  // Clears the selectable flag and dims the picture.
  void Gray();
};

class SC_WuGong : public SceneBase {
 public:
  static SC_WuGong* create();
  SC_WuGong();
  ~SC_WuGong() override;
  bool init() override;
  sceneState_t GetSceneState() override { return SS_WuGong; }
  void UpdateScene(float dt) override;
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_WuGong"; }

  // The name of a list row (from 0 at the top).
  static std::string rowName(int index);

  int getMode() const { return m_mode; }
  int getSelected() const { return m_selected; }
  int getSkillCount() const { return m_count; }
  Skill* getSelectedSkill() const { return m_selectedSkill; }
  float getProjectedExp() const { return m_projectedExp; }
  bool getWarningFlag() const { return m_warning; }
  const std::vector<Skill*>& getFed() const { return m_fed; }
  const std::vector<S_Chip_Data>& getLeftChips() const { return m_left; }
  const std::vector<S_Chip_Data>& getRightChips() const { return m_right; }
  LayerBase* getListLayer() const { return m_listLayer.get(); }
  LayerBase* getUpgradeLayer() const { return m_upgradeLayer.get(); }

 private:
  void ShowList(bool shown);
  void ShowUpgrade(bool shown);
  void ReloadList();
  void BuildRow(unsigned index);
  void DrawPanel();
  void DrawNumbers();
  void Feed(std::vector<S_Chip_Data>& chips, engine::Ref* sender);
  void SendUpgrade();
  void ShowWarning(bool shown);
  void OnTouchSelect(engine::Ref* sender);
  void OnTouchLeftChip(engine::Ref* sender);
  void OnTouchRightChip(engine::Ref* sender);
  void OnTouchSure(engine::Ref*);
  void OnTouchExit(engine::Ref*);
  void OnTouchMsgSure(engine::Ref*);
  void OnTouchMsgExit(engine::Ref*);
  void onRecvSkillUpdate(const game::m_skills_update* payload);

  int m_mode = 0;
  int m_selected = -1;
  int m_count = 0;
  engine::Point m_listHome;
  engine::RefPtr<LayerBase> m_listLayer;
  engine::RefPtr<LayerBase> m_upgradeLayer;
  engine::ScrollView* m_drag = nullptr;
  std::vector<S_Chip_Data> m_left;
  std::vector<S_Chip_Data> m_right;
  std::vector<S_Skill_Data> m_rows;
  engine::LoadingBar* m_bar = nullptr;
  engine::LabelWidget* m_levelLabel = nullptr;
  engine::LabelWidget* m_expLabel = nullptr;
  std::vector<Skill*> m_listed;
  Skill* m_selectedSkill = nullptr;
  engine::ImageView* m_success = nullptr;
  std::vector<Skill*> m_fed;
  float m_projectedExp = 0;
  bool m_warning = false;
  unsigned m_nextRow = 0;
  std::string m_lastUniqueId;
  bool m_built = false;
  bool m_awaitingReply = false;
};
