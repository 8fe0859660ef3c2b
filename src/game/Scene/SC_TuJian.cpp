/*
 * Puts the shared player board under this screen on each entry, but builds the layout once and
 * reuses it on later entries. The destructor, not an exit handler, removes the shared layers.
 */
#include "game/Scene/SC_TuJian.h"

#include "core/Common/ResManager.h"
#include "engine/base/Log.h"
#include "game/Common/LayerBase.h"
#include "game/SLayer/ShareLayerManager.h"

SC_TuJian* SC_TuJian::create() { return engine::createAutoreleased<SC_TuJian>(); }

SC_TuJian::SC_TuJian() = default;

SC_TuJian::~SC_TuJian() {
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
}

void SC_TuJian::onEnter() {
  ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 2);
  if (!m_layer) {
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("TuJian.json"));
    // A failed load is only logged, and the layer is still added.
    if (!m_layer->get_base_layout())
      engine::log("SC_TuJian: the old catalogue's layout did not load (%s)", m_layer->GetLayoutError().c_str());
    m_layer->setTouchPriority(0);
    addChild(m_layer.get());
  }
  SceneBase::onEnter();
}
