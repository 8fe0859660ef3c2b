/*
 * Holds either a hero or a piece of equipment for display, with index and slot, and closes on each
 * of its three buttons. The owner has to call UseBtnEvent, since the constructor binds no button.
 */
#include "Game/Layer/ItemDetailLayer.h"

#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"

ItemDetailLayer::ItemDetailLayer() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ItemDetail.json")) {
  setTouchPriority(kTouchPriority);
}

ItemDetailLayer::~ItemDetailLayer() = default;

// Clearing the other pointer keeps at most one of the two set.
void ItemDetailLayer::SetHero(const Hero* hero, int index) {
  m_hero = hero;
  m_equipment = nullptr;
  m_index = index;
  m_slot = -1;
}

void ItemDetailLayer::SetCurrentEquipment(const Equipment* thing, int index, int slot) {
  m_equipment = thing;
  m_hero = nullptr;
  m_index = index;
  m_slot = slot;
}

void ItemDetailLayer::UseBtnEvent() {
  MapRelease("btn_close", widget_selector(ItemDetailLayer::TouchReleaseClose));
  MapRelease("btn_right", widget_selector(ItemDetailLayer::TouchReleaseRight));
  MapRelease("btn_left", widget_selector(ItemDetailLayer::TouchReleaseLeft));
}

void ItemDetailLayer::Close() {
  // Hiding keeps the card for the next Set call; removal may destroy it, so Close comes last in
  // the handlers.
  if (m_keep)
    SetVisible(false);
  else
    removeFromParent();
}

void ItemDetailLayer::TouchReleaseClose(engine::Ref*) { Close(); }

// In view-only mode both side buttons close the card.
void ItemDetailLayer::TouchReleaseRight(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  Close();
}

void ItemDetailLayer::TouchReleaseLeft(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  Close();
}
