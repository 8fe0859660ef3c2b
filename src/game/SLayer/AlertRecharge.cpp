/*
 * Asks the player to recharge and, once they confirm, brings up the shared shop. show() builds an
 * alert whose OK button calls back into the single static object, so that object has to outlive
 * the alert. The callback then fetches the shop from the layer manager, attaches it if needed and
 * makes it visible.
 */
#include "game/SLayer/AlertRecharge.h"

#include "core/Common/StringManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/Common/AlertTrueOrCancel.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/ShareLayerManager.h"

namespace kiro {

AlertRecharge::AlertRecharge() { setStaticInstance(); }

AlertRecharge* AlertRecharge::getInstance() {
  static AlertRecharge s_instance;
  return &s_instance;
}

void AlertRecharge::show() {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director->getRunningScene();
  if (!scene) {
    engine::log("recharge alert not shown: no running scene");
    return;
  }
  AlertTrueOrCancel* alert =
      AlertTrueOrCancel::create(getInstance(), alert_selector(AlertRecharge::onBtnOkClick), nullptr);
  // Returns before any layer is added, so a failed creation leaves the scene unchanged.
  if (!alert) return;
  const engine::Size win = director->getWinSize();
  engine::Label* label = engine::Label::create(StringManager::GetSingletonPtr()->GetString("A160"), "Marker Felt", 28,
                                               engine::Size(480, 160), engine::TextHAlignment::Center);
  label->setPosition(win.width / 2, win.height / 2);
  label->setZOrder(2);
  alert->addContent(label);
  ViewHelper::addTextBorder(label);

  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer, kAlertLayerZOrder);
  Alert::setAlertLayer(layer);
  alert->showAlert();
}

void AlertRecharge::onBtnOkClick() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  ShareLayerManager* manager = ShareLayerManager::GetSingletonPtr();
  auto* shop = dynamic_cast<CRechargeLayer*>(manager->GetLayer(kRechargeLayerId));
  if (!shop) {
    engine::log("recharge shop not available");
    return;
  }
  // A shop that already has a parent stays where it is and is only shown again.
  if (!shop->getParent() && scene) manager->AddLayer(scene, kRechargeLayerId, engine::Point(0, 0), kRechargeLayerZOrder);
  // Has to follow AddLayer: the shop hides itself in onEnter, so showing it before it is attached
  // would be undone.
  shop->ReVisiable(true);
}

}  // namespace kiro
