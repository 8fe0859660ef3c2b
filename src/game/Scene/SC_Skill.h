#pragma once
// The single-skill feeding screen, pushed over the item card to raise one skill (a bag skill, or a
// hero's own skill when the card names the hero) by feeding it other bag skills. Its one panel layer
// does the work.

#include "game/Scene/SceneBase.h"

class Hero;
class Skill;
class Skill_updata_Layer;

class SC_Skill : public SceneBase {
 public:
  // Builds the screen for the skill, ready to be pushed.
  static SC_Skill* create(Skill* skill);
  explicit SC_Skill(Skill* skill = nullptr);
  bool init() override;
  sceneState_t GetSceneState() override { return SS_Skill; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onExit() override;
  std::string getDescription() const override { return "SC_Skill"; }

  // The hero whose own skill is raised (set only when the caller has one).
  void setHero(Hero* hero);
  Skill* getSkill() const { return m_skill; }
  Hero* getHero() const { return m_hero; }
  Skill_updata_Layer* getLayer() const { return m_layer; }

 private:
  Skill_updata_Layer* m_layer = nullptr;
  Skill* m_skill = nullptr;
  Hero* m_hero = nullptr;
};
