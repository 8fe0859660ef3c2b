/*
 * Passes the horse-specific settings, including the record look-up, to EquipPiece.
 */
#include "core/Record/Horse.h"

#include "core/Record/CDataManager.h"

Horse::Horse(int id) : EquipPiece(id, 3, &CDataManager::GetHorse, 'N', 7999) {}
