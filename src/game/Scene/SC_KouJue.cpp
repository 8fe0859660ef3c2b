/*
 * Runs the altar screen in two modes: 1 lists the four attributes, 2 is the offering panel for the
 * picked one. ChangeLayer flips between them, and an attribute is picked by highlighting it and
 * pressing its button, which goes through open. Taps on pieces only collect unique ids in m_heroes
 * and m_souls and raise m_previewExp; the player record stays as it was. Confirming sends both
 * collections, and onRecvJitanUpdate then applies them to the record, writes the previewed
 * experience and rebuilds the pieces. The lists and the preview therefore have to stay in step
 * from the first tap until that reply.
 */
#include "game/Scene/SC_KouJue.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/GameEnable.h"
#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/Alert.h"
#include "game/Common/AlertTrueOrCancel.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"

// True once a hero or soul above three stars is in the batch, so OnTouchSure asks before sending.
// It is static, so it outlives a scene object, and onEnter has to reset it.
bool SC_KouJue::s_valuable = false;

// One row per attribute, in KouJue_Type order, holding the values and layout widget names that
// differ, so the methods below can work from an index alone.
struct SC_KouJue::Attribute {
  const char* bonusText;
  const char* titlePicture;
  // The attribute number the server request carries. It is not the row index: row 0 sends 2 and
  // row 3 sends 0.
  int typeSent;
  // Bonus for each altar level. With 6 here, level 5 gives 30.
  int bonusPerLevel;
  const char* frame;
  const char* current;
  const char* level;
  const char* exp;
  const char* selector;
  const char* action;
};

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// Player level at which an attribute opens. Without the GameEnable table the result is 0, so open
// turns nobody away for a level of 0 or more.
int openingLevel(int index) {
  GameEnable* enable = GameEnable::Instance();
  if (!enable) return 0;
  switch (index) {
    case KouJue_Ming: return enable->JiTan_mingLv();
    case KouJue_Fang: return enable->JiTan_fangLv();
    case KouJue_Qi: return enable->JiTan_qiLv();
    default: return enable->JiTang_gong();
  }
}

// Two stars share the default frame with values outside 3 to 6, so the result is never null.
const char* frameForStar(int star) {
  switch (star) {
    case 3: return "S_wk8.png";
    case 4: return "S_wk9.png";
    case 5: return "S_wk10.png";
    case 6: return "S_wk11.png";
    default: return "S_wk7.png";
  }
}

// Gives null both for a missing widget and for one that is not a label, which lets callers test
// once for either case.
engine::LabelWidget* asLabel(engine::Widget* w) { return dynamic_cast<engine::LabelWidget*>(w); }

void setText(engine::Widget* w, const std::string& value, bool border = false) {
  if (engine::LabelWidget* l = asLabel(w)) {
    l->setText(value);
    if (border) ViewHelper::addTextBorder(l);
  }
}

// Switches visibility and touch together, so a hidden panel does not go on taking touches. A null
// widget is ignored.
void show(engine::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setTouchEnabled(on);
}

}  // namespace

// Clamps the index to 0 to 3, so -1 gives the first row and 7 the last. Callers for which "nothing
// selected" matters must test m_selected themselves, because -1 gives a valid row here.
const SC_KouJue::Attribute& SC_KouJue::attribute(int index) {
  static const Attribute kAttributes[4] = {
      {"A18", "JT17.png", 2, 6, "Ming_Frame", "Num_hp_current", "Num_hp_level", "Num_hp_exp", "Btn_Sel_Ming", "btn_Ming"},
      {"A17", "JT14.png", 1, 2, "Fang_Frame", "Num_df_current", "Num_df_level", "Num_df_exp", "Btn_Sel_Fang", "btn_Fang"},
      {"A19", "JT13.png", 3, 8, "Qi_Frame", "Num_qi_current", "Num_qi_level", "Num_qi_exp", "Btn_Sel_Qi", "btn_Qi"},
      {"A16", "JT12.png", 0, 3, "Gong_Frame", "Num_ack_current", "Num_ack_level", "Num_ack_exp", "Btn_Sel_Gong", "btn_Gong"}};
  return kAttributes[std::min(3, std::max(0, index))];
}

// Stars 2 to 6 map to slots 0 to 4, so a four-star hero gives kValues[2], which is 27. Other star
// counts give 0 experience.
int SC_KouJue::heroValue(int star) {
  static const int kValues[5] = {1, 6, 27, 72, 150};
  return star >= 2 && star <= 6 ? kValues[star - 2] : 0;
}

// A soul is worth one less than its stars: a four-star soul gives 3, against 27 for the hero.
// Outside 2 to 6 it gives 0.
int SC_KouJue::soulValue(int star) { return star >= 2 && star <= 6 ? star - 1 : 0; }

