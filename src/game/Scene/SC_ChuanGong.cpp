/*
 * Passes part of one hero's experience to another by spending a rune and the first hero. setSlot
 * fixes the receiving hero, OnTouchAdd opens the picker for the hero to consume, and onEnter draws
 * whichever of the two are set. A change of rune redraws the preview through pick and drawResult.
 * OnTouchConfirm sends both hero ids and the rune; onRecvDestroy then writes the server's level
 * and experience into the target and removes the consumed hero. m_target, m_consumed and m_rune
 * are the state that all these steps share.
 */
#include "game/Scene/SC_ChuanGong.h"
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
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/cTables.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_ShiJing.h"
#include "game/Scene/SC_UpdateItem.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// Maps a star rating to 0 to 4, holding ratings outside 2 to 6 at the nearest end, so the picture
// names built from it stay within five variants.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }
// The frame pictures start at 7: star 5 gives index 3 and S_wk10.png, and star 1 is treated as 2
// and gives S_wk7.png.
std::string headFrame(int star) { return TextFormat::format("S_wk%d.png", {starIndex(star) + 7}); }
// The star strips start at 1, so star 5 gives XJ4.png.
std::string starStrip(int star) { return TextFormat::format("XJ%d.png", {starIndex(star) + 1}); }
std::string runePicture(int rune) { return TextFormat::format("XHP%dx.png", {rune}); }

// The share of the consumed hero's experience a rune passes on.
float transferRate(int rune) {
  // Anything but the two runes passes on nothing, even if the item table has a value for it.
  if (rune != SC_ChuanGong::kRuneLow && rune != SC_ChuanGong::kRuneHigh) return 0;
  CDataManager* data = CDataManager::Instance();
  const cConsumablesItem* row = data ? data->GetConsumables(rune) : nullptr;
  // The table holds a percentage: a value of 80 becomes 0.8. A missing table or row gives 0, and
  // the preview then shows no gain.
  return row ? static_cast<float>(row->value) / 100.0f : 0;
}

// Accepts any widget, null included, and does nothing unless it is a button, so callers can pass a
// lookup result directly. A size of 0 keeps the font size from the layout.
void styleTitle(engine::Widget* w, float size = 0) {
  auto* button = dynamic_cast<engine::Button*>(w);
  if (!button) return;
  button->setTitleFontName(kTitleFont);
  if (size > 0) button->setTitleFontSize(size);
  if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
}

void moveBy(engine::Widget* w, float dy) {
  if (w) w->setPositionY(w->getPositionY() + dy);
}

}  // namespace

SC_ChuanGong* SC_ChuanGong::create() { return engine::createAutoreleased<SC_ChuanGong>(); }

SC_ChuanGong::SC_ChuanGong() = default;

SC_ChuanGong::~SC_ChuanGong() = default;


// Resolves the slot to a hero at once; an empty result leaves m_target null, which the drawing and
// touch methods check for. The slot number is kept too, because the picker is given it in
// OnTouchAdd.
void SC_ChuanGong::setSlot(int slot) {
  m_slot = slot;
  m_target = record()->GetHero(slot);
}

// Counts the pieces of a rune in the player record, with 0 when there is no stack. It is asked
// anew at each use, so the answer follows the record after a rune has been spent.
int SC_ChuanGong::held(int rune) {
  Consumable* stack = record()->getConsumableByType(rune);
  return stack ? stack->getCount() : 0;
}

// Works out the level shown as the result, for display only; the real one comes with the server's
// reply. With 1000 experience on the target, 500 on the consumed hero and a rate of 0.8, the level
// is looked up for 1400 and the target's star.
int SC_ChuanGong::projectedLevel() const {
  if (!m_target) return 0;
  const int consumedExp = m_consumed ? m_consumed->GetExp() : 0;
  const int projected = static_cast<int>(static_cast<float>(m_target->GetExp()) +
                                         static_cast<float>(consumedExp) * transferRate(m_rune));
  // A hero cannot pass three times the player's level: at player level 20 the preview stops at 60,
  // whatever the experience would allow.
  return std::min(Helper::getHeroLevelByExp(projected, m_target->GetStar()), 3 * record()->getLevel());
}

