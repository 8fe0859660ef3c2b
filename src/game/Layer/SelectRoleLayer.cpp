/*
 * Carries one choice through a chain of steps. Releasing a portrait calls lift, which stores the
 * hero identifier and starts playAnimate; the end of that animation calls onAnimateFinish, which
 * opens the details and enables both buttons. From there onBtnBackClick returns to the start, or
 * onBtnOKClick sends the identifier. The answer comes in through the observer registered in
 * onEnter, and onRecvSelectRole combines it with the local hero table. m_selected links all these
 * steps, and the portrait, highlight and handler arrays share the index order of kGenerals.
 */
#include "game/Layer/SelectRoleLayer.h"

#include "game/Common/LayerBase.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "game/Layer/StoryLayer.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "protobuf/game.pb.h"

// Set by playAnimate and cleared by onAnimateFinish or playAnimateBack. While it is set,
// playAnimate and onBtnBackClick return at once.
bool SelectRoleLayer::s_animating = false;

namespace {

// Ties a portrait to everything that depends on it: its two widget names in the layout, the hero
// identifier sent to the server, the string key of the details, the large picture, and the point
// playAnimateBack returns it to.
struct General {
  const char* portrait;
  const char* highlight;
  int heroId;
  const char* detailKey;
  const char* picture;
  engine::Point rest;
};

// In the order the portraits are animated: gp, li, hg, hcy.
const General kGenerals[SelectRoleLayer::kPortraitCount] = {
    {"img_gp", "img_gp_1", 28, "A260", "XGJ07.png", {0, 312}},
    {"img_li", "img_li_1", 97, "A259", "XGJ09.png", {0, 111}},
    {"img_hg", "img_hg_1", 168, "A261", "XGJ08.png", {0, -82}},
    {"img_hcy", "img_hcy_1", 244, "A263", "XGJ06.png", {0, -307}},
};

void clickSound() { PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3, false); }

}  // namespace

SelectRoleLayer* SelectRoleLayer::create() { return engine::createAutoreleased<SelectRoleLayer>(); }

bool SelectRoleLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("CreateRole_select_role.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);

  for (int i = 0; i < kPortraitCount; ++i) {
    // The cast gives null for a widget of another type, which is why the code below tests these
    // pointers before using them.
    m_portraits[i] = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(kGenerals[i].portrait));
    m_highlights[i] = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(kGenerals[i].highlight));
  }
  m_detailPanel = m_layout->GetUIWidget("pnl_detail");
  m_detailText = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_detail"));
  m_ok = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_ok"));
  m_back = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_back"));
  m_npc = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_npc"));
  m_tip = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_tip"));

  if (m_tip) m_tip->setFontName("res/minijian.ttf");
  if (m_detailText) m_detailText->setFontName("res/minijian.ttf");
  for (engine::Button* button : {m_ok, m_back}) {
    if (!button) continue;
    button->setTitleFontName("res/hkktl_W9.ttf");
    button->setPressedActionEnabled(true);
  }

  using Sel = engine::SEL_WidgetEvent;
  // Rows follow kGenerals and columns are press, move and release, so the Ld handlers in row 1
  // serve "img_li". The casts are needed because a pointer to a member of a derived class does not
  // convert to one of its base implicitly.
  const Sel handlers[kPortraitCount][3] = {
      {static_cast<Sel>(&SelectRoleLayer::onImgGpTouchBegin), static_cast<Sel>(&SelectRoleLayer::onImgGpTouchMove),
       static_cast<Sel>(&SelectRoleLayer::onImgGpTouchEnd)},
      {static_cast<Sel>(&SelectRoleLayer::onImgLdTouchBegin), static_cast<Sel>(&SelectRoleLayer::onImgLdTouchMove),
       static_cast<Sel>(&SelectRoleLayer::onImgLdTouchEnd)},
      {static_cast<Sel>(&SelectRoleLayer::onImgHgTouchBegin), static_cast<Sel>(&SelectRoleLayer::onImgHgTouchMove),
       static_cast<Sel>(&SelectRoleLayer::onImgHgTouchEnd)},
      {static_cast<Sel>(&SelectRoleLayer::onImgHcyTouchBegin), static_cast<Sel>(&SelectRoleLayer::onImgHcyTouchMove),
       static_cast<Sel>(&SelectRoleLayer::onImgHcyTouchEnd)},
  };
  for (int i = 0; i < kPortraitCount; ++i) {
    if (!m_portraits[i]) continue;
    m_portraits[i]->setTouchEnabled(true);
    m_portraits[i]->addPushDownEvent(this, handlers[i][0]);
    m_portraits[i]->addMoveEvent(this, handlers[i][1]);
    m_portraits[i]->addReleaseEvent(this, handlers[i][2]);
  }
  if (m_ok) m_ok->addReleaseEvent(this, static_cast<Sel>(&SelectRoleLayer::onBtnOKClick));
  if (m_back) m_back->addReleaseEvent(this, static_cast<Sel>(&SelectRoleLayer::onBtnBackClick));

  m_layout->setTouchEnabled(true);
  m_layout->setTouchPriority(kLayoutTouchPriority);
  // Nothing is chosen yet, so both buttons stay dead until onAnimateFinish turns them on.
  if (m_ok) m_ok->setTouchEnabled(false);
  if (m_back) m_back->setTouchEnabled(false);
  return true;
}

