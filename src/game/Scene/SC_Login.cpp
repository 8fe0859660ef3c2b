#include "game/Scene/SC_Login.h"

#include "game/Common/LayoutFailureBox.h"
#include "game/Layer/RegisterLayer.h"
#include "game/SLayer/MessageBoxLayer.h"

SC_Login* SC_Login::create() { return engine::createAutoreleased<SC_Login>(); }

void SC_Login::onEnter() {
  SceneBase::onEnter();
  if (m_layer) return;  // uncovered again: the screen keeps its layer
  m_layer = new RegisterLayer();
  addChild(m_layer);
  // A layout that did not load would leave parts of the screen with nothing to tap: say so instead.
  for (int i = RegisterLayer::kMain; i <= RegisterLayer::kModifyPassword; ++i) {
    LayerBase* part = m_layer->getSubLayer(static_cast<RegisterLayer::SubLayer>(i));
    if (part && !part->GetLayoutError().empty()) LayoutFailureBox::show(this, part->GetLayoutError());
  }
}

void SC_Login::onExit() {
  MessageBoxLayer::HideMessageBox();
  SceneBase::onExit();
}
