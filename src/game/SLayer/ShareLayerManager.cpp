/*
 * Creates the shared overlays once, keeps them alive in m_layers and lends them to screens.
 * AddLayer takes a layer off its old parent, puts it on the new one and starts a half-second wait
 * before m_touchReady turns true; RemoveChild detaches without destroying, so the same object can
 * be lent again. The broadcast bar also remembers its scene, and that pointer has to change
 * together with the bar's parent. upDateTime is separate from the layers: it counts down the point
 * timers in PlayerRecord and publishes a message for each point gained.
 */
#include "game/SLayer/ShareLayerManager.h"

#include "core/Record/PlayerRecord.h"
#include "game/SLayer/BroadcastLayer.h"
#include "game/Layer/HeroListItem.h"
#include "game/SLayer/CLevelUpLayer.h"
#include "game/SLayer/CPlayerInfoLayer.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/HeroInfoLayer.h"
#include "game/SLayer/HeroListLayer.h"
#include "game/SLayer/MainLabelLayer.h"
#include "game/SLayer/MessageBoxLayer.h"
#include "game/SLayer/SelfInfoBoardLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/Scene/SceneBase.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"

#include <algorithm>

ShareLayerManager* ShareLayerManager::m_ptr = nullptr;

namespace {
// Together with the manager's address this identifies the touch timer, so scheduling, querying and
// unscheduling must use the same key.
const char* const kTouchTimerKey = "ShareLayerManager::setTouchEanbled";
}

ShareLayerManager* ShareLayerManager::GetSingletonPtr() {
  if (!m_ptr) m_ptr = new ShareLayerManager();
  return m_ptr;
}

void ShareLayerManager::destroyInstance() {
  ShareLayerManager* mgr = m_ptr;
  // Cleared before the delete, so code that runs during the destruction finds no manager through
  // peekInstance.
  m_ptr = nullptr;
  delete mgr;
}

ShareLayerManager::ShareLayerManager() {
  // The order matters: the board must exist before the player info strip, which receives it
  // through SetData.
  const shareLayer_t order[] = {kHeroList, kMainLabel, kBroadcast, kMessageBox, kHeroInfo,
                                kSelfInfoBoard, kLevelUp, kRecharge, kPlayerInfo};
  SelfInfoBoardLayer* board = nullptr;
  for (shareLayer_t tag : order) {
    ShareLayer* layer = nullptr;
    switch (tag) {
      case kMainLabel:
        layer = MainLabelLayer::create();
        break;
      case kBroadcast:
        layer = m_broadcast = BroadcastLayer::create();
        break;
      case kSelfInfoBoard:
        layer = board = SelfInfoBoardLayer::create();
        break;
      case kRecharge:
        layer = CRechargeLayer::create();
        break;
      case kPlayerInfo: {
        CPlayerInfoLayer* strip = CPlayerInfoLayer::create();
        strip->SetData(board);
        layer = strip;
        break;
      }
      case kHeroList:
        layer = HeroListLayer::create();
        break;
      case kHeroInfo:
        layer = HeroInfoLayer::create();
        break;
      case kLevelUp:
        layer = CLevelUpLayer::create();
        break;
      case kMessageBox:
        layer = MessageBoxLayer::create();
        break;
      default:
        layer = ShareLayer::create(tag);
        break;
    }
    if (!layer) continue;
    layer->setTag(tag);
    // adopt takes over the layer's lasting reference instead of adding another, so clearing
    // m_layers gives it up.
    m_layers.push_back(engine::RefPtr<ShareLayer>::adopt(layer));
  }
  for (ShareLayer* layer : m_layers) layer->Prepare();
  // The main city's line-up cards show their hero in the info panel.
  HeroListItem::s_showHeroInfo = [](Hero* hero, int index) {
    // The hook looks the manager up on each call instead of capturing this, so it does nothing
    // once the manager is gone.
    if (!m_ptr) return;
    if (auto* info = dynamic_cast<HeroInfoLayer*>(m_ptr->GetLayer(kHeroInfo))) info->SetHero(hero, index);
  };
}

ShareLayerManager::~ShareLayerManager() {
  if (m_ptr == this) m_ptr = nullptr;
  HeroListItem::s_showHeroInfo = nullptr;
  // Asks first whether a director exists, so that teardown does not create one just to cancel a
  // timer.
  if (engine::Director::hasInstance())
    engine::Director::getInstance()->getScheduler()->unschedule(kTouchTimerKey, this);
  // Layers leave their screens before the references are dropped; otherwise a parent could keep an
  // overlay alive after its manager.
  for (ShareLayer* layer : m_layers)
    if (layer->getParent()) layer->getParent()->removeChild(layer, true);
  m_layers.clear();
}

