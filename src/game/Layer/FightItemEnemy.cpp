/*
 * Replaces the steps where an enemy's card departs from FightItemSelf, which calls these overrides
 * while it fills the card and shows hits.
 */
#include "game/Layer/FightItemEnemy.h"

#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/XmlTables.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "game/Layer/AnimationHelper.h"

namespace {

// A life this large is a boss's: it is not shown and its bar stays full.
constexpr int kHiddenLife = 999999;

}  // namespace

FightItemEnemy* FightItemEnemy::create() { return engine::createAutoreleased<FightItemEnemy>(); }

std::string FightItemEnemy::hpText(int hp) const { return hp > kHiddenLife ? "???" : std::to_string(hp); }

// Tests the current life, so the real ratio returns once hits bring it to 999999 or less.
int FightItemEnemy::hpPercent() const {
  if (getHeroHp() > kHiddenLife) return 100;
  return FightItemSelf::hpPercent();
}

std::string FightItemEnemy::nameOf(int type, bool hasPictureRow) const {
  if (type >= 8000 && hasPictureRow) return CDataManager::TextOf("NPC_" + std::to_string(type));
  return FightItemSelf::nameOf(type, hasPictureRow);
}

std::string FightItemEnemy::pictureOf(int type) const {
  // Without a table row the empty name makes setHeroData skip the picture.
  if (type >= 8000) {
    const st_resource* row = XmlResource::getInstance()->getResByType(type);
    return row ? row->img_l : std::string();
  }
  Hero hero;
  hero.SetID(type);
  return hero.GetImageName();
}

void FightItemEnemy::shakeOnHit() { m_pic->runAction(AnimationHelper::getShakeAnimation(0.3f, 1, 0.2f, 20, 0)); }