// Binds the buttons of the main layout and of the rune chooser. It has no effect before onEnter
// has created the layouts, which is why they are built ahead of SceneBase::onEnter.
void SC_ChuanGong::MapTouchKey() {
  if (!m_layout) return;
  m_layout->MapRelease("bt_add", widget_selector(SC_ChuanGong::OnTouchAdd), this);
  // The consumed hero's portrait shares the handler of the add button, so touching it leads to the
  // picker again once the add button is hidden.
  m_layout->MapRelease("hao_head", widget_selector(SC_ChuanGong::OnTouchAdd), this);
  m_layout->MapRelease("fuwen", widget_selector(SC_ChuanGong::OnTouchRune), this);
  m_layout->MapRelease("bt_chuangong", widget_selector(SC_ChuanGong::OnTouchConfirm), this);
  m_layout->MapRelease("bt_huanHero", widget_selector(SC_ChuanGong::OnTouchBack), this);
  // The confirm button is left out of this list: its touch state belongs to onEnter, drawTarget
  // and drawConsumed, which switch it together with its picture.
  for (const char* name : {"bt_add", "hao_head", "fuwen", "bt_huanHero"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) w->setTouchEnabled(true);
  if (!m_chooser) return;
  m_chooser->MapRelease("bt_CLose", widget_selector(SC_ChuanGong::OnTouchChooserClose), this);
  m_chooser->MapRelease("btClick0", widget_selector(SC_ChuanGong::OnTouchPickLow), this);
  m_chooser->MapRelease("btClick1", widget_selector(SC_ChuanGong::OnTouchPickHigh), this);
  for (const char* name : {"bt_CLose", "btClick0", "btClick1"})
    if (engine::Widget* w = m_chooser->GetUIWidget(name)) w->setTouchEnabled(true);
}

void SC_ChuanGong::onEnter() {
  const float extra = ViewHelper::getExtraHeight();
  // Built on the first entry only. The vertical shifts inside are relative to the loaded layout,
  // so repeating them would move the widgets again.
  if (!m_layout) {
    if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
      background->setAnchorPoint(engine::Point(0, 0));
      addChild(background, -2);
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ChuanGong.json"));
    m_layout->setPositionY(extra / 2);
    moveBy(m_layout->GetUIWidget("Img_Tiltle_back"), extra / 2);
    addChild(m_layout.get());
    m_chooser = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ChoseDanYao.json"));
    m_chooser->setPositionY(extra / 2);
    // The chooser lies above the main layout and has a touch priority of its own; it starts hidden
    // and with touches off.
    m_chooser->setTouchPriority(kChooserTouchPriority);
    addChild(m_chooser.get(), 10);
    showChooser(false);
  }
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);
  SceneBase::onEnter();

  for (const char* name : {"Label_name", "Label_1", "Label_lv", "hao_lv", "Label_dengji", "hao_name", "Label_tishi",
                           "l_fu", "l_heroUpTuPo", "l_heroTuPo", "heroUpLv", "Label_2", "Label_3", "tupo_Label",
                           "Label_4", "jicheng_name", "hero_name", "Label_5"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) label->setFontName(kTextFont);
  for (const char* name : {"Label_1", "Label_dengji", "Label_tishi"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) ViewHelper::addTextBorder(label);

  if (auto* confirm = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("bt_chuangong"))) {
    styleTitle(confirm);
    // The confirm button starts off with the Gy127 picture. drawTarget comes after this and turns
    // it on when there is a target; in the reverse order it would stay off.
    confirm->setTouchEnabled(false);
    confirm->loadTextureNormal("Gy127.png");
  }
  drawTarget();
  // Clears the consumed hero's part of the screen. It has to precede drawConsumed, which shows the
  // star and the level again when a hero has been chosen.
  for (const char* name : {"haoStar", "hao_lv", "l_fu", "Label_2"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) w->setVisible(false);
  if (auto* add = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("bt_add"))) add->setPressedActionEnabled(true);

  // The high rune is preferred whenever the player owns one. The low rune is the fallback even at
  // a count of zero, in which case showRune draws the empty slot.
  if (held(kRuneHigh) > 0) {
    m_rune = kRuneHigh;
  } else {
    m_rune = kRuneLow;
  }
  showRune();

  if (engine::Widget* panel = m_layout->GetUIWidget("jicheng_Panel")) {
    panel->setVisible(false);
    panel->setEnabled(false);
  }
  // Comes after m_rune is set, because the projected level depends on the rune's rate.
  if (m_consumed) drawConsumed();
  MessageCenter::getInstance()->observe(this, msgkey::kCardDestroyed, &SC_ChuanGong::onRecvDestroy);
  styleTitle(m_layout->GetUIWidget("bt_jicheng"));
  styleTitle(m_layout->GetUIWidget("bt_huanHero"));
  // This button is only a heading in the panel: MapTouchKey binds no handler to it.
  if (engine::Widget* inherit = m_layout->GetUIWidget("bt_jicheng")) inherit->setTouchEnabled(false);
  if (auto* message = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("Label_Mess"))) {
    message->setTextAreaSize(engine::Size(580, 120));
    message->setFontName(kTextFont);
    message->setFontSize(22);
    ViewHelper::addTextBorder(message);
  }
}

