/*
 * Supplies EquipPiece with the horse table lookup and the horse constants.
 */
#include "Game/Record/Horse.h"

#include "Game/Record/CDataManager.h"

Horse::Horse(int id) : EquipPiece(id, 3, &CDataManager::GetHorse, 'N', 7999) {}
