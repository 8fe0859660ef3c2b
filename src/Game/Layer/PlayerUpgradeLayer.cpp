/*
 * A modal pop-up whose one piece of logic is the closing sequence: detach, then publish.
 */
#include "Game/Layer/PlayerUpgradeLayer.h"

#include "Net/DataContainer.h"
#include "Net/MessageCenter.h"

PlayerUpgradeLayer* PlayerUpgradeLayer::create() { return engine::createAutoreleased<PlayerUpgradeLayer>(); }

bool PlayerUpgradeLayer::init() { return UIModalLayer::init(); }

void PlayerUpgradeLayer::close() {
  // Detaching may drop the last reference, so this guard keeps the object alive until the method
  // returns.
  engine::RefGuard keep(this);
  removeFromParent();
  int key = DataContainer::getInstance()->getTestId();
  if (key != 0) MessageCenter::getInstance()->pushMessage(key, nullptr);
}
