/*
 * Creates the panel layer in init and hands it the skill. setHero stores the hero and passes it on
 * only if that layer exists.
 */
#include "game/Scene/SC_Skill.h"

#include "core/Net/MessageCenter.h"
#include "game/Layer/Skill_updata_Layer.h"

SC_Skill* SC_Skill::create(Skill* skill) {
  auto* screen = new SC_Skill(skill);
  if (!screen->init()) {
    // autorelease has not been called yet, so a failed screen is freed here.
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

SC_Skill::SC_Skill(Skill* skill) : m_skill(skill) {}

bool SC_Skill::init() {
  if (!SceneBase::init()) return false;
  m_layer = Skill_updata_Layer::create();
  if (!m_layer) return false;
  m_layer->SetUpdataSkill(m_skill);
  addChild(m_layer);
  return true;
}

void SC_Skill::setHero(Hero* hero) {
  m_hero = hero;
  if (m_layer) m_layer->setHero(hero);
}

void SC_Skill::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  SceneBase::onExit();
}
