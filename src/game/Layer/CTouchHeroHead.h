#pragma once
// The icon button of a hero (head picture); tapping it opens the detail card in view-only mode.

#include "game/Layer/CTouchItem.h"

class Hero;

class CTouchHeroHead : public CTouchItem {
 public:
  static CTouchHeroHead* create();
  std::string getDescription() const override { return "CTouchHeroHead"; }

  // Stores the hero (not owned); null stops there. Otherwise binds the click, sets the frame by
  // star grade and the picture.
  void setHero(Hero* hero);
  Hero* getHero() const { return m_hero; }

 protected:
  void fillDetail(ItemDetailLayer* card) override;

 private:
  Hero* m_hero = nullptr;
};
