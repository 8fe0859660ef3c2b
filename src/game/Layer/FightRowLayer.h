#pragma once
// The container of one side's eight fighter cards in the battle (520 x 180), with a dark panel
// behind them that stays hidden.

#include "engine/ui/Widget.h"

namespace engine {
class ColorLayer;
}

class FightRowLayer : public engine::Widget {
 public:
  static FightRowLayer* create();
  bool init() override;
  std::string getDescription() const override { return "FightRowLayer"; }

  engine::ColorLayer* getBackPanel() const { return m_back; }

 private:
  engine::ColorLayer* m_back = nullptr;
};
