#pragma once
// An owned horse; its record is in horse.bin.

#include "core/Record/Equipment.h"

class Horse : public EquipPiece {
 public:
  explicit Horse(int id = 0);
};
