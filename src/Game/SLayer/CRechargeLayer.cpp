/*
 * Switches the overlay's visibility and touch together and holds one pending purchase, whose timer
 * is scheduled by setPendingPurchase and stopped by RemoveMyupdate.
 */
#include "Game/SLayer/CRechargeLayer.h"

#include "Common/LoadingLayer.h"

CRechargeLayer* CRechargeLayer::create() { return engine::createAutoreleased<CRechargeLayer>(); }

bool CRechargeLayer::init() {
  if (!ShareLayer::init()) return false;
  // Starts hidden until ReVisiable(true) shows it.
  setVisible(false);
  return true;
}

void CRechargeLayer::ReVisiable(bool visible) {
  setVisible(visible);
  if (visible) {
    RegisterTouchDispatch();
    ++m_reloads;
  } else {
    UnRegisterTouchDispatch();
  }
}

void CRechargeLayer::setPendingPurchase(const std::string& product, const std::string& order) {
  // There is room for one purchase, so a second call overwrites the first.
  m_productId = product;
  m_orderNo = order;
  schedule(&CRechargeLayer::onConfirmTick, 5.0);
}

void CRechargeLayer::onConfirmTick(float) {}

void CRechargeLayer::RemoveMyupdate() {
  unschedule(&CRechargeLayer::onConfirmTick);
  m_productId.clear();
  m_orderNo.clear();
  LoadingLayer::close();
}