ShareLayer* ShareLayerManager::GetLayer(shareLayer_t tag) const {
  for (ShareLayer* layer : m_layers)
    if (layer->getTag() == tag) return layer;
  return nullptr;
}

void ShareLayerManager::AddLayer(engine::Node* parent, shareLayer_t tag, const engine::Point& pos, int z) {
  // Tags outside 100 to 108, including the -1 that RemoveChild accepts, give null here and fail
  // the check below.
  ShareLayer* layer = (tag >= kMainLabel && tag <= kPlayerInfo) ? GetLayer(tag) : nullptr;
  ENGINE_CHECK(layer && parent, "should not run here!");
  layer->DOAddLayer(parent);
  // A layer still sitting on another node is taken off it first: a node has one parent.
  if (layer->getParent() && layer->getParent() != parent) {
    // The bar must not go on naming a scene it is leaving; UpdateBroadcast sets the new scene
    // after AddLayer returns.
    if (tag == kBroadcast && m_broadcast->GetCurrentSceneBase() == layer->getParent())
      m_broadcast->SetCurrentSceneBase(nullptr);
    layer->getParent()->removeChild(layer, false);
  }
  layer->setPosition(pos);
  // On the same parent only the order changes, since a node that already has a parent must not be
  // added again.
  if (layer->getParent() == parent)
    parent->reorderChild(layer, z);
  else
    parent->addChild(layer, z);
  // The board ends up at z-order 2 whatever z the caller passed.
  if (tag == kSelfInfoBoard) layer->setZOrder(2);

  m_touchReady = false;
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // A running timer is not restarted: layers added at 0 and 0.3 seconds both become ready at about
  // 0.5.
  if (!scheduler->isScheduled(kTouchTimerKey, this))
    // Not retained: the manager is deleted directly at teardown and unschedules itself then.
    scheduler->schedule([this](float dt) { setTouchEanbled(dt); }, static_cast<void*>(this), kTouchTimerKey, 0.5);
}

bool ShareLayerManager::isTouchPending() const {
  return engine::Director::getInstance()->getScheduler()->isScheduled(kTouchTimerKey, this);
}

void ShareLayerManager::setTouchEanbled(float) {
  // Unscheduling itself makes the repeating timer fire once for each wait.
  engine::Director::getInstance()->getScheduler()->unschedule(kTouchTimerKey, this);
  m_touchReady = true;
}

void ShareLayerManager::RemoveChild(engine::Node* parent, shareLayer_t tag) {
  for (ShareLayer* layer : m_layers) {
    // A null parent matches no layer, so detached layers are not touched.
    if (!parent || layer->getParent() != parent) continue;
    if (tag != -1 && layer->getTag() != tag) continue;
    layer->DORemoveLayer(parent);
    // Passing false skips the cleanup, because the layer will be used again; m_layers still holds
    // it after the parent lets go.
    parent->removeChild(layer, false);
    layer->UnRegisterTouchDispatch();
  }
  // With the scene forgotten, the next UpdateBroadcast that names a scene attaches the bar again.
  if ((tag == -1 || tag == kBroadcast) && m_broadcast) m_broadcast->SetCurrentSceneBase(nullptr);
}

const engine::Node* ShareLayerManager::getBroadcastScene() const {
  return m_broadcast ? static_cast<const engine::Node*>(m_broadcast->GetCurrentSceneBase()) : nullptr;
}

const std::vector<std::string>& ShareLayerManager::getBroadcastQueue() const {
  static const std::vector<std::string> kNone;
  return m_broadcast ? m_broadcast->getQueue() : kNone;
}

// A change of scene detaches the bar from the old one and attaches it to the new; a null scene
// only detaches it. Text is queued in either case, and also when the scene stays the same.
void ShareLayerManager::UpdateBroadcast(SceneBase* scene, const char* text) {
  if (!m_broadcast) return;
  if (scene != m_broadcast->GetCurrentSceneBase()) {
    if (SceneBase* current = m_broadcast->GetCurrentSceneBase()) RemoveChild(current, kBroadcast);
    if (scene) {
      AddLayer(scene, kBroadcast, engine::Point(0, 0), 1);
      // Must follow AddLayer, which may clear the scene while moving the bar.
      m_broadcast->SetCurrentSceneBase(scene);
    }
  }
  if (text) m_broadcast->PushContent(text);
}

