// layout-check: hero_dianhua.json
#include "game/Scene/SC_Dianhua.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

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
#include "game/SLayer/AlertRecharge.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_DianhuaResult.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

bool SC_Dianhua::m_bUpData = false;

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

using screen::text;

// Clamps the stars to 2 to 6 and counts from zero: 1 gives 0, 4 gives 2 and 9 gives 4. The picture
// names are built by adding an offset to this index.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }

// The rows follow the order of DianhuaType, which starts at 1, so kGoldTen (4) is the fourth row:
// 50 charms and 10 gold. Moving a row without its enum value would tie a mode to another one's
// button and price.
const SC_Dianhua::Mode kModes[] = {
    {"btn_dianhua", 5, 0, 0, false},
    {"btn_dianhuas", 50, 0, 1, false},
    {"btn_jing_dianhua", 5, 1, 0, true},
    {"btn_jing_dianhuas", 50, 10, 1, true},
};

void moveBy(engine::Widget* w, float dy) {
  if (w) w->setPositionY(w->getPositionY() + dy);
}

}  // namespace

const SC_Dianhua::Mode& SC_Dianhua::modeOf(DianhuaType type) {
  // A value outside the enum is pulled to the nearest mode, so the index stays within 0 to 3: 0
  // gives the kOnce row, 7 the kGoldTen row.
  const int i = std::min(4, std::max(1, static_cast<int>(type))) - 1;
  return kModes[i];
}

// This and the three functions below return 0 for a null hero. The result screen takes its current
// values from them as well, so a change here shows on both screens.
int SC_Dianhua::shownLife(Hero* h) { return h ? h->GetBaseAndlevelLife() + h->getHpAdd() : 0; }
int SC_Dianhua::shownAttack(Hero* h) { return h ? h->GetBaseAndlevelAttack() + h->getAttAdd() : 0; }
int SC_Dianhua::shownDefence(Hero* h) { return h ? h->GetBaseAndlevelDefence() + h->getDefAdd() : 0; }
int SC_Dianhua::shownPower(Hero* h) { return h ? h->GetBaseAndlevelPower() + h->getQiAdd() : 0; }

SC_Dianhua* SC_Dianhua::create() { return engine::createAutoreleased<SC_Dianhua>(); }

SC_Dianhua::SC_Dianhua() = default;

SC_Dianhua::~SC_Dianhua() = default;

