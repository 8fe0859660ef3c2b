/*
 * Creates a plain overlay and tags it for later lookup.
 */
#include "Game/SLayer/ShareLayer.h"

ShareLayer* ShareLayer::create(int tag) {
  ShareLayer* layer = engine::createAutoreleased<ShareLayer>();
  if (layer) layer->setTag(tag);
  return layer;
}
