/*
 * A widget holding one picture child, created empty in init and exposed through GetPic.
 */
#include "Game/Layer/FightItemEnemy.h"

FightItemEnemy* FightItemEnemy::create() { return engine::createAutoreleased<FightItemEnemy>(); }

bool FightItemEnemy::init() {
  if (!engine::Widget::init()) return false;
  m_pic = engine::ImageView::create();
  addChild(m_pic);
  return true;
}
