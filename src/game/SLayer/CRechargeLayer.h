#pragma once
// The recharge shop, shared overlay 107: lists the gold products the server offers, buys one through
// the channel SDK, confirms the purchase with the game server and, when the server stays silent after
// three confirmations, keeps the order in the local table "t_ex_order" so that the screens verify it
// later. A second view lists the VIP levels and their privileges.
//
// A purchase runs: idle -> waiting for the order number -> waiting for the SDK -> confirming (timer)
// -> idle (confirmed, stored locally after three unanswered sends, or failed).

#include <string>
#include <vector>

#include "device/sdk/GameProxy.h"
#include "engine/base/RefPtr.h"
#include "game/SLayer/ShareLayer.h"

class LayerBase;
namespace engine {
class Ref;
class ScrollView;
class LabelWidget;
class Widget;
}  // namespace engine
namespace game {
class m_recharges_cancel;
class m_recharges_create;
class m_recharges_generate_orderno;
class m_recharges_index;
}

class CRechargeLayer;

// The SDK's answer for one payment, handed on to the shop ("111" success, "0" failure).
class payResult : public PayCallBack {
 public:
  explicit payResult(CRechargeLayer* shop);
  ~payResult() override;
  void onPaySuccess(char* message) override;
  void onPayFail(char* message) override;

 private:
  engine::RefPtr<CRechargeLayer> m_shop;
};

class CRechargeLayer : public ShareLayer {
 public:
  static constexpr int kTouchPriority = -230;
  static constexpr int kMonthlyCardVipDays = 30;
  static constexpr double kConfirmInterval = 5.0;
  static constexpr double kStoreConfirmInterval = 3.0;
  static constexpr int kMaxConfirmResends = 2;  // sends after the first, before the order is stored
  static constexpr float kBusyTimeout = 600.0f;
  static const char* const kMonthlyCardId;  // "d30"

  // The player's total recharged amount from the last product list, truncated.
  static int m_total;

  static CRechargeLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "CRechargeLayer"; }
  // Every touch stops at the shop while it is shown.
  bool onTouchBegan(engine::Touch*) override { return isVisible(); }

  // Shows the shop with touch on (the product view, its list asked for again) or hides it.
  void ReVisiable(bool visible);
  // Stops the purchase-confirmation timer, clears the pending product and order and closes the busy
  // overlay.
  void RemoveMyupdate();

  void Recharge();
  void LookVip();
  void InitFrame(bool productView);

  // The buy button of a product row (its tag is the row index).
  void onBtnRechangeClick(engine::Ref* sender);
  void buyRow(int row);
  // The SDK's result text: shorter than 3 characters is a failure.
  void onPayResult(const std::string& result);
  void onConfirmTick(float dt);

  // How many times the product list was asked for by showing the shop.
  int getReloadCount() const { return m_reloads; }
  int getViewMode() const { return m_mode; }
  const std::string& getPendingProduct() const { return m_productId; }
  const std::string& getPendingOrder() const { return m_orderNo; }
  int getPendingPrice() const { return m_price; }
  int getConfirmCount() const { return m_confirmCount; }
  int getMonthlyCardRow() const { return m_monthlyCardRow; }
  bool isMonthlyCardPurchase() const { return m_isMonthlyCard; }
  const std::vector<std::string>& getProductIds() const { return m_productIds; }
  const std::vector<int>& getPrices() const { return m_prices; }
  engine::ScrollView* getDragPanel() const { return m_drag; }
  LayerBase* getUi() const { return m_ui; }
  // Test and legacy hook: a purchase under way, confirmations every 5 s.
  void setPendingPurchase(const std::string& product, const std::string& order);

 private:
  void onBtnLookVip(engine::Ref* sender);
  void onBtnClose(engine::Ref* sender);
  void onRecvRechargeList(const game::m_recharges_index* payload);
  void onRecvRecharge(const game::m_recharges_create* payload);
  void onRecvIAPFailed(void* payload);
  void onRecvIAPSuccessful(void* payload);
  void onRecvIAPOrderNo(const game::m_recharges_generate_orderno* payload);
  void onRecvIAPOrderCancel(const game::m_recharges_cancel* payload);

  void startConfirming(double interval);
  void sendConfirmation();
  void clearPurchase();
  void storeOrderLocally();
  // Deletes the stored row of an order the server has confirmed.
  static void dropStoredOrder(const std::string& order);
  void fillFirstRecharge(const game::m_recharges_index& list, float innerHeight);
  void addProductRow(const game::m_recharges_index& list, int row, float y);
  void updateVipLine();
  std::string vipProgressText(int vip, int level);

  engine::RefPtr<LayerBase> m_ui;
  engine::ScrollView* m_drag = nullptr;
  engine::LabelWidget* m_reTitle = nullptr;
  int m_mode = 0;
  int m_reloads = 0;
  std::vector<std::string> m_productIds;
  std::vector<int> m_prices;
  std::string m_productId;
  std::string m_orderNo;
  int m_price = 0;
  int m_monthlyCardRow = -1;
  bool m_isMonthlyCard = false;
  int m_confirmCount = 0;
  bool m_subscribed = false;
};
