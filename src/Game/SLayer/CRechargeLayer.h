#pragma once
// The recharge shop, shared overlay 107. This is its core as the screens reach it: shown with touch
// on and its product list reloaded, and its pending purchase cleared when the server refuses one.

#include <string>

#include "Game/SLayer/ShareLayer.h"

class CRechargeLayer : public ShareLayer {
 public:
  static CRechargeLayer* create();
  bool init() override;

  // Shows the shop with touch on (and reloads the product list) or hides it.
  void ReVisiable(bool visible);
  // Stops the purchase-confirmation timer, clears the pending product and order and closes the busy
  // overlay.
  void RemoveMyupdate();

  // How many times the product list was asked for.
  int getReloadCount() const { return m_reloads; }
  const std::string& getPendingProduct() const { return m_productId; }
  const std::string& getPendingOrder() const { return m_orderNo; }
  void setPendingPurchase(const std::string& product, const std::string& order);
  void onConfirmTick(float dt);

  std::string getDescription() const override { return "CRechargeLayer"; }

 private:
  int m_reloads = 0;
  std::string m_productId;
  std::string m_orderNo;
};
