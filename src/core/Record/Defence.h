#pragma once
// An owned armour piece; its record is in armor.bin.

#include "core/Record/Equipment.h"

class Defence : public EquipPiece {
 public:
  explicit Defence(int id = 0);
};
