/*
 * Spends stacked souls to raise a hero's stage. setHero and setGhost supply the two records, in
 * either order but after init has loaded the layout, and each refreshes the confirm button through
 * setJuexingBtnState. Confirming only sends a request; onRecvBreak changes the stage, potential
 * and soul count when the reply arrives, then redraws from the same records.
 */
#include "game/Scene/SC_Juexing.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Awakening.h"
#include "core/Record/Ghost.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";
// The hero management tab that lists the soul stacks.
constexpr int kSoulsTab = 3;

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// Clamps the star to 2..6 and maps it to 0..4 for picking images. Star 5 gives 3, so drawHero
// loads S_wk10.png and XJ4.png; star 1 is drawn like 2, and star 7 like 6.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }

// A missing widget is skipped, so callers can pass a lookup result unchecked.
void moveBy(engine::Widget* w, float dy) {
  if (w) w->setPositionY(w->getPositionY() + dy);
}

}  // namespace

SC_Juexing* SC_Juexing::create() { return engine::createAutoreleased<SC_Juexing>(); }

SC_Juexing::SC_Juexing() = default;

SC_Juexing::~SC_Juexing() = default;

bool SC_Juexing::init() {
  if (!SceneBase::init()) return false;
  const float extra = ViewHelper::getExtraHeight();
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("hero_juexing.json"));
  m_layout->setPositionY(extra / 2);
  addChild(m_layout.get());
  if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background, -1);
  }
  if (auto* tip = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_tip"))) {
    tip->setFontName(kTextFont);
    tip->setText(text("A461"));
    ViewHelper::addTextBorder(tip);
  }
  if (engine::Widget* added = m_layout->GetUIWidget("txt_qianli_add")) added->setVisible(false);
  for (const char* name : {"btn_ok", "btn_cancel"}) {
    if (auto* button = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name))) {
      button->setTitleFontName(kTitleFont);
      if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
      // The name is wrapped in std::string because comparing two const char* values would compare
      // addresses, not text.
      button->addReleaseEvent(this, std::string(name) == "btn_ok" ? widget_selector(SC_Juexing::OnTouchOk)
                                                                  : widget_selector(SC_Juexing::OnTouchCancel));
    }
  }
  if (auto* title = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_title"))) {
    title->setFontName(kTitleFont);
    ViewHelper::addTextBorder(title);
  }
  // The whole layout was already raised by half of extra; the title parts take the other half.
  // With extra = 40 they rise 20 + 20 = 40 and the rest only 20.
  for (const char* name : {"img_title_back", "Title_Back"}) moveBy(m_layout->GetUIWidget(name), extra / 2);
  for (const char* name : {"txt_hero_name", "txt_hero_level", "txt_stage", "txt_qianli", "txt_qianli_add", "txt_juexing",
                           "txt_yuanshen"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) label->setFontName(kTextFont);
  // Neither hero nor ghost is set yet, so this leaves the confirm button disabled until both have
  // been given.
  setJuexingBtnState();
  return true;
}

void SC_Juexing::onEnter() {
  SceneBase::onEnter();
  // Registered on entry and removed in onExit, so break replies are handled only while this screen
  // is active.
  MessageCenter::getInstance()->observe(this, msgkey::kGhostDestroyed, &SC_Juexing::onRecvBreak);
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), -1);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kPlayerInfo), ViewHelper::kAttachToTop);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
}

void SC_Juexing::onExit() {
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  MessageCenter::getInstance()->removeAllObservers(this);
  SceneBase::onExit();
}

void SC_Juexing::setHero(Hero* hero) {
  m_hero = hero;
  if (m_hero) drawHero();
}

// A null ghost is stored but nothing is redrawn, so the last soul count stays on the label.
void SC_Juexing::setGhost(Ghost* ghost) {
  m_ghost = ghost;
  if (!m_ghost) return;
  showSouls(m_ghost->getCount());
  setJuexingBtnState();
}

// The button is enabled only with both records, a stage from 0 to 9, a price above zero and enough
// souls. At a price of 30, 29 souls leave it disabled and 30 enable it.
void SC_Juexing::setJuexingBtnState() {
  auto* ok = dynamic_cast<engine::Button*>(m_layout ? m_layout->GetUIWidget("btn_ok") : nullptr);
  ENGINE_FOUND(ok, "widget", "btn_ok");
  bool enabled = false;
  if (m_hero && m_ghost) {
    const int stage = m_hero->GetStage();
    const int need = awakening::soulsToAwaken(m_hero->GetStar(), stage);
    enabled = stage >= 0 && stage <= 9 && need > 0 && m_ghost->getCount() >= need;
  }
  ok->setTouchEnabled(enabled);
  ok->setBright(enabled);
}

