#pragma once
// The detail card of a hero, skill or equipment piece, on its own layout ("ItemDetail.json").
//
// Callers construct it, fill it with SetHero or SetCurrentEquipment (setHeroForSkillUpdate for a
// hero's own skill), clear m_keep for a one-use card, call UseBtnEvent and add it to the running scene.
// For a thing on a line-up hero the side buttons offer its actions: equipment enhancement (the first
// right press shows the cost, the second sends the request), the skill upgrade screen, the inheritance
// screen for a hero, the slot picker to change what sits in the slot.

#include <string>

#include "game/Common/LayerBase.h"

namespace game {
class m_equips_update;
}  // namespace game

class Hero;
class Equipment;
class cFateItem;
namespace engine {
class ClippingNode;
class Sprite;
}

enum E_Item_LookType { kLookFilling = 1, kLookHero = 2, kLookSkill = 3, kLookEquipment = 4, kLookView = 7 };
typedef int equ_enhance_step_t;

class ItemDetailLayer : public LayerBase {
 public:
  static constexpr int kTouchPriority = -130;
  static constexpr int kZOrder = 49;
  static constexpr int kTag = 10000;

  ItemDetailLayer();
  std::string getDescription() const override { return "ItemDetailLayer"; }
  void onEnter() override;

  // Index -1: view only.
  void SetHero(const Hero* hero, int index);
  // Slot -1: view only.
  void SetCurrentEquipment(const Equipment* thing, int index, int slot);
  void setHeroForSkillUpdate(Hero* hero) { m_skillHero = hero; }
  // Binds the touch-up of the close, right and left buttons.
  void UseBtnEvent();

  void SetLookType(E_Item_LookType type) { m_lookType = type; }
  E_Item_LookType GetLookType() const { return m_lookType; }
  void Reset() { m_skillStep = 0; }
  void SetEquEnhance(bool on) { m_equEnhance = on; }
  void FateVisiable(bool visible);
  void setOtherVisiable(bool visible);
  void setPanelMessVisiable(bool visible);
  static std::string GetHeroDes(int id);

  const Hero* GetHero() const { return m_hero; }
  const Equipment* GetEquipment() const { return m_equipment; }
  int GetIndex() const { return m_index; }
  int GetSlot() const { return m_slot; }
  int GetSkillStep() const { return m_skillStep; }
  equ_enhance_step_t GetEnhanceStep() const { return m_enhanceStep; }
  engine::Sprite* GetPortrait() const { return m_portrait; }

  // When false, closing removes the card from its parent; when true, closing only hides it.
  bool m_keep = true;

  void TouchReleaseClose(engine::Ref* sender);
  void TouchReleaseRight(engine::Ref* sender);
  void TouchReleaseLeft(engine::Ref* sender);
  // Key 117: the reply to this card's enhancement request.
  void onRecvEquipUpdate(const game::m_equips_update* payload);

 private:
  void Close();
  void HideCard();
  void RunSkillStep();
  void RunEnhanceStep();
  void RefreshRightButtonByLevel();
  void OpenSlotPicker();
  void StopTouch();
  Equipment* Thing() const { return const_cast<Equipment*>(m_equipment); }
  int ThingStar() const;
  std::string ValueText() const;
  int EnhanceCost(int level) const;
  void SetLabel(const char* name, const std::string& text, const char* font, int size, bool outline);
  void SetButtonTitle(const char* name, const char* key, int size);
  void Show(const char* name, bool visible);
  void PlacePortrait(int heroId);
  // The steps of SetHero: the card face, the stat labels, the talent skill, the fate list.
  void ShowHeroCard(const Hero& hero);
  void ShowHeroStats(Hero& hero);
  void ShowHeroTalent(const Hero& hero);
  void ShowHeroFates(const Hero& hero, int index);
  static std::string FateName(const cFateItem& fate);
  static std::string FateLine(const cFateItem& fate);
  // The named widget as the kind the layout gives it, or null when absent or of another kind.
  template <class T>
  T* Find(const char* name) const {
    return dynamic_cast<T*>(GetUIWidget(name));
  }

  const Hero* m_hero = nullptr;
  const Equipment* m_equipment = nullptr;
  Hero* m_skillHero = nullptr;
  int m_index = -1;
  int m_slot = -1;
  E_Item_LookType m_lookType = kLookFilling;
  int m_skillStep = 0;
  equ_enhance_step_t m_enhanceStep = 0;
  bool m_equEnhance = false;
  // Set when this card sent an enhancement request: only that card applies the reply.
  bool m_awaitingReply = false;
  // Set when the card stopped its touches to push a screen; cleared when it is back on stage.
  bool m_touchStoppedForScreen = false;
  engine::Point m_cardPos, m_rightPos, m_innerPos;
  engine::ClippingNode* m_clip = nullptr;
  engine::Sprite* m_portrait = nullptr;
};