bool SC_Dianhua::init() {
  if (!SceneBase::init()) return false;
  // The layout goes up by half the extra height and the title bar inside it by the same again, so
  // the title rises by the whole: with 100 extra, the layout moves 50 and the title 100.
  const float half = ViewHelper::getExtraHeight() / 2;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("hero_dianhua.json"));
  m_layout->setPositionY(half);
  addChild(m_layout.get());
  if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
    // The background hangs on the scene, not on the layout, so the shift above doesn't move it.
    // Its corner anchor puts it at the scene's origin, and order -1 keeps it behind the layout.
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background, -1);
  }
  if (auto* tip = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_tip"))) tip->setText(text("A596"));
  moveBy(m_layout->GetUIWidget("title_back"), half);

  for (DianhuaType t : {kOnce, kTen, kGoldOnce, kGoldTen}) {
    engine::Widget* b = m_layout->GetUIWidget(modeOf(t).button);
    if (!b) continue;
    b->setTouchEnabled(true);
    // The mode is captured by value, so each button keeps its own after the loop has moved on.
    b->setPhaseListener(engine::TouchEventType::Ended, [this, t](engine::Widget*) { onMode(t); }, this);
  }
  m_layout->MapRelease("btn_ok", widget_selector(SC_Dianhua::onConfirm), this);
  m_layout->MapRelease("btn_exit", widget_selector(SC_Dianhua::onExitTouch), this);
  for (const char* name : {"btn_ok", "btn_exit"}) {
    auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name));
    if (!b) continue;
    b->setTouchEnabled(true);
    b->setTitleFontName(kTitleFont);
    if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
  }
  // Gives the four buttons their first pictures. It has to follow the creation of the layout,
  // since setDianhuaType touches no button without one.
  setDianhuaType(kOnce);

  auto label = [this](const char* name) { return dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name)); };
  if (auto* title = label("txt_title")) {
    title->setFontName(kTitleFont);
    ViewHelper::addTextBorder(title);
  }
  // These prices are plain text and are not read from kModes; a change to the gold column there
  // needs the same change here.
  const std::pair<const char*, const char*> costs[] = {{"txt_jing_dian_cost", "1"}, {"txt_jing_dian_10_cost", "10"}};
  for (const auto& [name, value] : costs) {
    if (auto* l = label(name)) {
      l->setText(value);
      l->setColor(engine::Color3B(255, 255, 0));
      l->setFontName(kTextFont);
      ViewHelper::addTextBorder(l);
    }
  }
  for (const char* name : {"txt_jing_dianhua", "txt_jing_dianhuas", "txt_dianhuas", "txt_dianhua", "txt_dianhuafu", "txt_tip"}) {
    if (auto* l = label(name)) {
      l->setColor(engine::Color3B(255, 255, 255));
      l->setFontName(kTextFont);
      ViewHelper::addTextBorder(l);
    }
  }
  // These labels get no outline here, nor do the four attribute labels below, because drawHero
  // adds it when it sets their text.
  for (const char* name : {"txt_qianli", "txt_hero_name", "txt_hero_level"}) {
    if (auto* l = label(name)) {
      l->setColor(engine::Color3B(255, 255, 255));
      l->setFontName(kTextFont);
    }
  }
  for (const char* name : {"txt_hp", "txt_attack", "txt_def", "txt_force"})
    if (auto* l = label(name)) l->setFontName(kTextFont);
  return true;
}

void SC_Dianhua::setDianhuaType(DianhuaType type) {
  m_type = type;
  if (!m_layout) return;
  // Goes over all four buttons and not just the new one, so the button chosen before gets its
  // plain picture back.
  for (DianhuaType t : {kOnce, kTen, kGoldOnce, kGoldTen})
    if (auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(modeOf(t).button)))
      b->loadTextureNormal(t == type ? "Gy60.png" : "Gy61.png");
}

void SC_Dianhua::onMode(DianhuaType type) {
  click();
  if (type == m_type) return;
  setDianhuaType(type);
}

// The hero is borrowed, not owned, so it has to outlive its use here. A null hero leaves the last
// one's details on the screen, since drawHero then returns at once.
void SC_Dianhua::setHero(Hero* hero) {
  m_hero = hero;
  drawHero();
}