void ShareLayerManager::messUpdate() {
  ++m_messUpdates;
  if (m_broadcast) m_broadcast->messUpdate();
}

void ShareLayerManager::PopupMessage(const engine::Node* parent, const char* text, MessageBoxObserver* observer,
                                     messageBoxType_t type) {
  // The box decides by the node it actually sits on, and each call names the observer of the
  // presses that follow.
  MessageBoxLayer::PopupMessage(const_cast<engine::Node*>(parent), text ? text : "", observer, type);
}

void ShareLayerManager::HideMessageBox() { MessageBoxLayer::HideMessageBox(); }

void ShareLayerManager::setHeroInfo() {
  engine::log("ShareLayerManager::setHeroInfo()  start ...");
  ShareLayer* heroList = GetLayer(kHeroList);
  ShareLayer* heroInfo = GetLayer(kHeroInfo);
  engine::log("m_myHeroList : %d", heroList ? 1 : 0);
  engine::log("m_heroInfoLayer : %d", heroInfo ? 1 : 0);
  if (auto* strip = dynamic_cast<HeroListLayer*>(heroList)) {
    // Only the strip is checked; a missing info panel is passed on as null.
    strip->UpdateHeroClick(0);
    strip->SetHeroInfoLayer(dynamic_cast<HeroInfoLayer*>(heroInfo));
  }
  engine::log("ShareLayerManager::setHeroInfo()  end ...");
}

void ShareLayerManager::setSelfInfo() {
  if (auto* board = dynamic_cast<SelfInfoBoardLayer*>(GetLayer(kSelfInfoBoard))) board->SetPlayerData();
}

void ShareLayerManager::UnRegisterTouchDispatch(engine::Node* parent) {
  for (ShareLayer* layer : m_layers)
    if (parent && layer->getParent() == parent) layer->UnRegisterTouchDispatch();
  RemoveChild(parent, -1);
}

// PushState and PopState do the same work: both leave the parent without overlays, so a screen
// that wants them back must call AddLayer again.
bool ShareLayerManager::PushState(engine::Node* parent) {
  UnRegisterTouchDispatch(parent);
  return true;
}

bool ShareLayerManager::PopState(engine::Node* parent) {
  UnRegisterTouchDispatch(parent);
  return true;
}

// Expects one call per second. Going by the caps, FightPowerNum is the strength count and PowerNUm
// the combat count; both go through the same steps, each with its own timer.
void ShareLayerManager::upDateTime() {
  PlayerRecord* rec = PlayerRecord::peekInstance();
  if (!rec) return;
  MessageCenter* hub = MessageCenter::getInstance();

  int s = rec->getStrength_seconds();
  int F = rec->getFightPowerNum();
  // Ts is the time until strength is full: the whole periods after the current one plus the
  // seconds left in it. With 28 points and 600 seconds left it is 1 * 1800 + 600 = 2400.
  int Ts = F < kStrengthCap ? (kStrengthCap - 1 - F) * kRegenSeconds + s : 0;
  int c = rec->getCombat_seconds();
  int P = rec->getPowerNUm();
  int Tc = P < kCombatCap ? (kCombatCap - 1 - P) * kRegenSeconds + c : 0;

  if (s > 0) {
    rec->setStrength_seconds(s - 1);
    if (s - 1 == 0) {
      rec->setFightPowerNum(rec->getFightPowerNum() + 1);
      hub->pushMessage(msgkey::kPlayerChanged, nullptr);
    }
  }
  if (Ts > 0) --Ts;
  // Starts the next period when one has run out: at 28 points and 1 second left, Ts goes from 1801
  // to 1800, the count becomes 29 and the timer restarts at 1800.
  if (rec->getStrength_seconds() == 0) rec->setStrength_seconds(std::min(Ts, kRegenSeconds));

  if (c > 0) {
    rec->setCombat_seconds(c - 1);
    if (c - 1 == 0) {
      rec->setPowerNUm(rec->getPowerNUm() + 1);
      hub->pushMessage(msgkey::kPlayerChanged, nullptr);
    }
  }
  if (Tc > 0) --Tc;
  if (rec->getCombat_seconds() == 0) rec->setCombat_seconds(std::min(Tc, kRegenSeconds));

  // The counts are read again because a point may just have been added. A full count keeps its
  // timer at 0, so the next call adds nothing.
  if (rec->getPowerNUm() > kCombatCap - 1) rec->setCombat_seconds(0);
  if (rec->getFightPowerNum() > kStrengthCap - 1) rec->setStrength_seconds(0);
}