std::string SC_KouJue::heroPieceName(int k) { return TextFormat::format("hero_piece%d", {k}); }
std::string SC_KouJue::soulPieceName(int k) { return TextFormat::format("soul_piece%d", {k}); }

// Reads the total experience from the player record, not the part inside the current level; Helper
// splits the total into level and remainder.
int SC_KouJue::experienceOf(int index) {
  PlayerRecord* r = record();
  switch (index) {
    case KouJue_Ming: return r->getHpExp();
    case KouJue_Fang: return r->getDefenseExp();
    case KouJue_Qi: return r->getForceExp();
    default: return r->getAttackExp();
  }
}

// Must keep the same index mapping as experienceOf, or a confirmed offering would land on a
// different attribute from the one previewed.
void SC_KouJue::setExperienceOf(int index, int exp) {
  PlayerRecord* r = record();
  switch (index) {
    case KouJue_Ming: r->setHpExp(exp); break;
    case KouJue_Fang: r->setDefenseExp(exp); break;
    case KouJue_Qi: r->setForceExp(exp); break;
    default: r->setAttackExp(exp); break;
  }
}

// Marks the piece as used up. The handlers test active, so a greyed hero cannot be offered twice;
// the badge test is needed because hero pieces have none.
void S_Piece_Info::Gray() {
  active = false;
  if (head) head->setOpacity(70);
  if (badge) badge->setVisible(false);
}

SC_KouJue* SC_KouJue::create() { return engine::createAutoreleased<SC_KouJue>(); }

SC_KouJue::SC_KouJue() = default;

SC_KouJue::~SC_KouJue() = default;


// Binds handlers by widget name, which needs the layout that onEnter builds; before that there is
// nothing to bind. Selectors react on push down, the buttons on release.
void SC_KouJue::MapTouchKey() {
  if (!m_layout) return;
  const std::pair<const char*, engine::SEL_WidgetEvent> bindings[] = {
      {"btn_Ming", widget_selector(SC_KouJue::OnTouchMing)}, {"btn_Fang", widget_selector(SC_KouJue::OnTouchFang)},
      {"btn_Qi", widget_selector(SC_KouJue::OnTouchQi)},     {"btn_Gong", widget_selector(SC_KouJue::OnTouchGong)},
      {"btn_Sure", widget_selector(SC_KouJue::OnTouchSure)}, {"btn_Exit", widget_selector(SC_KouJue::OnTouchExit)},
      {"msg_sure", widget_selector(SC_KouJue::HintSure)},    {"msg_exit", widget_selector(SC_KouJue::HintExit)}};
  for (const auto& [name, selector] : bindings) m_layout->MapRelease(name, selector, this);
  for (int i = 0; i < 4; ++i)
    if (engine::Widget* selector = m_layout->GetUIWidget(attribute(i).selector))
      selector->addPushDownEvent(this, widget_selector(SC_KouJue::_onTouchFourBeast));
}