void SC_Dianhua::drawHero() {
  if (!m_hero || !m_layout) return;
  // The same index picks the frame and the star strip: 4 stars give index 2, hence S_wk9.png and
  // XJ3.png.
  const int star = starIndex(m_hero->GetStar());
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_head_back")))
    frame->loadTexture(TextFormat::format("S_wk%d.png", {star + 7}));
  if (auto* head = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_hero_head")))
    head->loadTexture(m_hero->GetHeadImageName());
  if (auto* strip = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_hero_star")))
    strip->loadTexture(TextFormat::format("XJ%d.png", {star + 1}));
  const std::pair<const char*, std::string> labels[] = {
      {"txt_hero_name", m_hero->GetHeroName()},
      {"txt_hero_level", TextFormat::format("%s%d", {text("A591"), m_hero->GetLevel()})},
      {"txt_hp", TextFormat::format("%d", {shownLife(m_hero)})},
      {"txt_attack", TextFormat::format("%d", {shownAttack(m_hero)})},
      {"txt_def", TextFormat::format("%d", {shownDefence(m_hero)})},
      {"txt_force", TextFormat::format("%d", {shownPower(m_hero)})},
      {"txt_qianli", TextFormat::format(text("A455"), {m_hero->GetsurplusPotential()})},
  };
  for (const auto& [name, value] : labels) {
    if (auto* l = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) {
      l->setText(value);
      ViewHelper::addTextBorder(l);
    }
  }
}

// Looks the stack up again on each call, and a missing stack shows as 0. onEnter asks for the
// outline; onRecvUpdate later changes the text without adding it again.
void SC_Dianhua::drawCharms(bool outlined) {
  m_charms = PlayerRecord::GetSingletonPtr()->getConsumableByType(kCharm);
  if (auto* l = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_dianhuafu"))) {
    l->setText(TextFormat::format("%s%d", {text("A605"), m_charms ? m_charms->getCount() : 0}));
    if (outlined) ViewHelper::addTextBorder(l);
  }
}

void SC_Dianhua::UpdateScene(float) {
  // The flag is cleared on every frame, also when no hero is set, so one kept change causes one
  // redraw and a flag raised without a hero is dropped.
  if (m_bUpData && m_hero) drawHero();
  m_bUpData = false;
}

void SC_Dianhua::onEnter() {
  SceneBase::onEnter();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), -1);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kPlayerInfo), ViewHelper::kAttachToTop);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  // Registered on each entry and undone in onExit, so the reply is handled while this scene is
  // entered. The charm line is refreshed on each entry too.
  MessageCenter::getInstance()->observe(this, msgkey::kCardUpdated, &SC_Dianhua::onRecvUpdate);
  drawCharms(true);
}

void SC_Dianhua::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

void SC_Dianhua::onConfirm(engine::Ref*) {
  click();
  if (!m_hero) return;
  const Mode& mode = modeOf(m_type);
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  // Gold is tested before charms, so a player short of both sees the recharge alert. For kGoldTen,
  // 9 gold stops here, while 10 gold with 49 charms passes and stops at the next test. In both
  // cases nothing is sent.
  if (rec->getGoldNum() < mode.gold) {
    kiro::AlertRecharge::show();
    return;
  }
  m_charms = rec->getConsumableByType(kCharm);
  if (!m_charms || m_charms->getCount() < mode.charms) {
    MessageLayer::show(text("A558"), MessageLayer::kMessageNormal);
    return;
  }
  // Remembers the mode that was sent, because m_type follows the buttons and may differ by the
  // time the reply has to be charged.
  m_sent = m_type;
  LoadingLayer::show(1);
  Client::getInstance()->request_hero_update(m_hero->GetUniqueId(), mode.requestType, mode.useGold);
}

void SC_Dianhua::onExitTouch(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->PopState(true);
}

void SC_Dianhua::onRecvUpdate(const game::m_cards_update* payload) {
  LoadingLayer::close();
  // Without a payload the loading layer is closed but nothing is charged and no result opens.
  if (!payload) return;
  const auto& reply = *payload;
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  const Mode& mode = modeOf(m_sent);
  if (rec->getConsumableByType(kCharm)) {
    // The two setters are fed differently: the charms as a negative amount, the gold as the new
    // total, so 25 gold less 10 is passed as 15.
    rec->setConsumableNum(kCharm, -mode.charms);
    if (mode.gold > 0) rec->setGoldNum(rec->getGoldNum() - mode.gold);
  }
  drawCharms(false);
  // The cost is booked before this test, so it is taken from the local record even if there is no
  // hero to show a result for.
  if (!m_hero) return;
  SC_DianhuaResult* result = SC_DianhuaResult::create();
  if (!result) return;
  // The changes have to be set before the hero, since setHero writes the labels from them. The
  // hero itself is not altered here; that waits until the player keeps the result.
  result->setAttrValue(reply.blood(), reply.attack(), reply.defense(), reply.force());
  result->setHero(m_hero);
  SceneMgr::GetSingletonPtr()->PushState(result);
}
