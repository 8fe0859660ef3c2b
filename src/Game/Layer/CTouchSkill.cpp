/*
 * Shows one skill's star and small picture, and hands the skill to the detail card view-only; a
 * null skill leaves the previous look.
 */
#include "Game/Layer/CTouchSkill.h"

#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Skill.h"

CTouchSkill* CTouchSkill::create() { return engine::createAutoreleased<CTouchSkill>(); }

void CTouchSkill::setSkill(Skill* skill) {
  m_skill = skill;
  if (!skill) return;
  m_back->setName("skill_" + std::to_string(skill->GetID()));
  showThing(skill->GetStar(), skill->GetSImageName(), 0.8f);
}

void CTouchSkill::fillDetail(ItemDetailLayer* card) { card->SetCurrentEquipment(m_skill, -1, -1); }