// Builds the layout on the first entry only and reuses it later; the part after that block runs on
// each entry and refreshes what may have changed meanwhile. The offering lists are emptied first,
// so a batch from an earlier visit is not carried over.
void SC_KouJue::onEnter() {
  s_valuable = false;
  m_souls.clear();
  m_heroes.clear();
  engine::Size win = engine::Director::getInstance()->getWinSize();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  const bool first = m_layout == nullptr;
  if (first) {
    if (engine::Sprite* top = engine::Sprite::create("JT30.png")) {
      top->setAnchorPoint(engine::Point(0, 1));
      top->setPosition(0, win.height - 128);
      addChild(top, -1);
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("KouJue.json"));
    addChild(m_layout.get());
    ViewHelper::attachTo(m_layout.get(), ViewHelper::kAttachToCenter);
    for (int i = 1; i <= 6; ++i)
      if (engine::Widget* star = m_layout->GetUIWidget(TextFormat::format("ImgStar%d", {i}))) star->setVisible(false);
    for (const char* name : {"txt_level", "txt_exp"})
      if (engine::LabelWidget* l = asLabel(m_layout->GetUIWidget(name))) l->setFontName(kTextFont);
    if (engine::Widget* bar = m_layout->GetUIWidget("Update_Loading")) bar->setPositionY(bar->getPositionY() + 15);
    for (int i = 0; i < 4; ++i) {
      if (engine::Widget* selector = m_layout->GetUIWidget(attribute(i).selector)) {
        // The tag is the attribute index; _onTouchFourBeast reads it back to learn which selector
        // was pressed.
        selector->setTag(i);
        selector->setTouchEnabled(true);
      }
    }
    for (const char* name : {"btn_Ming", "btn_Fang", "btn_Qi", "btn_Gong", "btn_Sure", "btn_Exit", "msg_sure", "msg_exit"})
      if (engine::Widget* b = m_layout->GetUIWidget(name)) b->setTouchEnabled(true);
    const std::pair<const char*, const char*> titles[] = {{"btn_Ming", "A131"}, {"btn_Fang", "A131"}, {"btn_Qi", "A131"},
                                                          {"btn_Gong", "A131"}, {"btn_Sure", "A174"}, {"btn_Exit", "A292"}};
    for (const auto& [name, key] : titles) {
      if (auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name))) {
        b->setTitleText(text(key));
        b->setTitleFontName(kTitleFont);
        b->setTitleFontSize(25);
      }
    }
    for (const char* suffix : {"_m", "_f", "_q", "_g"})
      for (const char* base : {"Text_PoLi", "Text_DengJi", "Text_DangQian"})
        if (engine::LabelWidget* l = asLabel(m_layout->GetUIWidget(std::string(base) + suffix))) l->setFontName(kTextFont);
    for (const char* name : {"Text_Name", "Text_Level"})
      if (engine::LabelWidget* l = asLabel(m_layout->GetUIWidget(name))) l->setFontName(kTextFont);
    for (int i = 0; i < 4; ++i)
      for (const char* name : {attribute(i).current, attribute(i).level, attribute(i).exp})
        if (engine::LabelWidget* l = asLabel(m_layout->GetUIWidget(name))) l->setFontName(kTextFont);
    engine::ImageView* success = engine::ImageView::create("Gy85.png");
    success->setName("img_success");
    success->setPosition(310, 750);
    success->setVisible(false);
    m_layout->addWidget(success);
    m_success = success;
    engine::Layer* alertLayer = engine::Layer::create();
    addChild(alertLayer, 10);
    kiro::Alert::setAlertLayer(alertLayer);

    // The light that sweeps over the altar, with its stars.
    if (engine::Widget* light = m_layout->GetUIWidget("Img_light")) {
      engine::NineSliceSprite* stencil = engine::NineSliceSprite::create("Gy126.png");
      engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
      if (stencil) {
        stencil->setContentSize(engine::Size(129, 64));
        stencil->setScale(0.8f);
      }
      clip->setAlphaThreshold(0.05f);
      // Not inverted, so the sweep shows inside the stencil's shape and is cut off outside it.
      clip->setInverted(false);
      light->addChild(clip);
      if (engine::Sprite* sweep = engine::Sprite::create("TF1.png")) {
        sweep->setRotation(-70);
        sweep->setScaleY(0.6f);
        sweep->setPosition(-65, 0);
        clip->addChild(sweep);
        // The sweep crosses from -65 to 65 in one second and jumps back almost at once. The first
        // HideAnimal then shows the stars, and after a further second the second call hides them,
        // so a cycle takes about two seconds.
        sweep->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(1.0, engine::Point(65, 0)), engine::MoveTo::create(0.0001, engine::Point(-65, 0)),
            engine::CallFunc::create([this] { HideAnimal(); }, this), engine::DelayTime::create(1.0),
            engine::CallFunc::create([this] { HideAnimal(); }, this))));
      }
      engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("res/anim/stars0.png", "res/anim/stars0.plist",
                                                                      "res/anim/stars.ExportJson");
      m_stars = engine::Armature::create("stars");
      if (m_stars) {
        m_stars->setScale(0.5f);
        // Has to start hidden, because HideAnimal toggles: starting visible would show the stars
        // during the sweep and hide them in the pause.
        m_stars->setVisible(false);
        light->addChild(m_stars, 100);
      }
    }
  }
  // Stands outside the first-entry block because onExit takes the shared layers off this scene
  // again.
  shared->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), 0);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kPlayerInfo), ViewHelper::kAttachToTop);
  for (int i = 0; i < 4; ++i) _updateShowLabel(i);
  m_highlighted = 0;
  _updateSelectState();
  Hint(false);
  SelectLayer(true);
  UpdateLayer(false);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  // Paired with removeAllObservers in onExit, so the scene listens for the upgrade reply only
  // while it is entered.
  MessageCenter::getInstance()->observe(this, msgkey::kTeamUpgrade, &SC_KouJue::onRecvJitanUpdate);
  GuideLayer::getInstance()->startGuide(69);
}

void SC_KouJue::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  // The alert layer is a global setting. It is cleared only if it is a child of this scene, so a
  // layer set by another scene is left in place.
  if (kiro::Alert::getAlertLayer() && kiro::Alert::getAlertLayer()->getParent() == this)
    kiro::Alert::setAlertLayer(nullptr);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Toggles rather than hides: it runs twice per sweep cycle, and the animation restarts from the
