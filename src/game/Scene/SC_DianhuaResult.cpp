// layout-check: hero_dianhua_result.json
#include "game/Scene/SC_DianhuaResult.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <tuple>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Consumable.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_Dianhua.h"
#include "game/Scene/SceneMgr.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRise(154, 205, 50);
const engine::Color3B kFall(255, 0, 0);

using screen::click;

using screen::text;

// Maps any star count to 0 to 4: 1 gives 0, 5 gives 3 and 8 gives 4. The names built from it
// therefore stay within S_wk7.png to S_wk11.png and XJ1.png to XJ5.png.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }

void moveBy(engine::Widget* w, float dy) {
  if (w) w->setPositionY(w->getPositionY() + dy);
}

}  // namespace

SC_DianhuaResult* SC_DianhuaResult::create() { return engine::createAutoreleased<SC_DianhuaResult>(); }

SC_DianhuaResult::SC_DianhuaResult() = default;

SC_DianhuaResult::~SC_DianhuaResult() = default;

// Prepares what does not depend on the hero: positions, fonts, colours, buttons and the charm
// count. The hero's details and the four rows of numbers stay as the layout has them until setHero
// runs.
bool SC_DianhuaResult::init() {
  if (!SceneBase::init()) return false;
  const float half = ViewHelper::getExtraHeight() / 2;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("hero_dianhua_result.json"));
  m_layout->setPositionY(half);
  // The title bar sits inside the layout and so moves twice, by half the extra height each time;
  // with 80 extra it ends 80 higher, the rest of the layout 40.
  moveBy(m_layout->GetUIWidget("title_back"), half);
  addChild(m_layout.get());
  if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background, -1);
  }
  auto label = [this](const char* name) { return dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name)); };
  // The labels for the changes get a font but no colour here, because setHero picks the colour
  // from the sign of the change.
  for (const char* name : {"txt_hp_add", "txt_attack_add", "txt_def_add", "txt_force_add"})
    if (auto* l = label(name)) l->setFontName(kTextFont);
  if (auto* charms = label("txt_paiyangdan_v")) {
    // The count is read once, here. SC_Dianhua::onRecvUpdate books the cost before it creates this
    // screen, so the label shows what is left: 10 if 60 were held and the mode took 50.
    Consumable* stack = PlayerRecord::GetSingletonPtr()->getConsumableByType(SC_Dianhua::kCharm);
    charms->setText(TextFormat::format("%d", {stack ? stack->getCount() : 0}));
    ViewHelper::addTextBorder(charms);
  }
  m_layout->MapRelease("btn_ok", widget_selector(SC_DianhuaResult::onKeep), this);
  m_layout->MapRelease("btn_cancel", widget_selector(SC_DianhuaResult::onDrop), this);
  for (const char* name : {"btn_ok", "btn_cancel"}) {
    auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name));
    if (!b) continue;
    b->setTouchEnabled(true);
    b->setTitleFontName(kTitleFont);
    if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
  }
  for (const char* name : {"txt_title", "txt_base_attr_right_new"}) {
    if (auto* l = label(name)) {
      l->setFontName(kTitleFont);
      ViewHelper::addTextBorder(l);
    }
  }
  // The last value tells whether the outline is added here. It is false for labels that get theirs
  // where their text is set, in setHero or, for "txt_paiyangdan_v", just above; true there would
  // outline them a second time.
  const std::tuple<const char*, engine::Color3B, bool> looks[] = {
      {"txt_hero_name", kWhite, false},     {"txt_hp_left", kWhite, false},        {"txt_attack_left", kWhite, false},
      {"txt_def_left", kWhite, false},      {"txt_force_left", kWhite, false},     {"txt_paiyangdan", kWhite, true},
      {"txt_base_attr_left", kWhite, true}, {"txt_base_attr_right", kWhite, true}, {"txt_qianli", kWhite, true},
      {"txt_hero_level", kYellow, false},   {"txt_hp_right", kYellow, false},      {"txt_attack_right", kYellow, false},
      {"txt_def_right", kYellow, false},    {"txt_force_right", kYellow, false},   {"txt_paiyangdan_v", kYellow, false},
      {"txt_qianli_v", kYellow, false},
  };
  for (const auto& [name, colour, outlined] : looks) {
    if (auto* l = label(name)) {
      l->setFontName(kTextFont);
      l->setColor(colour);
      if (outlined) ViewHelper::addTextBorder(l);
    }
  }
  return true;
}

// Stores signed changes, not new totals, and draws nothing. It has to be called before setHero, or
// the rows are written with the earlier values, which start at whatever the members hold.
void SC_DianhuaResult::setAttrValue(int life, int attack, int defence, int power) {
  m_life = life;
  m_attack = attack;
  m_defence = defence;
  m_power = power;
}