// Undoes what onEnter registers and adds. Without the first step, a reply that comes after leaving
// would still reach this scene's widgets.
void SC_ChuanGong::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Shows the current rune if at least one is held, otherwise the empty slot picture without its
// frame. m_rune keeps its value either way, so OnTouchConfirm has to check the count for itself.
void SC_ChuanGong::showRune() {
  auto* rune = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("fuwen"));
  engine::Widget* frame = m_layout->GetUIWidget("fuwen_frame");
  const bool holds = held(m_rune) > 0;
  if (rune) rune->loadTexture(holds ? runePicture(m_rune) : std::string("S_wk18.png"));
  if (frame) frame->setVisible(holds);
}

// Fills in the receiving hero and turns the confirm button on. It runs on entry and again after a
// transfer, when the level has changed. Without a target it leaves everything alone, the disabled
// button included.
void SC_ChuanGong::drawTarget() {
  if (!m_target) return;
  if (auto* head = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("Image_head")))
    head->loadTexture(m_target->GetHeadImageName());
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("Image_frame")))
    frame->loadTexture(headFrame(m_target->GetStar()));
  if (auto* star = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("heroStar"))) {
    star->loadTexture(starStrip(m_target->GetStar()));
    star->setVisible(true);
  }
  const std::pair<const char*, std::string> labels[] = {{"Label_name", m_target->GetHeroName()},
                                                        {"Label_lv", TextFormat::format("%d", {m_target->GetLevel()})}};
  for (const auto& [name, value] : labels) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) {
      label->setFontSize(24);
      label->setText(value);
      label->setVisible(true);
      ViewHelper::addTextBorder(label);
    }
  }
  if (auto* confirm = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("bt_chuangong"))) {
    // The button is on as soon as there is a target, even with no hero to consume; OnTouchConfirm
    // is what checks for both.
    confirm->setTouchEnabled(true);
    confirm->loadTextureNormal("Gy124.png");
  }
}

