/*
 * Builds a fixed-size row widget whose backdrop, 800 wide against the row's 520, is placed at x
 * -110 and drawn at order -1.
 */
#include "game/Layer/FightRowLayer.h"

#include "engine/scene/ColorLayer.h"

FightRowLayer* FightRowLayer::create() { return engine::createAutoreleased<FightRowLayer>(); }

bool FightRowLayer::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(520, 180));
  m_back = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 196), 800, 180);
  m_back->setPosition(engine::Point(-110, 0));
  m_back->setVisible(false);
  addRenderer(m_back, -1);
  return true;
}
