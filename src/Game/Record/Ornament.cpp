/*
 * Supplies EquipPiece with the ornament table lookup and the ornament constants.
 */
#include "Game/Record/Ornament.h"

#include "Game/Record/CDataManager.h"

Ornament::Ornament(int id) : EquipPiece(id, 4, &CDataManager::GetOrnament, 'P', 9999) {}