// beginning each time the stars appear.
void SC_KouJue::HideAnimal() {
  if (!m_stars) return;
  m_stars->setVisible(!m_stars->isVisible());
  if (m_stars->isVisible()) m_stars->getAnimation()->playWithIndex(0);
}

// Fills one attribute's level, bonus and experience labels from the record, not from the preview.
// At level 5 the row with 2 per level shows 10.
void SC_KouJue::_updateShowLabel(int index) {
  const Attribute& a = attribute(index);
  const int exp = experienceOf(index);
  const int level = Helper::getAltarLevel(exp);
  setText(m_layout->GetUIWidget(a.level), TextFormat::format("%d", {level}));
  setText(m_layout->GetUIWidget(a.current), TextFormat::format("%d", {level * a.bonusPerLevel}));
  setText(m_layout->GetUIWidget(a.exp),
          TextFormat::format("%d / %d", {Helper::getAlterCurrentExp(exp), Helper::getAlterLevelExp(level)}));
}

// Only the highlighted attribute's button takes touches. This keeps m_selected, set by pressing
// that button, equal to m_highlighted, from which the preview experience is read.
void SC_KouJue::_updateSelectState() {
  for (int i = 0; i < 4; ++i) {
    const Attribute& a = attribute(i);
    const bool on = i == m_highlighted;
    if (engine::Widget* selector = m_layout->GetUIWidget(a.selector)) selector->setScale(on ? 0.8f : 0.5f);
    if (engine::Widget* action = m_layout->GetUIWidget(a.action)) action->setTouchEnabled(on);
    if (engine::Widget* frame = m_layout->GetUIWidget(a.frame)) frame->setVisible(on);
  }
}

void SC_KouJue::_onTouchFourBeast(engine::Ref* sender) {
  auto* selector = dynamic_cast<engine::Widget*>(sender);
  if (!selector) return;
  m_highlighted = selector->getTag();
  _updateSelectState();
}

// Switching on ends in _updateSelectState, which enables just the highlighted button; switching
// off disables all four. Disabling the selectors also keeps the highlight from moving while the
// offering panel is open.
void SC_KouJue::SelectLayer(bool on) {
  if (engine::Widget* panel = m_layout->GetUIWidget("KouJue_Select")) panel->setVisible(on);
  for (int i = 0; i < 4; ++i)
    if (engine::Widget* selector = m_layout->GetUIWidget(attribute(i).selector)) selector->setTouchEnabled(on);
  if (on) {
    _updateSelectState();
    return;
  }
  for (int i = 0; i < 4; ++i)
    if (engine::Widget* action = m_layout->GetUIWidget(attribute(i).action)) action->setTouchEnabled(false);
}

// Reads m_selected and m_mode, so ChangeLayer must set both before calling it with true.
void SC_KouJue::UpdateLayer(bool on) {
  show(m_layout->GetUIWidget("KouJue_Update"), on);
  engine::Widget* name = m_layout->GetUIWidget("Text_Name");
  // The null test makes this block run once: the caption and the picture beside it are added to
  // the layout a single time, however often the panel opens.
  if (!m_bonusCaption && name && name->getParent()) {
    m_bonusCaption = engine::LabelWidget::create();
    m_bonusCaption->setAnchorPoint(engine::Point(0, 0.5f));
    m_bonusCaption->setFontName(kTextFont);
    m_bonusCaption->setFontSize(24);
    m_bonusCaption->setPosition(name->getPosition() + engine::Point(0, -34));
    name->getParent()->addChild(m_bonusCaption);
    engine::ImageView* mark = engine::ImageView::create("res/JT2.png");
    mark->setPosition(name->getPosition() + engine::Point(43, 58));
    name->getParent()->addChild(mark);
  }
  if (on) {
    m_previewExp = experienceOf(m_highlighted);
    m_previewLevel = Helper::getAltarLevel(m_previewExp);
  }
  for (const char* drag : {"Drag_Right", "Drag_Left"}) {
    if (auto* panel = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget(drag))) {
      panel->setDirection(engine::ScrollDirection::Vertical);
      panel->setVisible(on);
      panel->setTouchEnabled(on);
    }
  }
  if (on && m_selected >= 0 && m_mode == 2) {
    if (auto* title = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("Title_Image")))
      title->loadTexture(attribute(m_selected).titlePicture);
    if (engine::LabelWidget* t = asLabel(m_layout->GetUIWidget("KouJue_Title"))) {
      t->setFontName(kTextFont);
      t->setFontSize(30);
      t->setText(text("A135"));
    }
    _updateLabel();
    // Comes after the title work and rebuilds both piece lists from the record, so the panel opens
    // with full stacks and no offering shown.
    ResetPiece();
  }
  if (engine::Widget* skill = m_layout->GetUIWidget("Skill_Frame")) skill->setVisible(false);
}

