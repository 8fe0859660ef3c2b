/*
 * Looks up the skill's table row by its identifier on each call and reads single fields from it,
 * falling back to 0 or false when there is no row.
 */
#include "core/Record/Skill.h"

#include "core/Record/CDataManager.h"

Skill::Skill(int id) {
  // Set first, because the record is found by this identifier.
  assignId(id);
  CalcBaseValue();
}

const cSkillItem* Skill::record() const {
  const CDataManager* data = CDataManager::Instance();
  return data ? data->GetSkill(GetID()) : nullptr;
}

int Skill::GetStar() {
  const cSkillItem* r = record();
  return r ? r->star : 0;
}

bool Skill::GetRecordValues(float& base, float& growth) const {
  const cSkillItem* r = record();
  if (!r) return false;
  base = r->baseValue;
  growth = r->growth;
  return true;
}

int Skill::GetBaseExp() const {
  const cSkillItem* r = record();
  return r ? r->baseExp : 0;
}

int Skill::GetEffectType() const {
  const cSkillItem* r = record();
  return r ? r->effectType : 0;
}
