/*
 * Adds the register layer on the first entry, keeps it on later ones, and hides the message box
 * before leaving.
 */
#include "Game/Scene/SC_Login.h"

#include "Game/Layer/RegisterLayer.h"
#include "Game/SLayer/MessageBoxLayer.h"

SC_Login* SC_Login::create() { return engine::createAutoreleased<SC_Login>(); }

void SC_Login::onEnter() {
  SceneBase::onEnter();
  if (m_layer) return;  // uncovered again: the screen keeps its layer
  m_layer = new RegisterLayer();
  addChild(m_layer);
}

void SC_Login::onExit() {
  MessageBoxLayer::HideMessageBox();
  SceneBase::onExit();
}
