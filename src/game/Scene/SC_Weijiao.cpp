/*
 * Mirrors the server's siege record in a set of fields and shows the one step layer that fits it.
 * Entering the scene adds the shared hero list and main label, starts observing the siege reply
 * and then asks for it. onRecvSiege stores the values before it picks a layer, so a layer created
 * there can already read the current run. SiegeRun::current gives other code the living screen as
 * the keeper of that run, or null when none lives.
 */
#include "game/Scene/SC_Weijiao.h"

#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/WJStepLayers.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/game.pb.h"

SC_Weijiao* SC_Weijiao::s_instance = nullptr;

SC_Weijiao* SC_Weijiao::create() { return engine::createAutoreleased<SC_Weijiao>(); }

SC_Weijiao* SC_Weijiao::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

// The first living screen claims the static pointer and a second one leaves it alone; the
// destructor clears it only when it points to the screen being destroyed.
SC_Weijiao::SC_Weijiao() {
  if (!s_instance) s_instance = this;
}

SC_Weijiao::~SC_Weijiao() {
  if (s_instance == this) s_instance = nullptr;
}

bool SC_Weijiao::init() {
  if (!SceneBase::init()) return false;
  if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, -1);
  }
  return true;
}

void SC_Weijiao::onEnter() {
  SceneBase::onEnter();
  LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kHeroList, engine::Point(0, 0), 0);
  if (ShareLayer* list = shared->GetLayer(ShareLayerManager::kHeroList)) {
    list->setPositionY(list->getPositionY() + kHeroListLift);
    ViewHelper::attachTo(list, ViewHelper::kAttachToTop);
  }
  DataContainer::getInstance()->setParentScene(SS_Weijiao);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  if (auto* list = dynamic_cast<LayerBase*>(shared->GetLayer(ShareLayerManager::kHeroList)))
    if (engine::Widget* back = list->GetUIWidget("heroListBg")) back->setVisible(true);
  // The observer is registered before the request so that the reply finds its handler. The loading
  // layer shown above is closed by onRecvSiege, or at once when nothing is requested.
  MessageCenter::getInstance()->observe(this, msgkey::kSiegeList, &SC_Weijiao::onRecvSiege);
  if (m_needRequest) Client::getInstance()->request_sieges();
  else LoadingLayer::close();
}

void SC_Weijiao::onExit() {
  // The managers are looked up with peekInstance so that leaving the scene does not need them to
  // exist still.
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeObserver(this, msgkey::kSiegeList);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

SiegeRun* SiegeRun::current() { return SC_Weijiao::peekInstance(); }

// Five is tested before three, so round 15 leads to the reward, round 9 to the bonus and round 7
// to the next opponent.
SiegeRun::LayerType SiegeRun::nextAfterRound(int round) {
  if (round % 5 == 0) return kGetReward;
  if (round % 3 == 0) return kAddAttr;
  return kSelectNpc;
}

// Having no run left outweighs the step. With a run left, step 1 offers the bonus only if the last
// run earned stars; with 0 stars it gives the main layer.
int SC_Weijiao::layerOfStep(int remainSiege, int step, int lastStar) {
  if (remainSiege < 1) return kMain;
  switch (step) {
    case 0: return kMain;
    case 1: return lastStar > 0 ? kSelectAttr : kMain;
    case 2: return kSelectNpc;
    case 3: return kAddAttr;
    case 4: return kGetReward;
    default: return 0;
  }
}

void SC_Weijiao::setBonuses(int hp, int attack, int def, int force) {
  setAddHP(hp);
  setAddAttack(attack);
  setAddDef(def);
  setAddForce(force);
}

void SC_Weijiao::setLayerType(LayerType type) {
  m_layerType = type;
  // The reference held in m_stepLayer keeps the old layer alive after it leaves the scene, until
  // the assignment below replaces it.
  if (m_stepLayer) m_stepLayer->removeFromParent();
  engine::Layer* layer = nullptr;
  switch (type) {
    case kSelectAttr: layer = WJSelectAttrLayer::create(); break;
    case kSelectNpc: layer = WJSelectNPCLayer::create(); break;
    case kAddAttr: layer = WJAddAttrLayer::create(); break;
    case kGetReward: layer = WJGetRewardLayer::create(); break;
    default:
      m_layerType = kMain;
      layer = WJMainLayer::create();
      break;
  }
  m_stepLayer = layer;
  m_hasLayer = layer != nullptr;
  if (!layer) return;
  addChild(layer, -1);
  ViewHelper::attachTo(layer, ViewHelper::kAttachToCenter);
}

void SC_Weijiao::endRun() {
  setGouyu(0);
  setRemainSiege(getRemainSiege() - 1);
  setLayerType(kMain);
  setRound(0);
  setStarNum(0);
  setUseStar(0);
  setBonuses(0, 0, 0, 0);
}

void SC_Weijiao::onRecvSiege(const game::m_sieges_index* payload) {
  if (!payload) {
    LoadingLayer::close();
    return;
  }
  const auto& reply = *payload;
  setRemainSiege(reply.remain_siege());
  setSiegeRound(reply.siege_round());
  setSiegeStar(reply.siege_star());
  setSiegeLastStar(reply.siege_last_star());
  setStarNum(reply.star());
  setRank(reply.rank());
  setStep(reply.step());
  setUseStar(reply.used_star());
  setBonuses(reply.blood(), reply.attack(), reply.defense(), reply.force());
  // A round of 0 in the reply keeps the round already held.
  if (reply.round() != 0) setRound(reply.round());
  const int target = layerOfStep(reply.remain_siege(), reply.step(), reply.siege_last_star());
  // m_layerType starts as kMain, so without m_hasLayer a first reply asking for the main layer
  // would show nothing. A layer already on screen is not rebuilt.
  if (target != 0 && !(m_hasLayer && m_layerType == target)) setLayerType(static_cast<LayerType>(target));
  LoadingLayer::close();
}
