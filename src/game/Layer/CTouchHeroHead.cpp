/*
 * Binds a hero to the shared icon button: setHero names the button after the hero's ID and draws
 * the head through showThing, and fillDetail gives the card that hero on a tap.
 */
#include "game/Layer/CTouchHeroHead.h"

#include "core/Record/Hero.h"
#include "game/Layer/ItemDetailLayer.h"

CTouchHeroHead* CTouchHeroHead::create() { return engine::createAutoreleased<CTouchHeroHead>(); }

void CTouchHeroHead::setHero(Hero* hero) {
  m_hero = hero;
  if (!hero) return;
  m_back->setName("hero_" + std::to_string(hero->GetID()));
  // The head picture keeps the item's scale of 0.9.
  showThing(hero->GetStar(), hero->GetHeadImageName(), 0.9f);
}

void CTouchHeroHead::fillDetail(ItemDetailLayer* card) { card->SetHero(m_hero, -1); }
