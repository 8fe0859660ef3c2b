/*
 * Binds an equipment piece to the shared icon button: setEquip names the button after the piece's
 * ID and leaves the drawing to showThing, and fillDetail later hands the piece to the card.
 */
#include "game/Layer/CTouchEquip.h"

#include "core/Record/Equipment.h"
#include "game/Layer/ItemDetailLayer.h"

CTouchEquip* CTouchEquip::create() { return engine::createAutoreleased<CTouchEquip>(); }

void CTouchEquip::setEquip(Equipment* equipment) {
  m_equipment = equipment;
  if (!equipment) return;
  m_back->setName("equip_" + std::to_string(equipment->GetID()));
  showThing(equipment->GetStar(), equipment->GetSImageName(), 0.8f);
}

void CTouchEquip::fillDetail(ItemDetailLayer* card) { card->SetCurrentEquipment(m_equipment, -1, -1); }
