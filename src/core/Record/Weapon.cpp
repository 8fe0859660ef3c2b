/*
 * Binds the shared equipment base to the weapon table's lookup.
 */
#include "core/Record/Weapon.h"

#include "core/Record/CDataManager.h"

Weapon::Weapon(int id) : EquipPiece(id, 1, &CDataManager::GetWeapon, 'L', 3999) {}
