#pragma once
// The panel of the single-skill feeding screen: the skill being raised, two scrolling panels of bag
// skills offered as food (star 4 and above on the left, star 3 and below on the right), the level,
// experience and effect value the chosen food would reach, and the confirm and leave buttons. A
// precious (star 4 or above) skill among the food asks the player first. The reply gives the
// skill's new level and experience; the fed skills are gone from the bag.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/UILayer.h"

namespace game {
class m_skills_talent;
class m_skills_update;
}  // namespace game

class Hero;
class LayerBase;
class Skill;
class Skill_updata_Layer;
namespace engine {
class ImageView;
class LabelWidget;
class Panel;
class Widget;
}  // namespace engine

// One bag skill offered as food: its picture (which takes the tap), frame and name in a container
// that lies in one of the two drag panels. Its tag is the skill's index in the player's skill list.
class SkillChip {
 public:
  SkillChip(Skill* skill, engine::Widget* panel, Skill_updata_Layer* owner, int tag);

  Skill* GetSkill() const { return m_skill; }
  int GetTag() const { return m_tag; }
  void SetPos(float x, float y);
  // The first call marks the chip chosen and dims its picture.
  void SetSelected();
  bool GetSelected() const { return m_selected; }

 private:
  Skill* m_skill = nullptr;
  int m_tag = 0;
  bool m_selected = false;
  engine::Panel* m_container = nullptr;
  engine::ImageView* m_picture = nullptr;
  engine::ImageView* m_frame = nullptr;
  engine::LabelWidget* m_name = nullptr;
};

class Skill_updata_Layer : public engine::UILayer {
 public:
  static Skill_updata_Layer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "Skill_updata_Layer"; }

  virtual void UpdateScene(float) {}
  virtual void MapTouchKey() {}

  // Keeps the skill and takes its experience as the projected experience.
  void SetUpdataSkill(Skill* skill);
  void setHero(Hero* hero) { m_hero = hero; }

  float GetProjectedExp() const { return m_projectedExp; }
  const std::vector<Skill*>& GetFed() const { return m_fed; }
  const std::vector<SkillChip>& GetLeftChips() const { return m_left; }
  const std::vector<SkillChip>& GetRightChips() const { return m_right; }
  LayerBase* GetPanel() const { return m_panel.get(); }

  void OnTouchLeftChip(engine::Ref* sender);
  void OnTouchRightChip(engine::Ref* sender);

 private:
  void BuildChips();
  void DrawNumbers();
  void Feed(std::vector<SkillChip>& chips, engine::Ref* sender);
  void Send();
  void ShowWarning(bool shown);
  void OnTouchOk(engine::Ref*);
  void OnTouchExit(engine::Ref*);
  void OnTouchWarningSure(engine::Ref*);
  void OnTouchWarningExit(engine::Ref*);
  void onRecvSkillUpdate(const game::m_skills_update* payload);
  void onRecvTalentUpdate(const game::m_skills_talent* payload);
  void applyReply(bool replied, int level, float exp);

  std::vector<Skill*> m_fed;
  std::vector<SkillChip> m_left;
  std::vector<SkillChip> m_right;
  engine::RefPtr<LayerBase> m_panel;
  Skill* m_skill = nullptr;
  Hero* m_hero = nullptr;
  engine::ImageView* m_success = nullptr;
  float m_projectedExp = 0;
  // Set while this panel's request is out: only its own reply is applied.
  bool m_awaitingReply = false;
  bool m_talentRequest = false;
};
