/*
 * Shows two values by pushing coloured strips sideways out of a stencil's shape. init stacks the
 * strips inside the clipping node, and the setters then start relative moves on them. A percentage
 * is therefore a distance to travel and not a position to reach: two calls with 0.5 push a strip
 * 350 points in all.
 */
#include "game/Layer/FightHpBar.h"

#include "core/Common/ResManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

namespace {

engine::Sprite* strip(engine::Node* parent, const std::string& file) {
  engine::Sprite* s = engine::Sprite::create(file);
  if (!s) return nullptr;
  s->setPosition(engine::Point(FightHpBar::kWidth / 2, FightHpBar::kHeight / 2));
  parent->addChild(s);
  return s;
}

// Both ends count as valid; NaN fails the comparisons and is refused too.
bool unit(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

FightHpBar* FightHpBar::create() { return engine::createAutoreleased<FightHpBar>(); }

bool FightHpBar::init() {
  if (!engine::UILayer::init()) return false;
  setContentSize(engine::Size(kWidth, kHeight));
  ResManager* res = ResManager::GetSingletonPtr();
  engine::Sprite* stencil = engine::Sprite::create(res->GetAnimationPath("zezao.png"));
  if (stencil) stencil->setPosition(engine::Point(kWidth / 2, kHeight / 2));
  m_clip = engine::ClippingNode::create(stencil);
  m_clip->setAlphaThreshold(0.05f);
  m_clip->setInverted(false);
  addChild(m_clip);
  strip(m_clip, "dise.png");
  m_life = strip(m_clip, "hong.png");
  m_force = strip(m_clip, "lan.png");
  // Added to the bar and not to the clipping node, so the stencil does not cut it.
  if (engine::Sprite* frame = strip(this, "kuang.png")) frame->setScaleY(1.3f);
  return true;
}

void FightHpBar::setForcePercent(float p) {
  if (!unit(p) || !m_force) return;
  // At 0.75 the strip moves 87.5 points to the right; at 1 it stays put.
  m_force->runAction(engine::MoveBy::create(0.5, engine::Point((1 - p) * kWidth, 0)));
}

void FightHpBar::setForceNHpPercent(float force, float life) {
  // Both values are checked before either strip moves, so one bad value leaves both alone.
  if (!unit(force) || !unit(life)) return;
  if (m_force) m_force->runAction(engine::MoveBy::create(0.3, engine::Point((1 - force) * kWidth, 0)));
  if (m_life)
    m_life->runAction(engine::Sequence::create(engine::DelayTime::create(0.3),
                                               engine::MoveBy::create(0.3, engine::Point((1 - life) * kWidth, 0))));
}

// Moves the bar itself, so strips and frame go together; dx and -dx cancel out.
void FightHpBar::playShake(bool right) {
  const float dx = right ? 100.0f : -100.0f;
  runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::MoveBy::create(0.2, engine::Point(dx, 0)),
                                     engine::MoveBy::create(0.1, engine::Point(-dx, 0))));
}
