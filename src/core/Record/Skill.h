#pragma once
// An owned skill; its record is in skill.bin. Its experience decides its level on the upgrade screens.

#include "core/Record/Equipment.h"

class cSkillItem;

class Skill : public Equipment {
 public:
  explicit Skill(int id = 0);

  int GetType() override { return 0; }
  void SetID(int id) override { assignId(id); }
  std::string GetName() override { return textOfKey('K', 2 * GetID() - 1999); }
  std::string GetDes() override { return textOfKey('K', 2 * GetID() - 1998); }
  int GetStar() override;
  bool GetRecordValues(float& base, float& growth) const override;

  // The record's base experience (0 when the record is missing).
  int GetBaseExp() const;
  // The record's effect type (0 when the record is missing).
  int GetEffectType() const;
  // The static record, or null.
  const cSkillItem* record() const;
};