// Switches the screen from the empty add slot to the chosen hero and opens the result panel.
// m_consumed must not be null here; onEnter tests it before the call. A missing target is allowed
// and leaves the two target names blank.
void SC_ChuanGong::drawConsumed() {
  if (engine::Widget* add = m_layout->GetUIWidget("bt_add")) {
    add->setTouchEnabled(false);
    add->setVisible(false);
  }
  if (engine::Widget* hint = m_layout->GetUIWidget("Label_tishi")) hint->setVisible(false);
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("hao_frame"))) {
    frame->setVisible(true);
    frame->loadTexture(headFrame(m_consumed->GetStar()));
  }
  if (auto* star = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("haoStar"))) {
    star->loadTexture(starStrip(m_consumed->GetStar()));
    star->setVisible(true);
  }
  if (auto* head = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("hao_head"))) {
    head->setVisible(true);
    head->loadTexture(m_consumed->GetHeadImageName());
  }
  if (auto* level = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("hao_lv"))) {
    level->setVisible(true);
    level->setFontSize(24);
    level->setText(TextFormat::format("%d", {m_consumed->GetLevel()}));
    ViewHelper::addTextBorder(level);
  }
  if (engine::Widget* caption = m_layout->GetUIWidget("Label_dengji")) caption->setVisible(true);
  drawResult();
  if (auto* confirm = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("bt_chuangong"))) {
    confirm->setTouchEnabled(true);
    confirm->loadTextureNormal("Gy124.png");
  }
  // Moves the upper parts up and the two buttons down by 108 each, so the gap between them grows
  // by 216 and makes room for the result panel.
  for (const char* name : {"left_Panel", "right_Panel", "img_1"}) moveBy(m_layout->GetUIWidget(name), 108);
  for (const char* name : {"bt_huanHero", "bt_chuangong"}) moveBy(m_layout->GetUIWidget(name), -108);
  moveBy(m_layout->GetUIWidget("Label_Mess"), 30);
  if (engine::Widget* panel = m_layout->GetUIWidget("jicheng_Panel")) {
    panel->setVisible(true);
    panel->setEnabled(true);
  }
  const std::pair<const char*, std::string> names[] = {{"hero_name", m_consumed->GetHeroName()},
                                                       {"jicheng_name", m_target ? m_target->GetHeroName() : ""},
                                                       {"tupo_Label", m_target ? m_target->GetHeroName() : ""}};
  for (const auto& [name, value] : names) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) {
      label->setFontSize(22);
      label->setText(value);
    }
  }
}

// Writes the level now and the projected level side by side. pick calls it after a change of rune,
// and drawConsumed when the panel first appears. With no hero to consume there is nothing to
// project, so the panel is hidden instead.
void SC_ChuanGong::drawResult() {
  if (!m_target) return;
  if (!m_consumed) {
    if (engine::Widget* panel = m_layout->GetUIWidget("jicheng_Panel")) {
      panel->setVisible(false);
      panel->setEnabled(false);
    }
    return;
  }
  if (auto* name = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("hao_name"))) {
    name->setFontSize(24);
    name->setText(m_consumed->GetHeroName());
    name->setVisible(true);
    ViewHelper::addTextBorder(name);
  }
  if (auto* now = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("heroLv"))) {
    now->setFontSize(20);
    now->setText(TextFormat::format("%d", {m_target->GetLevel()}));
  }
  if (auto* then = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("heroUpLv"))) {
    then->setFontSize(20);
    then->setText(TextFormat::format("%d", {projectedLevel()}));
  }
}

void SC_ChuanGong::showChooser(bool shown) {
  if (!m_chooser) return;
  m_chooser->setVisible(shown);
  // Hiding alone is not relied on: the layer's touches and its root panel are switched too, so a
  // hidden chooser does not take touches meant for the main layout.
  m_chooser->setTouchEnabled(shown);
  if (engine::Panel* root = m_chooser->get_base_layout()) root->setEnabled(shown);
}

void SC_ChuanGong::OnTouchAdd(engine::Ref*) {
  click();
  if (!m_target) return;
  // The same limit as in projectedLevel: at player level 10 a target of level 29 may go on, while
  // one of level 30 gets the message, since it could not gain a level.
  if (m_target->GetLevel() >= 3 * record()->getLevel()) {
    MessageLayer::show(text("A473"), MessageLayer::kMessageNormal);
    return;
  }
  SC_UpdateItem* picker = SC_UpdateItem::create();
  // The picker gets the target, its slot, the consume mode and the state it was opened from before
  // it is put on top, because it replaces this scene there.
  picker->SetHero(m_target, SC_UpdateItem::kHeroSlot);
  picker->SetUpSlot(m_slot);
  picker->setConsumeMode(true);
  picker->setSceneFrom(SS_ChuanGong);
  // The shared layers are detached from this scene before the picker takes its place.
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneMgr::GetSingletonPtr()->ReplaceTop(picker);
}