// Flips the mode on each call; n is the attribute when opening and -1 when going back. Callers
// check the mode first, since a call in the wrong mode would close the panel instead of opening
// it.
void SC_KouJue::ChangeLayer(int n) {
  m_selected = n;
  m_mode = m_mode == 1 ? 2 : 1;
  if (m_mode == 2) {
    SelectLayer(false);
    UpdateLayer(true);
  } else {
    SelectLayer(true);
    UpdateLayer(false);
  }
}

// Shows the preview level, its bonus and the bonus one level higher. At preview level 5 with 2 per
// level, the last two read +10 and +12. The value labels are created on first use and then reused.
void SC_KouJue::_updateLabel() {
  engine::Widget* name = m_layout->GetUIWidget("Text_Name");
  engine::Widget* level = m_layout->GetUIWidget("Text_Level");
  engine::Widget* anchors[3] = {name, m_bonusCaption, level};
  const float offsets[3] = {70, 70, 95};
  const char* captions[3] = {"A297", "A296", "A249"};
  for (int i = 0; i < 3; ++i) {
    if (!m_offerLabels[i] && anchors[i] && anchors[i]->getParent()) {
      m_offerLabels[i] = engine::LabelWidget::create();
      m_offerLabels[i]->setName(TextFormat::format("offer_label%d", {i}));
      m_offerLabels[i]->setAnchorPoint(engine::Point(0, 0.5f));
      m_offerLabels[i]->setFontName(kTextFont);
      m_offerLabels[i]->setFontSize(24);
      m_offerLabels[i]->setPosition(anchors[i]->getPosition() + engine::Point(offsets[i], 0));
      anchors[i]->getParent()->addChild(m_offerLabels[i]);
    }
    if (engine::LabelWidget* caption = asLabel(anchors[i])) {
      caption->setColor(engine::Color3B(255, 255, 0));
      caption->setText(text(captions[i]));
    }
  }
  // With no attribute selected the captions are set, but there is no bonus to work out.
  if (m_selected < 0) return;
  const Attribute& a = attribute(m_selected);
  if (m_offerLabels[0]) m_offerLabels[0]->setText(TextFormat::format("%d", {m_previewLevel}));
  if (m_offerLabels[1])
    m_offerLabels[1]->setText(TextFormat::format("%s +%d", {text(a.bonusText), m_previewLevel * a.bonusPerLevel}));
  if (m_offerLabels[2])
    m_offerLabels[2]->setText(
        TextFormat::format("%s +%d", {text(a.bonusText), (m_previewLevel + 1) * a.bonusPerLevel}));
}

// Redraws all that depends on m_previewExp. The level is derived here from the experience, so code
// that changes the experience has to call this before m_previewLevel is used again.
void SC_KouJue::updateUI() {
  m_previewLevel = Helper::getAltarLevel(m_previewExp);
  const int inside = Helper::getAlterCurrentExp(m_previewExp);
  const int needed = Helper::getAlterLevelExp(m_previewLevel);
  setText(m_layout->GetUIWidget("txt_level"), TextFormat::format("%d", {m_previewLevel}), true);
  setText(m_layout->GetUIWidget("txt_exp"), TextFormat::format("%d /%d", {inside, needed}), true);
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(m_layout->GetUIWidget("Update_Loading"))) {
    const int percent = needed > 0 ? static_cast<int>(inside * 100.0 / needed) : 0;
    // The bar never drops below 3 percent, so a sliver stays visible. With 1 of 200 the percentage
    // is 0 and the bar gets 3; with 30 of 200 it gets 15. A level that needs 0 also gets 3.
    bar->setPercent(std::max(3, percent));
  }
  _updateLabel();
}

