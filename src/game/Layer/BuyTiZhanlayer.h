#pragma once
// The refill dialog: one refill of strength or of combat points for gold, filled from the server's
// offer (how many points, the price, refills bought and allowed today, the VIP level that allows
// more). The buy button checks the gold locally before asking; the completed refill adds 10 points,
// takes the price and closes the dialog. It covers the running scene and claims every touch.

#include "engine/ui/UILayer.h"

namespace game {
class m_combats_create;
class m_combats_need;
class m_strengths_create;
class m_strengths_need;
}  // namespace game

namespace engine {
class Panel;
}

class BuyTiZhanlayer : public engine::UILayer {
 public:
  // The layout's widgets are the dialog's own; touches elsewhere are claimed and go nowhere.
  static constexpr int kTouchPriority = -134;
  static constexpr int kPointsPerRefill = 10;

  static BuyTiZhanlayer* create();
  BuyTiZhanlayer();
  ~BuyTiZhanlayer() override;
  bool init() override;
  std::string getDescription() const override { return "BuyTiZhanlayer"; }
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;

  // Fill from a game::m_strengths_need / game::m_combats_need reply.
  void setDataTiLi(const game::m_strengths_need* payload);
  void setDataZhanLi(const game::m_combats_need* payload);

  bool isCombat() const { return m_combat; }
  int getPrice() const { return m_price; }
  engine::Panel* getLayout() const { return m_layout; }

 private:
  template <class Offer>
  void fill(const Offer& offer, bool combat);
  void onTouchBuyTili(engine::Ref*);
  void onTouchCloseBuy(engine::Ref*);
  void onRectBuySucc(const game::m_strengths_create*);
  void onRectBuySuccZhan(const game::m_combats_create*);
  void bought(bool combat);

  engine::Panel* m_layout = nullptr;
  int m_price = 0;
  bool m_combat = false;
};