// Opens the chooser and fills its two rows from the current counts. It is reached by touching the
// rune slot and also from OnTouchConfirm when the selected rune has run out.
void SC_ChuanGong::OnTouchRune(engine::Ref*) {
  click();
  showChooser(true);
  const int low = held(kRuneLow);
  const int high = held(kRuneHigh);
  m_holdsLow = low > 0;
  m_holdsHigh = high > 0;
  const std::tuple<const char*, const char*, const char*, int, bool> rows[] = {
      {"fu1_View", "fu1_Num", "btClick0", kRuneLow, m_holdsLow}, {"fu2_View", "fu2_Num", "btClick1", kRuneHigh, m_holdsHigh}};
  for (const auto& [view, num, button, rune, holds] : rows) {
    if (auto* picture = dynamic_cast<engine::ImageView*>(m_chooser->GetUIWidget(view))) picture->loadTexture(runePicture(rune));
    if (auto* count = dynamic_cast<engine::LabelWidget*>(m_chooser->GetUIWidget(num))) {
      count->setFontName(kTextFont);
      count->setFontSize(24);
      count->setText(TextFormat::format("%d", {held(rune)}));
    }
    if (auto* b = dynamic_cast<engine::Button*>(m_chooser->GetUIWidget(button))) {
      // The caption matches what pick will do: A2 on a rune that is held and gets selected, A583
      // on one that is not and leads to the market.
      b->setTitleText(text(holds ? "A2" : "A583"));
      styleTitle(b, 28);
    }
  }
}

void SC_ChuanGong::pick(int rune) {
  click();
  if (held(rune) > 0) {
    // m_rune is set before the redraws, because showRune and drawResult both read it.
    m_rune = rune;
    showChooser(false);
    showRune();
    drawResult();
    return;
  }
  // No rune of that kind: the market sells them.
  SceneMgr::GetSingletonPtr()->ReplaceTop(SC_ShiJing::create());
}

void SC_ChuanGong::OnTouchChooserClose(engine::Ref*) {
  click();
  showChooser(false);
}

void SC_ChuanGong::OnTouchConfirm(engine::Ref*) {
  click();
  // A second touch after a finished transfer also ends here, since onRecvDestroy clears
  // m_consumed.
  if (!m_consumed || !m_target) return;
  // m_rune may name a rune with a count of zero, so the chooser opens in place of a request.
  if (held(m_rune) <= 0) {
    OnTouchRune(nullptr);
    return;
  }
  LoadingLayer::show(1);
  // The order of the arguments matters: first the hero that is given up, then the one that
  // receives, then the rune.
  Client::getInstance()->request_hero_destory(m_consumed->GetUniqueId(), m_target->GetUniqueId(), m_rune);
}

void SC_ChuanGong::OnTouchBack(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->PopState(true);
}

// Applies the finished transfer. The level and experience are taken from the reply as they are,
// not from projectedLevel, and the screen then goes back to waiting for another hero to consume.
void SC_ChuanGong::onRecvDestroy(const game::m_cards_destroy* payload) {
  // Closed before the checks, so the loading layer also goes away when there is no payload or no
  // target.
  LoadingLayer::close();
  if (!payload || !m_target) return;
  const auto& reply = *payload;
  // Needs the old level, so it is computed before SetLevel. From level 12 to 15 the gain is 3 and
  // the potential rises by 45; a reply with the same level adds none.
  const int gained = reply.level() - m_target->GetLevel();
  if (gained > 0) m_target->SetPotential(m_target->GetPotential() + 15 * gained);
  m_target->SetLevel(reply.level());
  m_target->SetExp(reply.exp());
  // The hero leaves the record first and the pointer is cleared right after, so no later step can
  // reach the consumed hero through it.
  if (m_consumed) record()->RemoveHero(m_consumed);
  m_consumed = nullptr;
  // Follows the new level and experience, so the target is drawn with the values from the reply.
  drawTarget();
  if (engine::Widget* panel = m_layout->GetUIWidget("jicheng_Panel")) {
    panel->setVisible(false);
    panel->setEnabled(false);
  }
  for (const char* name : {"hao_frame", "haoStar", "hao_lv", "hao_name"})
    if (engine::Widget* w = m_layout->GetUIWidget(name)) w->setVisible(false);
  if (engine::Widget* add = m_layout->GetUIWidget("bt_add")) {
    add->setVisible(true);
    add->setTouchEnabled(true);
  }
  if (engine::Widget* hint = m_layout->GetUIWidget("Label_tishi")) hint->setVisible(true);
  if (held(m_rune) > 0) record()->setConsumableNum(m_rune, -1);  // the last one takes the stack with it
  // Drawn after the count went down: if that was the last rune, the slot now turns empty.
  showRune();
}
