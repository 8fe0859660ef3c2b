// layout-check: ZhenRong.json MyHeroList.json
#include "game/Scene/SC_ZhenRong.h"

#include "core/Common/ResManager.h"
#include "core/Net/DataContainer.h"
#include "engine/ui/ImageView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"

SC_ZhenRong* SC_ZhenRong::create() { return engine::createAutoreleased<SC_ZhenRong>(); }

// The hero panel is shared between screens, so it is stepped only while it hangs on this scene.
// Without the parent check this scene would also drive a panel that another screen has taken over.
void SC_ZhenRong::UpdateScene(float dt) {
  if (!ShareLayerManager::peekInstance()) return;
  ShareLayer* info = ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kHeroInfo);
  if (info && info->getParent() == this) info->update(dt);
}

// Rebuilds nothing, unlike onEnter: it only resets the hero panel, and does nothing when the
// manager or the panel does not exist.
void SC_ZhenRong::Resume() {
  if (ShareLayerManager::peekInstance())
    if (ShareLayer* info = ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kHeroInfo)) info->Reset();
}

void SC_ZhenRong::onEnter() {
  // The frame is loaded on every entry; the one of an earlier entry goes first.
  if (engine::Node* old = getChildByName("zhenrong_frame")) old->removeFromParent();
  auto* frame = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ZhenRong.json"));
  frame->setName("zhenrong_frame");
  addChild(frame);
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kHeroList, engine::Point(0, 755), 0);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  shared->AddLayer(this, ShareLayerManager::kHeroInfo, engine::Point(0, 0), 0);
  ShareLayer* info = shared->GetLayer(ShareLayerManager::kHeroInfo);
  // The shared panel may still show what an earlier screen left in it, so it is reset on each
  // entry.
  if (info) info->Reset();
  ShareLayer* list = shared->GetLayer(ShareLayerManager::kHeroList);
  // The cast gives null for a missing list as well as for one of another type, and the background
  // is then left as it is.
  if (auto* listLayer = dynamic_cast<LayerBase*>(list))
    if (engine::Widget* bg = listLayer->GetUIWidget("heroListBg")) bg->setVisible(true);
  DataContainer::getInstance()->setParentScene(SS_ZhenRong);
  auto* picture = dynamic_cast<engine::ImageView*>(frame->GetUIWidget("Img_Info"));
  if (picture) picture->addChild(engine::ImageView::create("CJ06.png"));
  ViewHelper::attachTo(list, ViewHelper::kAttachToTop);
  ViewHelper::attachTo(info, ViewHelper::kAttachToCenter);
  if (picture) ViewHelper::attachTo(picture, ViewHelper::kAttachToTop);
  for (int step : {9, 12, 18, 21}) GuideLayer::getInstance()->startGuide(step);
}

void SC_ZhenRong::onExit() {
  // Nothing in this class adds a child with this tag; a card left open by an overlay is taken off
  // here, so it is not found again on the next entry.
  if (engine::Node* card = getChildByTag(kItemCardTag)) card->removeFromParent();
  // The shared layers are detached before the base class exits, provided the manager still exists.
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}
