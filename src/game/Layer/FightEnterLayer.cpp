/*
 * Plays a fixed two-second show at the start of a round. init starts the removal timer, the first
 * onEnter builds the sprites, and from then on actions do the work with no further calls. build
 * reads the round number once, so setRoundNum has to come before the layer enters. The steps
 * overlap by their delays: plates from 0 s, seal from 0.3 s, lightning from 0.4 s, the round's
 * name from 0.7 s.
 */
#include "game/Layer/FightEnterLayer.h"

#include "core/Common/ResManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// Null means that nothing was added, for want of a parent or a picture, so callers test the result
// before they animate it or hang more on it.
engine::Sprite* addSprite(engine::Node* parent, const char* file, const engine::Point& at) {
  if (!parent) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite);
  return sprite;
}

engine::ActionInterval* slide(const engine::Point& to) {
  return engine::EaseOut::create(engine::MoveTo::create(0.3, to), 0.5f);
}

}  // namespace

FightEnterLayer* FightEnterLayer::create() { return engine::createAutoreleased<FightEnterLayer>(); }

const char* FightEnterLayer::roundPicture(unsigned round) {
  switch (round) {
    case 1: return "PVE25.png";
    case 2: return "PVE26.png";
    case 3: return "PVE27.png";
    default: return "";
  }
}

bool FightEnterLayer::init() {
  if (!engine::UILayer::init()) return false;
  // The last pieces arrive at 1.0 s (0.7 s of waiting and 0.3 s of moving), so the finished banner
  // stands for about a second before it goes.
  runAction(engine::Sequence::create(engine::DelayTime::create(kLifetime), engine::RemoveSelf::create()));
  return true;
}

void FightEnterLayer::onEnter() {
  engine::UILayer::onEnter();
  // A layer can enter more than once; without the flag a second entry would stack another set of
  // sprites on the first.
  if (!m_built) build();
}

void FightEnterLayer::build() {
  m_built = true;
  const float w = getContentSize().width, h = getContentSize().height;

  // Starts one full layer height above the centre and slides down. The wheel and the caption are
  // children of the plate, so they ride along and their points are in the plate's own space.
  if (engine::Sprite* top = addSprite(this, "PVE41.png", engine::Point(w / 2, h / 2 + h))) {
    top->runAction(slide(engine::Point(320, h / 2 + 220)));
    if (engine::Sprite* wheel = addSprite(top, "PVE42.png", engine::Point(329, 355)))
      wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 15)));
    addSprite(top, "PVE45.png", engine::Point(320, 350));
  }
  if (engine::Sprite* bottom = addSprite(this, "PVE40.png", engine::Point(w / 2, h / 2 - h))) {
    bottom->runAction(slide(engine::Point(320, h / 2 - 213)));
    if (engine::Sprite* wheel = addSprite(bottom, "PVE43.png", engine::Point(347, 315)))
      wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, -15)));
    addSprite(bottom, "PVE44.png", engine::Point(350, 212));
  }

  // The frames must be in the cache before the bolts below ask for them by name.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
      ResManager::GetSingletonPtr()->GetAnimationPath("pve_lightning.plist"));
  // The heights are laid out for a layer 960 high, where h / 2 - 480 is 0 and the bolts sit at 447
  // and 527. At 1136 the term is 88, giving 535 and 615.
  const engine::Point bolts[] = {engine::Point(165, h / 2 - 480 + 447), engine::Point(482, h / 2 - 480 + 527)};
  for (const engine::Point& at : bolts) {
    engine::Sprite* bolt = engine::Sprite::createWithSpriteFrameName("pve_001.png");
    if (!bolt) continue;
    bolt->setRotation(80);
    bolt->setOpacity(0);
    bolt->setPosition(at);
    addChild(bolt);
    engine::Animation* frames =
        engine::Animation::createWithFrameNames(engine::Animation::frameNames("pve_%03d.png", 1, 4), 0.1, 5);
    // Both actions run at once: the frames already play while opacity 0 hides the bolt for its
    // first 0.4 s.
    bolt->runAction(engine::Animate::create(frames));
    bolt->runAction(engine::Sequence::create(engine::DelayTime::create(0.4), engine::FadeIn::create(0.1)));
  }

  // Visible at 0.4 s, grown to 1.2 by 0.7 s, then 0.9 and finally 1.0 at 0.9 s, which gives the
  // stamp its bounce.
  if (engine::Sprite* seal = addSprite(this, "PVE39.png", engine::Point(326, h / 2))) {
    seal->setScale(0.01f);
    seal->setOpacity(0);
    seal->runAction(engine::Sequence::create(engine::DelayTime::create(0.3), engine::FadeIn::create(0.1),
                                             engine::ScaleTo::create(0.3, 1.2f), engine::ScaleTo::create(0.1, 0.9f),
                                             engine::ScaleTo::create(0.1, 1.0f)));
  }

  const float y = h / 2 - 480 + 371;
  const char* name = roundPicture(m_round);
  // roundPicture never returns null, so its first character tells whether there is a picture; the
  // default round 0 has none.
  if (*name)
    if (engine::Sprite* round = addSprite(this, name, engine::Point(w / 2, h + 100)))
      round->runAction(engine::Sequence::create(engine::DelayTime::create(0.7),
                                                engine::MoveTo::create(0.3, engine::Point(326, y))));
  if (engine::Sprite* left = addSprite(this, "PVE24.png", engine::Point(-100, y)))
    left->runAction(engine::Sequence::create(engine::DelayTime::create(0.7),
                                             engine::MoveTo::create(0.3, engine::Point(226, y))));
  if (engine::Sprite* right = addSprite(this, "PVE28.png", engine::Point(w + 100, y)))
    right->runAction(engine::Sequence::create(engine::DelayTime::create(0.7),
                                              engine::MoveTo::create(0.3, engine::Point(426, y))));
}
