/*
 * Shows how a siege fight ended and moves the run on from there. WJFightResult takes the round
 * from the current SiegeRun when it is built and the outcome later through setResult; its close
 * button then reads the stored m_result to choose between the next step of the run and
 * WJOverLayer. WJOverLayer is added as a child of the result panel, and its buttons end the run
 * and remove that parent, which takes both panels away. setResult has to come before closing,
 * because m_result starts at 0 and 0 counts as a loss.
 */
#include "game/Layer/WJFightResult.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/DataContainer.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/WJStepLayers.h"
#include "game/Scene/SceneMgr.h"

namespace {

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// A name that the layout lacks, or that is not a label, is passed over without a message.
void setLabel(LayerBase* layout, const char* name, const std::string& value) {
  if (auto* l = dynamic_cast<engine::LabelWidget*>(layout->GetUIWidget(name))) l->setText(value);
}

void prepareLabels(LayerBase* layout, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (auto* l = dynamic_cast<engine::LabelWidget*>(layout->GetUIWidget(name))) {
      l->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(l);
    }
}

void prepareButton(LayerBase* layout, const char* name, engine::Ref* target, engine::SEL_WidgetEvent selector) {
  auto* b = dynamic_cast<engine::Button*>(layout->GetUIWidget(name));
  ENGINE_FOUND(b, "widget", name);
  b->setTouchEnabled(true);
  b->setTitleFontName("res/hkktl_W9.ttf");
  b->addReleaseEvent(target, selector);
}

}  // namespace

// ---- fight result --------------------------------------------------------------------------------

WJFightResult* WJFightResult::create() { return engine::createAutoreleased<WJFightResult>(); }

// Null also serves setResult as the test for a result out of range. 0 and -1 share one picture.
const char* WJFightResult::titleOf(int result) {
  switch (result) {
    case 3: return "PVE14.png";
    case 2: return "PVE15.png";
    case 1: return "PVE16.png";
    case 0:
    case -1: return "PVE12.png";
    case -2: return "PVE13.png";
    case -3: return "PVE11.png";
    default: return nullptr;
  }
}

bool WJFightResult::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_fight_result.json"));
  addChild(m_layout);
  prepareLabels(m_layout, {"txt_tip", "txt_round", "txt_gou_num", "txt_attr", "txt_reward"});
  int round = SiegeRun::current() ? SiegeRun::current()->getRound() : 0;
  // Rounds left to the next multiple of 3: round 4 gives 2, round 6 gives 0. With no run, round is
  // 0 and so is the number shown.
  setLabel(m_layout, "txt_attr", TextFormat::format(text("D94"), {round % 3 == 0 ? 0 : 3 - round % 3}));
  // The same count to the next multiple of 5: round 7 gives 3, round 10 gives 0.
  setLabel(m_layout, "txt_reward", TextFormat::format(text("D95"), {round % 5 == 0 ? 0 : 5 - round % 5}));
  prepareButton(m_layout, "btn_replay", this, widget_selector(WJFightResult::onBtnReplayClick));
  prepareButton(m_layout, "btn_close", this, widget_selector(WJFightResult::onBtnCloseClick));
  return true;
}

void WJFightResult::onEnter() {
  engine::UILayer::onEnter();
  // Set on entering, when the layer already has its place in the scene, to draw it above siblings
  // with a lower order.
  setZOrder(kZOrder);
}

