#pragma once
// An owned ornament; its record is in ornament.bin.

#include "core/Record/Equipment.h"

class Ornament : public EquipPiece {
 public:
  explicit Ornament(int id = 0);
};
