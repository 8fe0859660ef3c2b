#pragma once
// The extra-challenge dialog of the arena, offered when the day's challenges are used up: it shows
// how many challenge tickets the player holds, uses one (the ladder reloads with a challenge more),
// or leads to the market to buy one. It claims every touch while it shows.

#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Panel;
}

class BuyRankcount : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -180;
  static constexpr int kTicket = 6067;
  static constexpr int kMarketTab = 1001;

  static BuyRankcount* create();
  bool init() override;
  std::string getDescription() const override { return "BuyRankcount"; }
  bool onTouchBegan(engine::Touch* touch) override;

  void onBtnCloseClick(engine::Ref* sender);
  void onBtnBuyClick(engine::Ref* sender);
  void onBtnUseClick(engine::Ref* sender);

 private:
  engine::Panel* m_layout = nullptr;
};
