#pragma once
// The hero info panel (shared overlay 104): the shown hero's picture, star card, name, country, level,
// stats and experience, four skill slots, four equipment slots and six fates. Touching a slot opens its
// detail card (or, for an empty slot, the slot picker); touching the picture opens the hero's card.
// When a card opened from a slot closes, the level and stats are rewritten on the next frame.

#include "game/SLayer/ShareLayer.h"

class Hero;
namespace engine {
class ClippingNode;
class LabelWidget;
class Sprite;
}  // namespace engine

class HeroInfoLayer : public ShareLayer {
 public:
  static constexpr int kTouchPriority = -128;
  static constexpr int kSlotCount = 8;
  static const char* const K_INFO_BOX_NAME[kSlotCount];

  static HeroInfoLayer* create() { return new HeroInfoLayer(); }
  ~HeroInfoLayer() override;
  std::string getDescription() const override { return "HeroInfoLayer"; }

  // Shows `hero` (line-up index `index`); null changes nothing.
  void SetHero(const Hero* hero, int index);
  void refresh();
  // Rewrites the level and the four stats only.
  void UpDataNature();

  const Hero* GetHero() const { return m_hero; }
  int GetIndex() const { return m_index; }
  bool IsRefreshPending() const { return m_refreshPending; }
  engine::Sprite* GetBodySprite() const { return m_body; }
  engine::LabelWidget* GetNameLabel() const { return m_name; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void OnTouchReleaseSkillAndEquip(engine::Ref* sender);
  void OnTouchHero(engine::Ref* sender);

 private:
  HeroInfoLayer();
  void onRefreshKey(void*);
  void SetLabel(const char* name, const std::string& text, int size);

  const Hero* m_hero = nullptr;
  int m_index = -1;
  bool m_refreshPending = false;
  engine::ClippingNode* m_clip = nullptr;
  engine::Sprite* m_body = nullptr;
  engine::LabelWidget* m_name = nullptr;
  int m_resetHook = -1;
};
