#pragma once
// The common base of the nine overlay layers that full screens borrow from the shared overlay
// manager. Each is a layout layer that keeps one extra reference to itself: that reference is the
// manager's, so the layer survives being detached from every screen. Layers start with touch off,
// take touches from the moment they enter a screen and lose them when the manager detaches them.

#include "game/Common/LayerBase.h"

class ShareLayer : public LayerBase {
 public:
  // layoutFile: a path from ResManager::GetJsonPath, or null for a layer without a layout.
  explicit ShareLayer(const char* layoutFile = nullptr);
  explicit ShareLayer(const std::string& layoutFile) : ShareLayer(layoutFile.c_str()) {}
  // A plain overlay carrying `tag` (no layout).
  static ShareLayer* create(int tag);

  // The constructor has already initialised the layer and handed it to the automatic release. A
  // subclass made by two-phase creation (engine::createAutoreleased) reaches this a second time, and
  // the creator hands the layer to the pool once more: this takes that extra reference back, so
  // either way of creating leaves exactly the lasting reference.
  bool init() override;

  // Hooks the manager calls just before attaching and detaching; nothing in the base.
  virtual void Reset() {}
  virtual void DOAddLayer(const engine::Node* parent);
  virtual void DORemoveLayer(const engine::Node* parent);

  // Touch off.
  void Prepare();
  // One-by-one touches, touch on (registered with the touch dispatcher while on the stage).
  void RegisterTouchDispatch();
  // Off the touch dispatcher, touch off.
  void UnRegisterTouchDispatch();
  bool isTouchOn() const { return isTouchEnabled(); }

  // Enters with touch on, as a layout layer does.
  void onEnter() override;

  std::string getDescription() const override { return "ShareLayer"; }
};
