#pragma once
// The player level-up pop-up: the new level, the new line-up size and level caps, and the level's coin
// and gold rewards. Opening it adds the level's coins to the player; either button closes it, which
// publishes the next queued key of the session container and moves the tutorial on.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/UILayer.h"

class LayerBase;
namespace engine {
class Button;
}

class PlayerUpgradeLayer : public engine::UILayer {
 public:
  static constexpr int kZOrder = 153;
  static constexpr int kTouchPriority = -179;
  static constexpr int kPanelPriority = -180;

  static PlayerUpgradeLayer* create();
  ~PlayerUpgradeLayer() override;
  bool init() override;
  // Blocks everything under it; its own buttons still get their touches.
  bool onTouchBegan(engine::Touch*) override { return true; }
  std::string getDescription() const override { return "PlayerUpgradeLayer"; }

  // Removes the pop-up, publishes the next queued key and moves the tutorial on.
  void close();
  void onClose(engine::Ref* sender);

  LayerBase* getPanel() const { return m_layout; }

 private:
  void fillTexts(int level);
  void styleButton(const char* name, const char* title);
  void playEffects();

  engine::RefPtr<LayerBase> m_layout;
};
