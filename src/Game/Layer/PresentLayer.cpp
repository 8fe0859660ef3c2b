/*
 * Turns recorded gifts into pop-ups: setData filters them by type range, and showGift stores one
 * gift and puts its layer on the running scene.
 */
#include "Game/Layer/PresentLayer.h"

#include "Net/DataContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

PresentLayer* PresentLayer::create() { return engine::createAutoreleased<PresentLayer>(); }

bool PresentLayer::init() { return engine::Layer::init(); }

void PresentLayer::showGift(int type, int count, int priority) {
  m_giftType = type;
  m_giftCount = count;
  m_touchPriority = priority;
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  // A layer that already has a parent stays there and only its values change.
  if (running && !getParent()) running->addChild(this, kZOrder);
}

void PresentLayer::setData(int) {
  DataContainer* data = DataContainer::getInstance();
  data->setRenown(false);
  bool first = true;
  for (const Gift& gift : data->getRenowData()) {
    // Both ends are included: 23999 passes, 24000 is skipped.
    if (gift.type < kFirstRenownType || gift.type > kLastRenownType) continue;
    if (first) {
      showGift(gift.type, gift.count, 0);
      first = false;
    } else if (PresentLayer* more = create()) {
      more->showGift(gift.type, gift.count, kTouchPriority);
    }
  }
}