// Drops the preview, reloads the stored experience and rebuilds both panels. It does not empty
// m_heroes or m_souls, so they must already be empty, or the next request would include pieces
// shown as not offered.
void SC_KouJue::ResetPiece() {
  m_previewExp = experienceOf(m_highlighted);
  m_previewLevel = Helper::getAltarLevel(m_previewExp);
  updateUI();
  PlayerRecord* r = record();
  auto* left = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("Drag_Left"));
  auto* right = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("Drag_Right"));
  // These entries hold plain pointers to widgets that the panels own, so they are dropped before
  // the widgets are removed.
  m_heroPieces.clear();
  m_soulPieces.clear();
  if (left) {
    left->removeAllChildrenWithCleanup(true);
    // Two pieces a row and 130 per row, rounded up: 5 heroes give (5 + 1) / 2 = 3 rows and a
    // height of 390.
    left->setInnerContainerSize(engine::Size(left->getSize().width, static_cast<float>((r->GetPackHeroNum() + 1) / 2 * 130)));
    // Pieces are placed from the top of the inner container, which is at least as tall as the panel.
    const float height = left->getInnerContainerSize().height;
    r->SortPackHeroByStar();
    // Walks the sorted pack from its end, so the last hero in sort order takes the first place in
    // the panel.
    for (int i = r->GetPackHeroNum() - 1; i >= 0; --i) {
      Hero* h = r->GetPackHero(i);
      // Heroes with a position of 1 or more are not offered. Because of these skips, a piece's
      // index is its place in m_heroPieces and not its place in the pack.
      if (!h || h->GetPosition() >= 1) continue;
      addPiece(left, m_heroPieces, h->GetID(), h->GetHeroName(), h->GetStar(), h->GetUniqueId(), 1, false, height);
    }
  }
  if (right) {
    right->removeAllChildrenWithCleanup(true);
    r->SortGhost();
    const std::vector<Ghost*>& ghosts = r->getGhostList();
    right->setInnerContainerSize(
        engine::Size(right->getSize().width, static_cast<float>((static_cast<int>(ghosts.size()) + 1) / 2 * 130)));
    const float height = right->getInnerContainerSize().height;
    for (size_t n = ghosts.size(); n-- > 0;) {
      Ghost* g = ghosts[n];
      if (!g) continue;
      // A soul's type is a hero id, so a temporary hero is used to look up the name and stars to
      // display.
      Hero soulOf;
      soulOf.SetID(g->getType());
      addPiece(right, m_soulPieces, g->getType(), soulOf.GetHeroName(), soulOf.GetStar(), g->getUniqueId(),
               g->getCount(), true, height);
    }
  }
}

// Builds one piece and appends it to the given list. The panel owns the widgets through the
// background; the list only points at them.
void SC_KouJue::addPiece(engine::Widget* panel, std::vector<S_Piece_Info>& pieces, int id, const std::string& name,
                         int star, const std::string& uniqueId, int count, bool soul, float height) {
  const int k = static_cast<int>(pieces.size());
  S_Piece_Info piece;
  piece.uniqueId = uniqueId;
  piece.star = star;
  piece.count = count;
  piece.background = engine::ImageView::create("sdimian.png");
  // Even k goes to the left column, odd k to the right, and the row is k / 2 in whole numbers.
  // With height 390, k = 3 lands at x 170 and y 390 - 50 - 130 = 210.
  piece.background->setPosition(k % 2 == 0 ? 65 : 170, height - 50 - static_cast<float>(k / 2 * 130));
  piece.background->setScale(0.75f);
  piece.frame = engine::ImageView::create(frameForStar(star));
  piece.frame->setName(soul ? soulPieceName(k) : heroPieceName(k));
  // The touch handlers use this tag as an index into the piece list, so entries must not be
  // removed or reordered while the widgets are on screen.
  piece.frame->setTag(k);
  piece.frame->setScale(1.1f);
  piece.frame->setTouchEnabled(true);
  piece.frame->addReleaseEvent(this, soul ? widget_selector(SC_KouJue::OnTouchDragRight)
                                          : widget_selector(SC_KouJue::OnTouchDragLeft));
  piece.background->addChild(piece.frame);
  Hero face;
  face.SetID(id);
  piece.head = engine::ImageView::create(face.GetHeadImageName());
  piece.background->addChild(piece.head);
  for (int s = 0; s < star; ++s) {
    engine::ImageView* mark = engine::ImageView::create("JT16.png");
    mark->setPosition(static_cast<float>(-40 + 20 * s), -45);
    piece.background->addChild(mark);
  }
  if (soul) {
    piece.badge = engine::ImageView::create("CZ15.png");
    piece.badge->setPosition(41, 41);
    piece.countLabel = engine::LabelWidget::create();
    piece.countLabel->setFontName(kTextFont);
    piece.countLabel->setFontSize(20);
    piece.countLabel->setColor(engine::Color3B(255, 255, 255));
    piece.countLabel->setText(TextFormat::format("%d", {count}));
    piece.badge->addChild(piece.countLabel);
    // A count of two or more digits needs a wider badge, stretched to the text's width plus 6.
    if (count > 9) {
      piece.badge->setScale9Enabled(true);
      piece.badge->setSize(engine::Size(piece.countLabel->getSize().width + 6, 27));
    }
    piece.background->addChild(piece.badge);
  }
  piece.name = engine::LabelWidget::create();
  piece.name->setFontName(kTextFont);
  piece.name->setFontSize(24);
  piece.name->setColor(engine::Color3B(107, 31, 25));
  piece.name->setText(name);
  piece.name->setPosition(0, -78);
  piece.background->addChild(piece.name);
  panel->addChild(piece.background);
  pieces.push_back(piece);
}

