/*
 * Hands the EquipPiece base the ornament table lookup and fixed constants.
 */
#include "core/Record/Ornament.h"

#include "core/Record/CDataManager.h"

Ornament::Ornament(int id) : EquipPiece(id, 4, &CDataManager::GetOrnament, 'P', 9999) {}
