/*
 * Supplies EquipPiece with the armour table lookup and the armour constants.
 */
#include "Game/Record/Defence.h"

#include "Game/Record/CDataManager.h"

Defence::Defence(int id) : EquipPiece(id, 2, &CDataManager::GetArmor, 'M', 5999) {}