// Tests the level the offering would lead to, before it is added. Reaching the player's level is
// allowed, passing it is not: at player level 20, an offering that ends on altar level 20 is
// accepted and one that ends on 21 is refused.
bool SC_KouJue::wouldPassPlayer(int gain) const {
  return Helper::getAltarLevel(m_previewExp + gain) > record()->getLevel();
}

// Common path of the four attribute buttons. An attribute that opens at 20 shows the message to a
// player of level 19 and opens for one of level 20.
void SC_KouJue::open(int index) {
  if (kiro::Alert::isShowing()) return;
  click();
  const int opens = openingLevel(index);
  if (record()->getLevel() < opens) {
    MessageLayer::show(TextFormat::format(text("A866"), {opens}), MessageLayer::kMessageNormal);
    return;
  }
  if (m_mode == 1) ChangeLayer(index);
}

// Also moves the guide on: step 69 starts in onEnter and 70 here, 71 follows a tap on a soul and
// 72 the server's reply.
void SC_KouJue::OnTouchMing(engine::Ref*) {
  open(KouJue_Ming);
  GuideLayer::getInstance()->close(69);
  GuideLayer::getInstance()->startGuide(70);
}

// Offers a whole hero with one tap. Nothing is recorded until the active and level tests have
// passed, so a refused tap leaves batch and preview alone.
void SC_KouJue::OnTouchDragLeft(engine::Ref* sender) {
  if (kiro::Alert::isShowing()) return;
  click();
  auto* frame = dynamic_cast<engine::Widget*>(sender);
  const int k = frame ? frame->getTag() : -1;
  // A sender that is not a widget gives -1, which this check catches together with an index past
  // the list.
  ENGINE_CHECK(k >= 0 && k < static_cast<int>(m_heroPieces.size()), "kou jue leftvec length error");
  S_Piece_Info& piece = m_heroPieces[static_cast<size_t>(k)];
  if (!piece.active) return;
  const int gain = heroValue(piece.star);
  if (wouldPassPlayer(gain)) {
    ToastLayer::show(text("A494"));
    return;
  }
  if (piece.star > 3) s_valuable = true;
  m_heroes.push_back(piece.uniqueId);
  // Greying right after recording the id means a second tap ends at the active test, so an id
  // enters the batch once.
  piece.Gray();
  m_previewExp += gain;
  updateUI();
}

// Offers one soul per tap, so a stack of three takes three taps. A used-up stack adds nothing but
// still moves the guide to step 71.
void SC_KouJue::OnTouchDragRight(engine::Ref* sender) {
  if (kiro::Alert::isShowing()) return;
  click();
  GuideLayer::getInstance()->close(70);
  auto* frame = dynamic_cast<engine::Widget*>(sender);
  const int k = frame ? frame->getTag() : -1;
  ENGINE_CHECK(k >= 0 && k < static_cast<int>(m_soulPieces.size()), "kou jue rightvec length error");
  S_Piece_Info& piece = m_soulPieces[static_cast<size_t>(k)];
  if (piece.active) {
    if (wouldPassPlayer(soulValue(piece.star))) {
      ToastLayer::show(text("A494"));
      return;
    }
    if (piece.star > 3) s_valuable = true;
    _OntouchDragRight(k);
  }
  GuideLayer::getInstance()->startGuide(71);
}

// Moves one soul from the displayed stack to the batch. From a stack of 3, the first tap leaves 2
// and stores 1 under the stack's id; the tap that reaches 0 also greys the piece.
void SC_KouJue::_OntouchDragRight(int k) {
  S_Piece_Info& piece = m_soulPieces[static_cast<size_t>(k)];
  const int before = piece.count;
  piece.count = std::max(0, piece.count - 1);
  // A stack that was already at 0 adds no soul and no experience; it is only greyed below.
  if (before > 0) {
    ++m_souls[piece.uniqueId];
    if (piece.countLabel) piece.countLabel->setText(TextFormat::format("%d", {piece.count}));
    m_previewExp += soulValue(piece.star);
    updateUI();
  }
  if (piece.count == 0) piece.Gray();
}