// The base class still gets the touch, but its answer is ignored: returning true claims the touch,
// so nothing behind this layer reacts to it.
bool SelectRoleLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void SelectRoleLayer::onEnter() {
  engine::UILayer::onEnter();
  // Paired with the removal in onExit, so the server's answer reaches this layer only while it is
  // on the screen.
  MessageCenter::getInstance()->observe(this, msgkey::kUserInit, &SelectRoleLayer::onRecvSelectRole);
  ToastLayer::show(StringManager::GetSingletonPtr()->GetString("A428"), false);
}

void SelectRoleLayer::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  if (PlayerRecord* record = PlayerRecord::peekInstance()) record->setNewbie(2);
  engine::UILayer::onExit();
}

// ---- portraits ---------------------------------------------------------------------------------

void SelectRoleLayer::highlight(int i, bool on) {
  if (m_highlights[i]) m_highlights[i]->setVisible(on);
}

// Common end of the four release handlers. m_selected is set before the animation starts because
// onAnimateFinish uses it to find the large picture.
void SelectRoleLayer::lift(int i) {
  clickSound();
  highlight(i, false);
  m_selected = kGenerals[i].heroId;
  playAnimate(m_portraits[i]);
  if (m_detailText) {
    m_detailText->setText(StringManager::GetSingletonPtr()->GetString(kGenerals[i].detailKey));
    ViewHelper::addTextBorder(m_detailText);
  }
}

void SelectRoleLayer::onImgGpTouchBegin(engine::Ref*) { highlight(0, true); }
// A move of the finger takes the highlight off again, but a release event still picks the general.
void SelectRoleLayer::onImgGpTouchMove(engine::Ref*) { highlight(0, false); }
void SelectRoleLayer::onImgGpTouchEnd(engine::Ref*) { lift(0); }
void SelectRoleLayer::onImgLdTouchBegin(engine::Ref*) { highlight(1, true); }
void SelectRoleLayer::onImgLdTouchMove(engine::Ref*) { highlight(1, false); }
void SelectRoleLayer::onImgLdTouchEnd(engine::Ref*) { lift(1); }
void SelectRoleLayer::onImgHgTouchBegin(engine::Ref*) { highlight(2, true); }
void SelectRoleLayer::onImgHgTouchMove(engine::Ref*) { highlight(2, false); }
void SelectRoleLayer::onImgHgTouchEnd(engine::Ref*) { lift(2); }
void SelectRoleLayer::onImgHcyTouchBegin(engine::Ref*) { highlight(3, true); }
void SelectRoleLayer::onImgHcyTouchMove(engine::Ref*) { highlight(3, false); }
void SelectRoleLayer::onImgHcyTouchEnd(engine::Ref*) { lift(3); }

void SelectRoleLayer::playAnimate(engine::ImageView* chosen) {
  if (s_animating) return;
  s_animating = true;
  if (m_tip) m_tip->setVisible(false);
  for (engine::ImageView* portrait : m_portraits) {
    if (!portrait) continue;
    const engine::Point at = portrait->getPosition();
    if (portrait == chosen) {
      // After reaching y 370 the portrait bounces: 360, then 375, then 370 again. The three
      // offsets add up to zero, so it settles exactly where the long move ended.
      portrait->runAction(engine::Sequence::create(
          {engine::DelayTime::create(0.3), engine::MoveTo::create(0.5, engine::Point(at.x, 370)),
           engine::MoveBy::create(0.1, engine::Point(0, -10)), engine::MoveBy::create(0.1, engine::Point(0, 15)),
           engine::MoveBy::create(0.1, engine::Point(0, -5)),
           engine::CallFunc::create(this, &SelectRoleLayer::onAnimateFinish)}));
    } else {
      portrait->runAction(engine::MoveTo::create(0.5, engine::Point(at.x - 640, at.y)));
    }
  }
}

