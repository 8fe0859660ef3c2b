/*
 * Binds a skill to the shared icon button: setSkill names the button after the skill's ID, and
 * fillDetail passes the skill through the same card call as equipment.
 */
#include "game/Layer/CTouchSkill.h"

#include "core/Record/Skill.h"
#include "game/Layer/ItemDetailLayer.h"

CTouchSkill* CTouchSkill::create() { return engine::createAutoreleased<CTouchSkill>(); }

void CTouchSkill::setSkill(Skill* skill) {
  m_skill = skill;
  if (!skill) return;
  m_back->setName("skill_" + std::to_string(skill->GetID()));
  showThing(skill->GetStar(), skill->GetSImageName(), 0.8f);
}

void CTouchSkill::fillDetail(ItemDetailLayer* card) { card->SetCurrentEquipment(m_skill, -1, -1); }