void SC_KouJue::OnTouchSure(engine::Ref*) {
  if (kiro::Alert::isShowing()) return;
  click();
  GuideLayer::getInstance()->close(71);
  if (m_mode != 2 || m_selected < 0) return;
  // An ordinary batch is sent at once. One with a piece above three stars goes through the alert,
  // whose confirm button leads to the same OnTouchAlertOk; cancelling leaves the batch and the
  // flag as they are, so the next press asks again.
  if (!s_valuable) {
    OnTouchAlertOk();
    return;
  }
  kiro::AlertTrueOrCancel* alert = kiro::AlertTrueOrCancel::create(this, alert_selector(SC_KouJue::OnTouchAlertOk),
                                                                   alert_selector(SC_KouJue::OnTouchAlertCancel));
  if (!alert) return;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Label* content = engine::Label::create(text("A255"), "Marker Felt", 24, engine::Size(480, 160),
                                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  content->setPosition(win.width / 2, win.height / 2);
  content->setZOrder(10);
  ViewHelper::addTextBorder(content);
  alert->addContent(content);
  alert->showAlert();
}

// Sends the batch, or shows a message if nothing was offered. The lists are kept after sending,
// because onRecvJitanUpdate needs them to know what to take from the record.
void SC_KouJue::OnTouchAlertOk() {
  s_valuable = false;
  if (m_selected < 0) return;
  if (m_heroes.empty() && m_souls.empty()) {
    MessageLayer::show(text("A454"), MessageLayer::kMessageNormal);
    return;
  }
  // Stays up until the reply arrives; onRecvJitanUpdate closes it.
  LoadingLayer::show(1);
  Client::getInstance()->request_team_upgrade(attribute(m_selected).typeSent, m_heroes, m_souls);
}

// Leaves the panel without offering. The taps changed only the lists and the preview, so emptying
// the lists is enough here, and the preview is reloaded when a panel next opens.
void SC_KouJue::OnTouchExit(engine::Ref*) {
  if (kiro::Alert::isShowing()) return;
  m_heroes.clear();
  m_souls.clear();
  s_valuable = false;
  click();
  if (m_mode == 2) ChangeLayer(-1);
}

void SC_KouJue::Hint(bool on) {
  engine::Widget* panel = m_layout->GetUIWidget("KouJue_Message");
  show(panel, on);
  // The panel is parked at (1000, 1000) on each call and brought back to its place below only when
  // it is to be shown.
  if (panel) panel->setPosition(1000, 1000);
  if (on) {
    if (engine::LabelWidget* l = asLabel(m_layout->GetUIWidget("text_msg_title"))) {
      l->setFontName(kTextFont);
      l->setFontSize(30);
      l->setText(text("A254"));
    }
    if (engine::LabelWidget* l = asLabel(m_layout->GetUIWidget("text_msg"))) {
      l->setFontName(kTextFont);
      l->setFontSize(30);
      l->setText(text("A255"));
    }
    const std::pair<const char*, const char*> titles[] = {{"msg_sure", "A174"}, {"msg_exit", "A360"}};
    for (const auto& [name, key] : titles) {
      if (auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name))) {
        b->setTitleText(text(key));
        b->setTitleFontName(kTitleFont);
        b->setTitleFontSize(25);
      }
    }
    if (panel) panel->setPosition(327, 534);
  }
  // The offering panel's own buttons take no touches while the message is up, and get them back
  // when it closes.
  for (const char* name : {"btn_Sure", "btn_Exit"})
    if (engine::Widget* b = m_layout->GetUIWidget(name)) b->setTouchEnabled(!on);
}

void SC_KouJue::HintSure(engine::Ref*) {
  click();
  Hint(true);
}

void SC_KouJue::HintExit(engine::Ref*) {
  click();
  Hint(false);
}

// Applies the batch to the record. The payload is not read: what to remove comes from m_heroes and
// m_souls, and the new experience from the preview.
void SC_KouJue::onRecvJitanUpdate(const game::m_teams_upgrade*) {
  LoadingLayer::close();
  PlayerRecord* r = record();
  for (const std::string& id : m_heroes)
    if (Hero* h = r->getHeroByUniqueId(id)) r->RemoveHero(h);
  m_heroes.clear();
  for (const auto& [id, n] : m_souls) {
    Ghost* g = r->GetGhostByUniqueId(id);
    if (!g) continue;
    // A stack of 5 with 2 offered keeps 3; a stack of 2 with 2 offered is removed, so no empty
    // stack stays behind.
    if (g->getCount() > n)
      g->setCount(g->getCount() - n);
    else
      r->RemoveGhost(g);
  }
  m_souls.clear();
  Hint(false);
  if (m_success) {
    m_success->setVisible(true);
    // The fade-out leaves the picture fully transparent, so the opacity has to be restored before
    // it can be seen a second time.
    m_success->setOpacity(255);
    m_success->runAction(engine::FadeOut::create(2.0));
  }
  _updateLabel();
  // Must come before ResetPiece, which overwrites m_previewExp with the stored experience; the
  // other way round the gain would be lost.
  if (m_selected >= 0) setExperienceOf(m_selected, m_previewExp);
  ResetPiece();
  // Refreshes the attribute's row in the list, which reads the record and so needs the new
  // experience to be stored first.
  if (m_selected >= 0) _updateShowLabel(m_selected);
  GuideLayer::getInstance()->startGuide(72);
}
