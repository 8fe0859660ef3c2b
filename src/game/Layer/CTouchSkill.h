#pragma once
// The icon button of a skill; tapping it opens the detail card in view-only mode.

#include "game/Layer/CTouchItem.h"

class Skill;

class CTouchSkill : public CTouchItem {
 public:
  static CTouchSkill* create();
  std::string getDescription() const override { return "CTouchSkill"; }

  // Stores the skill (not owned); null stops there. Otherwise binds the click, sets the frame by
  // star grade and the picture.
  void setSkill(Skill* skill);
  Skill* getSkill() const { return m_skill; }

 protected:
  void fillDetail(ItemDetailLayer* card) override;

 private:
  Skill* m_skill = nullptr;
};
