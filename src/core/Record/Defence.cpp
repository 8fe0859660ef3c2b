/*
 * Binds EquipPiece to the armour look-up and its text keys.
 */
#include "core/Record/Defence.h"

#include "core/Record/CDataManager.h"

Defence::Defence(int id) : EquipPiece(id, 2, &CDataManager::GetArmor, 'M', 5999) {}
