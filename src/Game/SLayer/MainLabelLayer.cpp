/*
 * Runs the main button bar: a button release closes its guide steps, plays the click and switches
 * the scene, while hub messages put hint marks on buttons. The handlers go no further than their
 * first steps while the overlay manager reports touch as not ready. The timer callbacks do not
 * mark a button themselves; they publish a key, and the observers registered in the constructor do
 * the marking, so every hint ends up in mark().
 */
#include "Game/SLayer/MainLabelLayer.h"

#include "Common/PlatformBridge.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Game/Layer/AnimationHelper.h"
#include "Game/Layer/GuideLayer.h"
#include "Game/SLayer/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "Net/MessageCenter.h"
#include "Net/MessageKeys.h"
#include "engine/ui/Widget.h"

namespace {

const int kClickSound = 3;

bool ready() { return ShareLayerManager::GetSingletonPtr()->isTouchReady(); }

void click() { PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound); }

// Closing a step releases the overlay, so each close asks for the overlay again.
void closeGuides(std::initializer_list<int> steps) {
  for (int step : steps) GuideLayer::getInstance()->close(step);
}

// Back to the root screen, then to `state`.
void goTo(sceneState_t state) {
  // Changes the scene without looking at the current state, unlike the handlers that compare it
  // first.
  SceneMgr* mgr = SceneMgr::GetSingletonPtr();
  mgr->PopToRoot();
  mgr->changeSceneTo(state, false);
}

}  // namespace

MainLabelLayer::MainLabelLayer() : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("MainBg.json")) {
  setTouchPriority(kTouchPriority);
  MapRelease("bt_chuangguan", widget_selector(MainLabelLayer::OnChuangGuan));
  MapRelease("bt_mainPage", widget_selector(MainLabelLayer::OnMainPage));
  MapRelease("bt_lilian", widget_selector(MainLabelLayer::OnLiLian));
  MapRelease("bt_buzheng", widget_selector(MainLabelLayer::OnBuZheng));
  MapRelease("Button_street", widget_selector(MainLabelLayer::OnStreet));
  MapRelease("Button_reward", widget_selector(MainLabelLayer::OnReward));

  MessageCenter* hub = MessageCenter::getInstance();
  // All four keys share one mark on "Button_reward", so pressing that button clears it whichever
  // key set it.
  for (int key : {msgkey::kHintMeal, msgkey::kHintReward1, msgkey::kHintReward2, msgkey::kHintReward3})
    hub->addObserver(this, key, &MainLabelLayer::onMarkReward);
  hub->addObserver(this, msgkey::kHintMarket, &MainLabelLayer::onMarkStreet);
  hub->addObserver(this, msgkey::kHintTrials, &MainLabelLayer::onMarkLiLian);
  hub->addObserver(this, msgkey::kHintCampaign, &MainLabelLayer::onMarkChuangGuan);
}

void MainLabelLayer::mark(const char* button) {
  engine::Widget* w = GetUIWidget(button);
  // The tag check keeps a repeated message from stacking a second mark. It works as long as the
  // added animation carries kHintTag, which unmark relies on too.
  if (w && !w->getRenderer()->getChildByTag(kHintTag)) AnimationHelper::getInstance()->addAnimationForTishi(w);
}

void MainLabelLayer::unmark(const char* button) {
  if (engine::Widget* w = GetUIWidget(button)) w->getRenderer()->removeChildByTag(kHintTag);
}

bool MainLabelLayer::isMarked(const char* button) const {
  engine::Widget* w = GetUIWidget(button);
  return w && w->getRenderer()->getChildByTag(kHintTag);
}

void MainLabelLayer::onMarkReward(void*) { mark("Button_reward"); }
void MainLabelLayer::onMarkStreet(void*) { mark("Button_street"); }
void MainLabelLayer::onMarkLiLian(void*) { mark("bt_lilian"); }
void MainLabelLayer::onMarkChuangGuan(void*) { mark("bt_chuangguan"); }

void MainLabelLayer::OnReward(engine::Ref*) {
  // The mark goes even when the press is then ignored; the other handlers that clear one do so
  // only after ready().
  unmark("Button_reward");
  if (!ready()) return;
  click();
  goTo(12);
}

void MainLabelLayer::OnStreet(engine::Ref*) {
  // Closed before the ready() check, so the guide step ends even if the press leads nowhere.
  closeGuides({5});
  if (!ready()) return;
  unmark("Button_street");
  click();
  goTo(13);
}

void MainLabelLayer::OnChuangGuan(engine::Ref*) {
  closeGuides({1, 12, 21, 63});
  if (!ready()) return;
  unmark("bt_chuangguan");
  click();
  SceneMgr* mgr = SceneMgr::GetSingletonPtr();
  mgr->PopToRoot();
  // Read after the pop, so it is the state left once the stack is unwound; when that is already 2,
  // no change is needed.
  if (mgr->GetCurrentSceneState() != 2) mgr->changeSceneTo(2, false);
}

void MainLabelLayer::OnBuZheng(engine::Ref*) {
  closeGuides({8, 17});
  if (!ready()) return;
  click();
  goTo(5);
}

void MainLabelLayer::OnLiLian(engine::Ref*) {
  if (!ready()) return;
  // Here the guide is closed only once the press counts, and forceClose follows the single step.
  closeGuides({33});
  GuideLayer::getInstance()->forceClose();
  click();
  SceneMgr* mgr = SceneMgr::GetSingletonPtr();
  sceneState_t state = mgr->GetCurrentSceneState();
  // In these three states the screen stays and the mark is kept, though the guide is closed and
  // the click has sounded.
  if (state == 3 || state == 32 || state == 33) return;
  unmark("bt_lilian");
  // No pop to the root comes before this change, unlike in the other handlers.
  mgr->changeSceneTo(32, false);
  tarckEvent(StringManager::GetSingletonPtr()->GetString("A86"));
}

void MainLabelLayer::OnMainPage(engine::Ref*) {
  if (!ready()) return;
  closeGuides({21, 26, 46, 66, 72, 75, 52, 58, 82});
  click();
  SceneMgr* mgr = SceneMgr::GetSingletonPtr();
  mgr->PopToRoot();
  if (mgr->GetCurrentSceneState() != 1) mgr->changeSceneTo(1, false);
  else GuideLayer::offerCitySteps();  // no entry comes to offer the step that follows
}

// Unscheduling itself first makes the callback fire once per scheduling. The two callbacks below
// follow the same pattern with their own keys.
void MainLabelLayer::onTimeNotifyDrink(float) {
  unschedule(&MainLabelLayer::onTimeNotifyDrink);
  MessageCenter::getInstance()->pushMessage(msgkey::kHintMeal, nullptr);
}

void MainLabelLayer::onTimeNotifyShijing(float) {
  unschedule(&MainLabelLayer::onTimeNotifyShijing);
  MessageCenter::getInstance()->pushMessage(msgkey::kHintMarket, nullptr);
}

void MainLabelLayer::onTimeNotifyTaofa(float) {
  unschedule(&MainLabelLayer::onTimeNotifyTaofa);
  MessageCenter::getInstance()->pushMessage(msgkey::kHintTrials, nullptr);
}