void SelectRoleLayer::onAnimateFinish() {
  if (m_detailPanel) m_detailPanel->setVisible(true);
  // Looks the picture up by identifier, not by index: with 97 selected, the second entry matches
  // and "XGJ09.png" is loaded.
  for (const General& g : kGenerals)
    if (g.heroId == m_selected && m_npc) m_npc->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(g.picture));
  s_animating = false;
  if (m_ok) m_ok->setTouchEnabled(true);
  if (m_back) m_back->setTouchEnabled(true);
}

void SelectRoleLayer::onBtnBackClick(engine::Ref*) {
  if (s_animating) return;
  clickSound();
  if (m_detailPanel) m_detailPanel->setVisible(false);
  // Both buttons go dead before the portraits return, since the details they belong to are hidden.
  if (m_ok) m_ok->setTouchEnabled(false);
  if (m_back) m_back->setTouchEnabled(false);
  playAnimateBack();
}

// Moves to the fixed rest points of the table instead of undoing offsets, so repeated rounds
// cannot drift: "img_li" ends at (0, 111) wherever it was.
void SelectRoleLayer::playAnimateBack() {
  if (m_tip) m_tip->setVisible(true);
  for (int i = 0; i < kPortraitCount; ++i) {
    if (!m_portraits[i]) continue;
    // An action still running would pull the portrait against the new move.
    m_portraits[i]->stopAllActions();
    m_portraits[i]->runAction(engine::MoveTo::create(0.5, kGenerals[i].rest));
  }
  s_animating = false;
}

void SelectRoleLayer::onBtnOKClick(engine::Ref*) {
  clickSound();
  // The check stops an identifier that is not one of the generals from being sent. Nothing else
  // changes here; role creation goes on when the reply arrives.
  if (RoleCreation::isGeneral(m_selected)) Client::getInstance()->request_select_hero(m_selected);
}

// ---- the server's answer -------------------------------------------------------------------------

void SelectRoleLayer::onRecvSelectRole(const game::m_users_init* payload) {
  // Of the reply only the unique identifier is used; the rest is built here for a hero of level 1
  // in position 1. A null reply changes nothing.
  auto* reply = payload;
  if (!reply) return;
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  auto* hero = new Hero();
  hero->SetID(m_selected);
  hero->setUniqueId(reply->id());
  hero->SetPosition(1);
  hero->SetOrderable(1);
  hero->SetLevel(1);
  hero->SetExp(0);
  CDataManager* data = CDataManager::Instance();
  if (const cHeroItem* row = data ? data->GetHero(m_selected) : nullptr) {
    // Cuts the growth to a whole number before it enters the formulas, so 2.7 counts as 2.
    auto whole = [](float growth) { return static_cast<float>(static_cast<int>(growth)); };
    hero->SetBaseAttack(Helper::heroAttack(row->attack, 1, whole(row->attackGrowth), 0));
    hero->SetBaseDefence(Helper::heroDefense(row->defence, 1, whole(row->defenceGrowth), 0));
    hero->SetBaseLife(Helper::heroHp(row->life, 1, whole(row->lifeGrowth), 0));
    hero->SetBasePower(Helper::heroForce(row->power, 1, whole(row->powerGrowth), 0));
    hero->SetSkill(0, row->skillId);
  } else {
    // Without a table row the hero is still created and added, but gets no base values and no
    // skill from here.
    engine::log("select role: no record of hero %d", m_selected);
  }
  hero->SetStage(0);
  hero->SetSkillExp(0);
  hero->SetSkillLevel(1);
  // The hero is handed over once its values are set, and this method does not delete it.
  record->AddHero(hero);
  record->setNewbie(2);
  if (RoleCreation::isGeneral(m_selected)) RoleCreation::get()->setChosenGeneral(m_selected);
  // Comes last, so the hero and the chosen general are already stored when role creation switches
  // to the story.
  RoleCreation::get()->setLayerType(RoleCreation::kLayerStory);
}
