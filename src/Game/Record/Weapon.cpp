/*
 * Supplies EquipPiece with the weapon table lookup and the weapon constants.
 */
#include "Game/Record/Weapon.h"

#include "Game/Record/CDataManager.h"

Weapon::Weapon(int id) : EquipPiece(id, 1, &CDataManager::GetWeapon, 'L', 3999) {}