bool WJFightResult::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// For a win the stars equal the result and the round shown is 4 less the result: 3 gives round 1
// with three stars, 1 gives round 3 with one star. A loss mirrors the rounds without stars: -3
// gives round 1, -2 round 2, and -1 and 0 round 3.
void WJFightResult::setResult(int index, int result) {
  m_result = result;
  int roundShown = 0;
  int starsShown = 3;
  switch (result) {
    case 3: roundShown = 1; break;
    case 2: roundShown = 2, starsShown = 2; break;
    case 1: roundShown = 3, starsShown = 1; break;
    case 0:
    case -1: roundShown = 3, starsShown = 0; break;
    case -2: roundShown = 2, starsShown = 0; break;
    case -3: roundShown = 1, starsShown = 0; break;
    // Any other value leaves roundShown at 0, which empties the round label. The starsShown
    // default of 3 is not used then, since titleOf returns null and the stars and the tip stay as
    // they were.
    default: break;
  }
  if (const char* title = titleOf(result))
    if (auto* img = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_title"))) img->loadTexture(title);
  setLabel(m_layout, "txt_round", roundShown ? TextFormat::format(text("D90"), {roundShown}) : std::string());
  if (titleOf(result)) {
    const char* const stars[3] = {"img_star_1", "img_star_2", "img_star_3"};  // layout-name
    // Stars fill from the first: two stars show img_star_1 and img_star_2 and hide img_star_3.
    for (int k = 0; k < 3; ++k)
      if (engine::Widget* star = m_layout->GetUIWidget(stars[k])) star->setVisible(k < starsShown);
    if (engine::Widget* tip = m_layout->GetUIWidget("txt_tip")) tip->setVisible(result >= 1);
  }
  // Stars won times the opponent's factor, which is 3 for index 0 and falls to 1 for index 2.
  // Result 2 against index 1 reads 2x2; a loss of -2 against index 2 is raised to 0 and reads 0x1.
  setLabel(m_layout, "txt_gou_num", TextFormat::format("%dx%d", {std::max(result, 0), 3 - index}));
}

void WJFightResult::onBtnReplayClick(engine::Ref*) {
  click();
  DataContainer* c = DataContainer::getInstance();
  // The replay is built from the report held in the session container. The panel is not removed
  // and m_result does not change, so closing afterwards still takes the same path.
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createFight(c->getBattleReport(), c->getBattleReportRank()));
}

void WJFightResult::onBtnCloseClick(engine::Ref* sender) {
  // Turned off at once, so a second tap cannot add another WJOverLayer or move the run on twice.
  if (auto* button = dynamic_cast<engine::Widget*>(sender)) button->setTouchEnabled(false);
  click();
  if (m_result < 1) {
    // Added to this panel and not beside it, because WJOverLayer closes by removing its parent.
    if (WJOverLayer* over = WJOverLayer::create()) addChild(over);
    return;
  }
  if (SiegeRun* siege = SiegeRun::current()) siege->setLayerType(SiegeRun::nextAfterRound(siege->getRound()));
  // Last, since leaving the parent may release this panel.
  removeFromParent();
}

// ---- end of a run ----------------------------------------------------------------------------------

WJOverLayer* WJOverLayer::create() { return engine::createAutoreleased<WJOverLayer>(); }

bool WJOverLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_result_2.json"));
  addChild(m_layout);
  prepareLabels(m_layout, {"txt_1", "txt_gou", "txt_tip", "txt_get_gou"});
  SiegeRun* siege = SiegeRun::current();
  const int round = siege ? siege->getRound() : 0;
  // The round the run stopped in was not passed, so one is taken off: a run that ends in round 5
  // shows 4.
  setLabel(m_layout, "txt_1", TextFormat::format(text("D143"), {round - 1}));
  setLabel(m_layout, "txt_gou", TextFormat::format("%d", {siege ? siege->getStarNum() : 0}));
  if (auto* gou = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_gou")))
    gou->setColor(engine::Color3B(139, 0, 2));
  setLabel(m_layout, "txt_tip", text("D145"));
  // Both buttons share one handler, so closing and confirming end the run alike.
  prepareButton(m_layout, "btn_close", this, widget_selector(WJOverLayer::onBtnClick));
  prepareButton(m_layout, "btn_ok", this, widget_selector(WJOverLayer::onBtnClick));
  return true;
}

bool WJOverLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void WJOverLayer::onBtnClick(engine::Ref* sender) {
  if (auto* button = dynamic_cast<engine::Widget*>(sender)) button->setTouchEnabled(false);
  click();
  if (SiegeRun* siege = SiegeRun::current()) siege->endRun();
  // Removing the result panel takes this layer with it and may destroy both, so nothing may follow
  // that touches a member.
  if (engine::Node* panel = getParent()) panel->removeFromParent();
}