void SC_DianhuaResult::setHero(Hero* hero) {
  m_hero = hero;
  // The hero is remembered even if nothing can be drawn. With a null hero the labels stay as they
  // are and onKeep sends nothing.
  if (!hero || !m_layout) return;
  auto label = [this](const char* name) { return dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name)); };
  const int star = starIndex(hero->GetStar());
  if (auto* head = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_hero_head")))
    head->loadTexture(hero->GetHeadImageName());
  if (auto* strip = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_hero_star")))
    strip->loadTexture(TextFormat::format("XJ%d.png", {star + 1}));
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_head_back")))
    frame->loadTexture(TextFormat::format("S_wk%d.png", {star + 7}));
  const std::pair<const char*, std::string> heading[] = {
      {"txt_hero_name", hero->GetHeroName()},
      {"txt_hero_level", TextFormat::format("%s%d", {text("A591"), hero->GetLevel()})}};
  for (const auto& [name, value] : heading) {
    if (auto* l = label(name)) {
      l->setText(value);
      ViewHelper::addTextBorder(l);
    }
  }
  // Each row names the labels for the current value, the value if kept and the change, followed by
  // the two numbers. A current 120 with a change of -5 reads 120, 115 and "-5" in red; with +8 it
  // reads 120, 128 and "+8" in green.
  const std::tuple<const char*, const char*, const char*, int, int> rows[] = {
      {"txt_hp_left", "txt_hp_right", "txt_hp_add", SC_Dianhua::shownLife(hero), m_life},
      {"txt_attack_left", "txt_attack_right", "txt_attack_add", SC_Dianhua::shownAttack(hero), m_attack},
      {"txt_def_left", "txt_def_right", "txt_def_add", SC_Dianhua::shownDefence(hero), m_defence},
      {"txt_force_left", "txt_force_right", "txt_force_add", SC_Dianhua::shownPower(hero), m_power},
  };
  for (const auto& [left, right, add, now, change] : rows) {
    if (auto* l = label(left)) {
      l->setText(TextFormat::format("%d", {now}));
      ViewHelper::addTextBorder(l);
    }
    if (auto* l = label(right)) {
      l->setText(TextFormat::format("%d", {now + change}));
      ViewHelper::addTextBorder(l);
    }
    if (auto* l = label(add)) {
      // An unchanged attribute hides its label instead of showing a zero. Setting the visibility
      // both ways brings the label back if a later call has a change to show.
      l->setVisible(change != 0);
      if (change != 0) {
        // "%d" writes a sign for negative numbers only, so a rise needs the plus in its format.
        l->setText(TextFormat::format(change > 0 ? "+%d" : "%d", {change}));
        l->setColor(change > 0 ? kRise : kFall);
        ViewHelper::addTextBorder(l);
      }
    }
  }
  if (auto* l = label("txt_qianli_v")) {
    l->setText(TextFormat::format("%d", {hero->GetStage()}));
    ViewHelper::addTextBorder(l);
  }
}

void SC_DianhuaResult::onEnter() {
  SceneBase::onEnter();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), -1);
  // The player info layer is fetched back from the manager to be aligned, so it has to be added
  // first.
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kPlayerInfo), ViewHelper::kAttachToTop);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  // Paired with the removal in onExit, so an answer to the apply request is handled while this
  // screen is entered.
  MessageCenter::getInstance()->observe(this, msgkey::kCardApplyChange, &SC_DianhuaResult::onRecvApply);
}

void SC_DianhuaResult::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  // The shared layers are taken off this scene before the base class leaves, and only if the
  // manager still lives.
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Sends the hero's identifier without the four changes, and alters nothing locally. The hero is
// updated in onRecvApply, once the answer has come.
void SC_DianhuaResult::onKeep(engine::Ref*) {
  click();
  if (!m_hero) return;
  LoadingLayer::show(1);
  Client::getInstance()->request_hero_update_apply(m_hero->GetUniqueId());
}

// Dropping sends no request and leaves the hero as it was. The charms and gold were booked before
// this screen opened and are not given back here.
void SC_DianhuaResult::onDrop(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->PopState(true);
}

// The answer's content is not read: its arrival confirms the change, and the values applied are
// the ones kept since setAttrValue.
void SC_DianhuaResult::onRecvApply(const game::m_cards_apply_change*) {
  LoadingLayer::close();
  if (m_hero) {
    m_hero->SetBaseLife(m_hero->GetBaseLife() + m_life);
    m_hero->SetBaseAttack(m_hero->GetBaseAttack() + m_attack);
    m_hero->SetBaseDefence(m_hero->GetBaseDefence() + m_defence);
    m_hero->SetBasePower(m_hero->GetBasePower() + m_power);
    // The shown values are computed with these gained points, so they have to grow along with the
    // base values: 12 gained points with a change of -5 become 7.
    m_hero->setHpAdd(m_hero->getHpAdd() + m_life);
    m_hero->setAttAdd(m_hero->getAttAdd() + m_attack);
    m_hero->setDefAdd(m_hero->getDefAdd() + m_defence);
    m_hero->setQiAdd(m_hero->getQiAdd() + m_power);
    // Cleared once applied, so that handling another answer on this screen would add nothing more
    // to the hero.
    m_life = m_attack = m_defence = m_power = 0;
  }
  SceneMgr::GetSingletonPtr()->PopState(true);
  // The flag is a static member of the other scene, so setting it after the pop needs nothing from
  // this one. SC_Dianhua::UpdateScene sees it on its next frame and redraws the hero with the new
  // values.
  SC_Dianhua::m_bUpData = true;
}