// Reads m_hero without a test, so callers check it first. It ends by refreshing the button,
// because a new stage can change the price.
void SC_Juexing::drawHero() {
  const int star = m_hero->GetStar();
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_head_back")))
    frame->loadTexture(TextFormat::format("S_wk%d.png", {starIndex(star) + 7}));
  if (auto* head = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_hero_head")))
    head->loadTexture(m_hero->GetHeadImageName());
  if (auto* strip = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_hero_star")))
    strip->loadTexture(TextFormat::format("XJ%d.png", {starIndex(star) + 1}));
  // The texts for A457, A455, A458 are themselves format strings that take the number. The last
  // label shows the price of the next awakening, from the same function that the button test and
  // the deduction use.
  const std::pair<const char*, std::string> labels[] = {
      {"txt_hero_name", m_hero->GetHeroName()},
      {"txt_hero_level", TextFormat::format("%s%d", {text("A591"), m_hero->GetLevel()})},
      {"txt_stage", TextFormat::format(text("A457"), {m_hero->GetStage()})},
      {"txt_qianli", TextFormat::format(text("A455"), {m_hero->GetsurplusPotential()})},
      {"txt_juexing", TextFormat::format(text("A458"), {awakening::soulsToAwaken(star, m_hero->GetStage())})}};
  for (const auto& [name, value] : labels) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) {
      label->setText(value);
      ViewHelper::addTextBorder(label);
    }
  }
  setJuexingBtnState();
}

void SC_Juexing::showSouls(int count) {
  if (auto* souls = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_yuanshen"))) {
    souls->setText(TextFormat::format(text("A459"), {count}));
    ViewHelper::addTextBorder(souls);
  }
}

// No souls are taken here; the stack and the hero stay unchanged until onRecvBreak.
void SC_Juexing::OnTouchOk(engine::Ref*) {
  click();
  if (!m_hero || !m_ghost) return;
  Client::getInstance()->request_hero_break(m_ghost->getUniqueId(), m_hero->GetUniqueId());
}

void SC_Juexing::OnTouchCancel(engine::Ref*) {
  click();
  // Stored before the pop, so the tab choice is already in place when the previous screen comes
  // back.
  DataContainer::getInstance()->setWuJiangType(kSoulsTab);
  SceneMgr::GetSingletonPtr()->PopState(true);
}

// Order matters: the stage goes up first, the bonus is taken for the new stage, and the cost for
// the one just left. From stage 2 to 3 the hero gains potentialBonus(3) and pays
// soulsToAwaken(star, 2), the price shown before the press.
void SC_Juexing::onRecvBreak(const game::m_card_ghosts_destroy* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  Hero* hero = record->getHeroByUniqueId(reply.id());
  if (hero) {
    hero->SetStage(hero->GetStage() + 1);
    hero->SetPotential(hero->GetPotential() + awakening::potentialBonus(hero->GetStage()));
    const int star = m_hero ? m_hero->GetStar() : hero->GetStar();
    const int cost = awakening::soulsToAwaken(star, hero->GetStage() - 1);
    if (m_ghost) {
      // An emptied stack is removed from the record: 30 souls at a cost of 30 leave 0, so the
      // ghost goes, while 50 leave 20 and it stays.
      if (m_ghost->getCount() - cost < 1) {
        record->RemoveGhost(m_ghost);
        // Cleared so that the removed ghost isn't used again; OnTouchOk then returns early and the
        // button test fails.
        m_ghost = nullptr;
        showSouls(0);
      } else {
        m_ghost->setCount(m_ghost->getCount() - cost);
        showSouls(m_ghost->getCount());
      }
    }
    // Runs after the souls are deducted, so the button is judged by the remaining count and the
    // next price.
    if (m_hero) drawHero();
  } else {
    engine::log("SC_Juexing: awakening reply for hero %s not owned", reply.id().c_str());
  }
  if (auto* added = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_qianli_add"))) {
    // Hidden by init until a reply comes. The number is the bonus for m_hero's present stage, so a
    // bonus of 5 reads (+5).
    added->setVisible(true);
    added->setText(TextFormat::format("(+%d)", {m_hero ? awakening::potentialBonus(m_hero->GetStage()) : 0}));
    ViewHelper::addTextBorder(added);
  }
}
