#pragma once
// The detail card of a hero, skill or equipment piece, on its own layout ("ItemDetail.json").
// This is the card's core: it shows what it is given in view-only mode and closes; the portrait, the
// texts and the upgrade steps come with the card's screen work.

#include "Common/LayerBase.h"

class Hero;
class Equipment;

class ItemDetailLayer : public LayerBase {
 public:
  static constexpr int kTouchPriority = -130;

  ItemDetailLayer();
  ~ItemDetailLayer() override;
  std::string getDescription() const override { return "ItemDetailLayer"; }

  // Index -1: view only.
  void SetHero(const Hero* hero, int index);
  // Slot -1: view only.
  void SetCurrentEquipment(const Equipment* thing, int index, int slot);
  // Binds the touch-up of the close, right and left buttons.
  void UseBtnEvent();

  const Hero* GetHero() const { return m_hero; }
  const Equipment* GetEquipment() const { return m_equipment; }
  int GetIndex() const { return m_index; }
  int GetSlot() const { return m_slot; }

  // When false, closing removes the card from its parent; when true, closing only hides it.
  bool m_keep = true;

  void TouchReleaseClose(engine::Ref* sender);
  void TouchReleaseRight(engine::Ref* sender);
  void TouchReleaseLeft(engine::Ref* sender);

 private:
  void Close();

  const Hero* m_hero = nullptr;
  const Equipment* m_equipment = nullptr;
  int m_index = -1;
  int m_slot = -1;
};
