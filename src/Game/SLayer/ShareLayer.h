#pragma once
// The common base of the nine overlay layers that full screens borrow from the shared overlay
// manager. Each keeps one lasting reference held by the manager, so it survives being detached from
// every screen.

#include "engine/scene/Layer.h"

class ShareLayer : public engine::Layer {
 public:
  static ShareLayer* create(int tag);

  // Hooks called by the manager around attaching and detaching; nothing in the base.
  virtual void Reset() {}
  virtual void DOAddLayer(const engine::Node* parent) { (void)parent; }
  virtual void DORemoveLayer(const engine::Node* parent) { (void)parent; }

  // Touch off.
  void Prepare() { m_touchOn = false; }
  void RegisterTouchDispatch() { m_touchOn = true; }
  void UnRegisterTouchDispatch() { m_touchOn = false; }
  bool isTouchOn() const { return m_touchOn; }

  std::string getDescription() const override { return "ShareLayer"; }

 protected:
  bool m_touchOn = false;
};
