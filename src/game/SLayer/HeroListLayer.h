#pragma once
// The hero strip (shared overlay 101): the line-up's heads in order, a selection mark, the next slot
// (open or locked), the renown button and the line-up button. Selecting a head shows that hero in the
// bound hero info panel; selecting the empty slot opens the slot picker.

#include "game/SLayer/ShareLayer.h"

class Hero;
class HeroInfoLayer;
namespace engine {
class ImageView;
}

class HeroListLayer : public ShareLayer {
 public:
  static constexpr int kTouchPriority = -128;
  static constexpr int kMaxHeroes = 8;
  static constexpr int kHintTag = 20;
  static const char* const K_HERO_IMAGE[kMaxHeroes];
  static const char* const K_HERO_LIST_NAME[kMaxHeroes];

  static HeroListLayer* create() { return new HeroListLayer(); }
  ~HeroListLayer() override;
  std::string getDescription() const override { return "HeroListLayer"; }

  // Fills the strip from the line-up.
  void UpdateHero();
  // Selects head `index` (the empty slot opens the slot picker); indices past it are ignored.
  void UpdateHeroClick(unsigned index);
  // Binds the info panel and shows the selected hero in it.
  void SetHeroInfoLayer(HeroInfoLayer* info);
  Hero* GetCurrentHero() const { return m_hero; }
  int GetCurrentIndex() const { return m_index; }
  HeroInfoLayer* GetHeroInfoLayer() const { return m_info; }
  engine::ImageView* GetRenownButton() const { return m_renown; }

  // Key 203: the hint on the first empty slot.
  void onRecvTishi_ShangZheng(void*);
  void DORemoveLayer(const engine::Node* parent) override;
  void onEnter() override;
  void onExit() override;

  void OnTouchReleaseOnHero(engine::Ref* sender);
  void OnTouchPushBuZhen(engine::Ref* sender);
  void OnTouchReleaseBuZhen(engine::Ref* sender);
  void OnTouchReleaseRenown(engine::Ref* sender);

  // The player level that opens line-up slot `slot` (2-7).
  static int SlotOpenLevel(int slot);

 private:
  HeroListLayer();
  void onSelectKey(void*);
  engine::ImageView* Image(const char* name) const;

  int m_index = -1;
  Hero* m_hero = nullptr;
  HeroInfoLayer* m_info = nullptr;
  engine::ImageView* m_renown = nullptr;
  int m_resetHook = -1;
  static bool s_skipFirst;
};
