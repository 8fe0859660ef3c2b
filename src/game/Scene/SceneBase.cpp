/*
 * Gives the game's screens one shared way to answer program-wide events. Entering the stage
 * subscribes a screen in the message hub, leaving takes the shared subscriptions listed in onExit
 * back, and destruction clears whatever remains. The set s_subscribed records which screens hold
 * subscriptions, so that they can be dropped together at teardown. Incoming events end in dialogs,
 * overlays, tutorial steps or a return to the login screen. A separate timer drives the
 * store-order check until it reports that it is finished.
 */
#include "game/Scene/SceneBase.h"

#include <cstdio>
#include <initializer_list>
#include <set>
#include <vector>

#include "game/SLayer/AlertRecharge.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/StringManager.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/PlayerUpgradeLayer.h"
#include "game/Layer/PresentLayer.h"
#include "core/Record/PlayerRecord.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/ExitBack.h"
#include "game/Scene/SC_Main.h"
#include "game/Scene/SceneMgr.h"
#include "game/Scene/StoreOrderCheck.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "protobuf/common.pb.h"
#include "device/sdk/GameProxy.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "protobuf/game.pb.h"

namespace {
constexpr int kGuideJitanStep = 66;
constexpr int kGuideSecondHeroStep = 75;
// Serves both as the layer id given to ShareLayerManager and as the child tag by which the shop is
// found on this screen.
constexpr int kRechargeTag = 107;
constexpr int kRechargeZOrder = 99;
constexpr int kPresentsData = 18;
constexpr double kErrorHoldSeconds = 3.0;
constexpr double kOrderCheckSeconds = 3.0;
}  // namespace

SceneBase::SceneBase() {
  scheduleUpdate();
  schedule(&SceneBase::updataTime, 1.0);
}

// Holds plain pointers without ownership, so each screen must take itself out in its destructor.
std::set<SceneBase*> SceneBase::s_subscribed;

SceneBase::~SceneBase() { unsubscribeAll(); }

void SceneBase::unsubscribeAll() {
  s_subscribed.erase(this);
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
}

void SceneBase::dropAllSubscriptions() {
  // Copied out first: removing observers may run code that subscribes or unsubscribes a screen.
  const std::vector<SceneBase*> screens(s_subscribed.begin(), s_subscribed.end());
  // Emptied before the removals, so a later onExit no longer finds its screen here and skips the
  // hub.
  s_subscribed.clear();
  for (SceneBase* screen : screens) MessageCenter::getInstance()->removeAllObservers(screen);
}

void SceneBase::onEnter() {
  MapTouchKey();
  if (m_bShareLayers) ShareLayerManager::GetSingletonPtr()->UpdateBroadcast(this, nullptr);
  engine::Scene::onEnter();
  // The battle screen stops here and gets none of the shared handlers below.
  if (GetSceneState() == SS_Fight) return;

  s_subscribed.insert(this);
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kServerError, &SceneBase::onRecvErrorMsg);
  hub->addObserver(this, msgkey::kNetFailure, &SceneBase::onRecvNetError);
  hub->addObserver(this, msgkey::kRenownPopup, &SceneBase::onRecvPresents);
  hub->addObserver(this, msgkey::kLevelUp, &SceneBase::addPalyerUpLv);
  hub->addObserver(this, msgkey::kExitGame, &SceneBase::OnExitGame);
  hub->addObserver(this, msgkey::kOpenRecharge, &SceneBase::openCongZhi);
  hub->addObserver(this, msgkey::kAltarGuide, &SceneBase::onGuideJitan);
  hub->addObserver(this, msgkey::kLogout, &SceneBase::onRecvLogout);
  PlayerRecord* record = PlayerRecord::peekInstance();
  // Read at each entry: a hero gained while the screen is up changes nothing until it enters
  // again.
  if (record && record->GetHeroNum() == 2 && record->GetPackHeroNum() == 0)
    hub->addObserver(this, msgkey::kSecondHeroGuide, &SceneBase::onGuideSecondHero);
}

void SceneBase::onExit() {
  MessageCenter* hub = MessageCenter::peekInstance();
  // The membership test fails for the battle screen, and for every screen once
  // dropAllSubscriptions has run.
  if (hub && s_subscribed.count(this)) {
    for (int key : std::initializer_list<int>{msgkey::kServerError, msgkey::kNetFailure, msgkey::kRenownPopup,
                                              msgkey::kLevelUp, msgkey::kOpenRecharge, msgkey::kAltarGuide,
                                              msgkey::kSecondHeroGuide, msgkey::kLogout})
      hub->removeObserver(this, key);
  }
  engine::Scene::onExit();
}

void SceneBase::update(float dt) {
  if (m_bShareLayers) ShareLayerManager::GetSingletonPtr()->messUpdate();
  UpdateScene(dt);
}

void SceneBase::updataTime(float) { ShareLayerManager::GetSingletonPtr()->upDateTime(); }

void SceneBase::clearLastError(float) { m_lastErrorCode = 0; }

