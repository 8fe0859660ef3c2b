#pragma once
// An owned weapon; its record is in weapon.bin.

#include "core/Record/Equipment.h"

class Weapon : public EquipPiece {
 public:
  explicit Weapon(int id = 0);
};
