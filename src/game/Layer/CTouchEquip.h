#pragma once
// The icon button of an equipment piece; tapping it opens the detail card in view-only mode.

#include "game/Layer/CTouchItem.h"

class Equipment;

class CTouchEquip : public CTouchItem {
 public:
  static CTouchEquip* create();
  std::string getDescription() const override { return "CTouchEquip"; }

  // Stores the equipment (not owned); null stops there. Otherwise binds the click, sets the frame by
  // star grade and the picture.
  void setEquip(Equipment* equipment);
  Equipment* getEquipment() const { return m_equipment; }

 protected:
  void fillDetail(ItemDetailLayer* card) override;

 private:
  Equipment* m_equipment = nullptr;
};