void SceneBase::onRecvErrorMsg(const game::m_error* reply) {
  if (!reply) return;
  int code = reply->error_code();
  // A repeat of the held code is ignored, and it does not prolong the hold because the timer is
  // restarted only further down. With code 9993 arriving at 0 s, 2 s and 4 s, the second is
  // dropped and the third is shown again. Zero means that no code is held.
  if (m_lastErrorCode > 0 && m_lastErrorCode == code) return;
  m_lastErrorCode = code;
  // Without this, a different code arriving at 2 s would lose its hold at 3 s, through the timer
  // of the first one, instead of at 5 s.
  unschedule(&SceneBase::clearLastError);
  scheduleOnce(&SceneBase::clearLastError, kErrorHoldSeconds);

  char key[32];
  // Code 9993 looks up the text "AA_9993".
  std::snprintf(key, sizeof key, "AA_%d", code);
  std::string text = StringManager::GetSingletonPtr()->GetString(key);

  switch (code) {
    // These two codes show nothing and leave the loading layer as it is, yet they still count as
    // the last error.
    case 1:
    case 3:
      return;
    case 9103:
      // With no shop on this screen the cast gives null, and the error only closes the loading
      // layer.
      if (auto* shop = dynamic_cast<CRechargeLayer*>(getChildByTag(kRechargeTag))) {
        shop->RemoveMyupdate();
        MessageLayer::show(text, MessageLayer::kMessageNormal);
      }
      break;
    case 9901:
      kiro::AlertRecharge::show();
      break;
    case 9991:
      MessageLayer::show(text, MessageLayer::kMessageRelogin);
      break;
    case 9993:
      ToastLayer::show(text, true);
      break;
    case 9996:
      MessageLayer::show(text, MessageLayer::kMessageUpdate);
      break;
    default:
      MessageLayer::show(text, MessageLayer::kMessageNormal);
      break;
  }
  LoadingLayer::close();
}

// Has no repeat guard, unlike onRecvErrorMsg: every failure reported opens a dialog.
void SceneBase::onRecvNetError(void*) {
  LoadingLayer::close();
  MessageLayer::show(StringManager::GetSingletonPtr()->GetString("AA_9000"), MessageLayer::kMessageNormal);
}

void SceneBase::onRecvPresents(void*) {
  if (PresentLayer* layer = PresentLayer::create()) layer->setData(kPresentsData);
}

void SceneBase::addPalyerUpLv(void*) {
  PlayerUpgradeLayer* layer = PlayerUpgradeLayer::create();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  // Attached to whichever scene the director is running, which need not be this screen.
  if (layer && running) running->addChild(layer, PlayerUpgradeLayer::kZOrder);
}

void SceneBase::OnExitGame(void*) { GameProxy::Exit(ExitBack::getInstence()); }

void SceneBase::openCongZhi(void*) {
  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  // A shop already attached is reused and only made visible again. The second lookup below serves
  // both cases and copes with a layer that could not be added.
  if (!getChildByTag(kRechargeTag)) {
    share->AddLayer(this, kRechargeTag, engine::Point(0, 0), 0);
    if (engine::Node* shop = share->GetLayer(kRechargeTag)) shop->setZOrder(kRechargeZOrder);
  }
  if (auto* shop = dynamic_cast<CRechargeLayer*>(getChildByTag(kRechargeTag))) shop->ReVisiable(true);
}

void SceneBase::onGuideJitan(void*) {
  GuideLayer::m_current_index = kGuideJitanStep;
  GuideLayer::getInstance()->startGuide(kGuideJitanStep);
  // The flag is static, so it outlasts this screen and applies to a main screen built later.
  SC_Main::m_allow_show_notice = false;
}

void SceneBase::onGuideSecondHero(void*) {
  GuideLayer::m_current_index = kGuideSecondHeroStep;
  GuideLayer::getInstance()->startGuide(kGuideSecondHeroStep);
  SC_Main::m_allow_show_notice = false;
}

// The manager also ends the login's player record, after the old screen has left the stage when a
// delayed switch is involved.
void SceneBase::onRecvLogout(void*) { SceneMgr::GetSingletonPtr()->backToLogin(); }

void SceneBase::checkRechargeOrders() {
  // One loop at a time. When createIfOrders gives null no timer starts, and a later call may try
  // again.
  if (m_orderCheck) return;
  m_orderCheck = StoreOrderCheck::createIfOrders();
  if (m_orderCheck) schedule(&SceneBase::onRechargeCheckSchedule, kOrderCheckSeconds);
}

void SceneBase::onRechargeCheckSchedule(float) {
  // A true result from tick keeps the loop going; otherwise the timer stops and the check is
  // released, which lets checkRechargeOrders start a new one.
  if (m_orderCheck && m_orderCheck->tick()) return;
  unschedule(&SceneBase::onRechargeCheckSchedule);
  m_orderCheck = nullptr;
}

int SceneBase::getPendingOrderIndex() const { return m_orderCheck ? m_orderCheck->getPendingIndex() : 0; }

const std::string& SceneBase::getCurrentOrderNo() const {
  // Static, so that the reference returned when no check is running stays valid after the call.
  static const std::string kNone;
  return m_orderCheck ? m_orderCheck->getCurrentOrderNo() : kNone;
}
