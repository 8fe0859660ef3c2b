#include "Game/Layer/GuideLayer.h"

int GuideLayer::m_current_index = 0;
GuideLayer* GuideLayer::s_instance = nullptr;

GuideLayer* GuideLayer::getInstance() {
  if (!s_instance) {
    auto* layer = new GuideLayer();
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    s_instance = layer;  // the creation reference is the singleton's
  }
  return s_instance;
}

void GuideLayer::purge() {
  GuideLayer* layer = s_instance;
  if (!layer) return;
  s_instance = nullptr;
  layer->removeFromParent();
  layer->release();
}

GuideLayer::~GuideLayer() {
  if (s_instance == this) s_instance = nullptr;
}

bool GuideLayer::init() {
  if (!engine::Layer::init()) return false;
  m_guide_list.clear();
  return true;
}

void GuideLayer::startGuide(int n) {
  if (isShowing() || n != m_current_index || n < 0 || static_cast<size_t>(n) >= m_guide_list.size()) return;
  m_showing = n;
}

void GuideLayer::close(int n) {
  if (n != m_current_index || m_showing != n) return;
  m_showing = -1;
  ++m_current_index;
}
