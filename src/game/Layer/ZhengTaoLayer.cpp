// layout-check: taofa_main.json
#include "game/Layer/ZhengTaoLayer.h"
#include "game/Common/ScreenBasics.h"

#include <cmath>

#include "game/Common/LoadingLayer.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/CheckOtherHero.h"
#include "game/Layer/PresentLayer.h"
#include "game/Layer/ZhengTaoOverLayer.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"

// Keeps the crusade's numbers between server replies and drives its screens from them. Entering
// the stage registers four observers and sends two requests; the replies fill the counters, the
// ranking copy and the last battle round. Two clocks run meanwhile: update counts m_seconds down
// to the opening, and Myupdate counts m_wait down to the next free attack. g_nwait is the copy of
// m_wait that the waiting panel polls, so code that sets m_wait has to set g_nwait too. An
// attack's reply puts up the result layers first and pushes the battle scene last.
int g_nwait = 120;

namespace {

using screen::click;

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// Can be null, so callers test the result before adding a layer to it.
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// A second of frames, allowing for the rounding of many small steps.
constexpr float kSecond = 1.0f - 1e-4f;

}  // namespace

ZhengTaoLayer* ZhengTaoLayer::s_instance = nullptr;

ZhengTaoLayer* ZhengTaoLayer::create() { return engine::createAutoreleased<ZhengTaoLayer>(); }

// The pointer owns nothing. The panel is autoreleased, so a caller has to give it a parent in the
// same frame, or it is destroyed and the destructor clears s_instance again.
ZhengTaoLayer* ZhengTaoLayer::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

ZhengTaoLayer::~ZhengTaoLayer() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  // A second panel made through create() is not the registered one, and its death must not make
  // getInstance forget the first.
  if (s_instance == this) s_instance = nullptr;
  // Nobody counts down any more, and a positive value keeps a waiting panel that is still up in
  // its waiting state.
  g_nwait = 120;
}

bool ZhengTaoLayer::init() {
  if (!engine::Panel::init()) return false;
  // A panel made directly through create() registers here as well, so getInstance finds it instead
  // of building another.
  if (!s_instance) s_instance = this;
  setName("crusade");
  m_layout = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("taofa_main.json"));
  // A missing layout still counts as success: the panel exists but stays empty, widget() answers
  // null for every name, and the per-frame update is never scheduled.
  if (!m_layout) {
    engine::log("the crusade panel's layout did not load; the crusade stays closed");
    return true;
  }
  m_layout->setPosition(0, -80);
  addChild(m_layout);
  setLabel("txt_tip", "");
  for (const char* name : {"txt_level", "txt_time", "txt_tip"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(widget(name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  if (auto* rank = dynamic_cast<engine::Button*>(widget("btn_rank"))) {
    // Stays off until onRecvRank has stored a ranking for the click to show.
    rank->setTouchEnabled(false);
    rank->setPressedActionEnabled(true);
    rank->addReleaseEvent(this, widget_selector(ZhengTaoLayer::onBtnRankClick));
  }
  if (auto* start = dynamic_cast<engine::Button*>(widget("btn_start"))) {
    start->setPressedActionEnabled(true);
    start->addReleaseEvent(this, widget_selector(ZhengTaoLayer::onBtnStartClick));
    // Stays off and dark until update finds the count-down at zero and the crusade not finished.
    start->setTouchEnabled(false);
    start->setBright(false);
  }
  if (engine::Widget* t = widget("img_text")) t->setVisible(false);
  scheduleUpdate();
  return true;
}

// Null when the layout did not load or has no widget of that name, so each caller checks before
// use.
engine::Widget* ZhengTaoLayer::widget(const char* name) const {
  return m_layout ? engine::Widget::findWidget(m_layout, name) : nullptr;
}

void ZhengTaoLayer::setLabel(const char* name, const std::string& value) const {
  if (auto* label = dynamic_cast<engine::LabelWidget*>(widget(name))) label->setText(value);
}

void ZhengTaoLayer::onEnter() {
  engine::Panel::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  // The observers go in before the requests below, so a reply cannot come in with nobody to take
  // it.
  hub->observe(this, msgkey::kCrusadeList, &ZhengTaoLayer::onRecvState);
  hub->observe(this, msgkey::kCrusadeTop, &ZhengTaoLayer::onRecvRank);
  hub->observe(this, msgkey::kCrusadeFight, &ZhengTaoLayer::onRecvTaofa);
  hub->observe(this, msgkey::kUserShow, &ZhengTaoLayer::onCheckOtherPlayerHeros);
  Client::getInstance()->request_crusades();
  Client::getInstance()->request_crusades_rank();
  schedule(&ZhengTaoLayer::Myupdate, 1.0);
}

void ZhengTaoLayer::onExit() {
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  // The wait stands still while the panel is off stage. The next onEnter asks for the state again,
  // and that reply replaces the stale value.
  unschedule(&ZhengTaoLayer::Myupdate);
  engine::Panel::onExit();
}

// The server's numbers overwrite the locally counted ones, which corrects any drift of the two
// clocks.
void ZhengTaoLayer::onRecvState(const game::m_crusades_index* payload) {
  if (!payload) return;
  const auto& state = *payload;
  m_finished = state.finished();
  m_attacks = state.total_count();
  m_seconds = state.seconds();
  m_wait = state.wait();
  g_nwait = m_wait;  // the waiting panel shows the server's wait at once, not from the next tick
  m_level = state.level();
  m_totalDamage = state.total_damage();
  m_life = state.blood();
  setLabel("txt_level", TextFormat::format("%d", {m_level}));
  std::string time;
  Helper::getTimeString(m_seconds, time);
  setLabel("txt_time", time);
}

void ZhengTaoLayer::Myupdate(float) {
  // Stops at zero: a wait of 2 gives 1, 0 and then stays 0, which onBtnStartClick reads as a free
  // attack.
  m_wait = m_wait > 0 ? m_wait - 1 : 0;
  g_nwait = m_wait;
}

void ZhengTaoLayer::update(float dt) {
  // Runs before the early return, because the button has to follow m_finished after the count-down
  // has ended too.
  SetStarBtnShow(m_seconds <= 0 && !m_finished);
  if (m_seconds <= 0) return;
  // Sixty steps of 1/60 can add up to slightly less than 1, and the tolerance in kSecond keeps
  // that from costing an extra frame. The frame's dt is added after this test, so a full second is
  // taken off on the following frame.
  if (m_accumulated >= kSecond) {
    m_accumulated = 0;
    --m_seconds;
    // Reaching zero opens a crusade, so the finished mark has to go; with it set, the next frame
    // would keep the start button off.
    if (m_seconds == 0) m_finished = false;
    std::string time;
    Helper::getTimeString(m_seconds, time);
    setLabel("txt_time", time);
  }
  m_accumulated += dt;
}

// Called every frame, so the animation and the light sweep are built only once, on the first call
// that shows them. Until then a call to hide has nothing to do, as init left the button off and
// the text hidden.
void ZhengTaoLayer::SetStarBtnShow(bool show) {
  if (!show && !m_effectsBuilt) return;
  engine::Widget* back = widget("img_back");
  engine::Widget* light = widget("iamg_light");
  if (!m_effectsBuilt) {
    // Set before the building starts, so a picture that fails to load is not tried again on every
    // frame.
    m_effectsBuilt = true;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("res/anim/taofa.plist");
    m_startAnimation = engine::Sprite::createWithSpriteFrameName("TF0001.png");
    if (m_startAnimation && back) {
      m_startAnimation->setPosition(136, 10);
      m_startAnimation->setScale(2);
      back->addRenderer(m_startAnimation);
      m_startAnimation->runAction(engine::RepeatForever::create(engine::Animate::create(
          engine::Animation::createWithFrameNames(engine::Animation::frameNames("TF00%02d.png", 1, 20), 0.1))));
    } else {
      // Without a parent the sprite dies with the release pool, so the pointer must not be kept
      // for the setVisible call below.
      m_startAnimation = nullptr;
    }
    if (light) {
      engine::Sprite* stencil = engine::Sprite::create("DZTF14.png");
      engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
      // The sweep shows only where the stencil picture is more than 5% opaque, so the light keeps
      // the picture's outline.
      clip->setAlphaThreshold(0.05f);
      clip->setInverted(false);
      light->addRenderer(clip);
      if (engine::Sprite* sweep = engine::Sprite::create("TF1.png")) {
        sweep->setRotation(6);
        sweep->setPosition(0, 240);
        clip->addChild(sweep);
        // One round takes two seconds: a second's rest at 240, a second's slide down to -195, then
        // a jump back to 240 without a visible return.
        sweep->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(1.0), engine::MoveTo::create(1.0, engine::Point(0, -195)),
            engine::Place::create(engine::Point(0, 240)))));
      }
    }
  }
  if (light) light->setVisible(show);
  if (engine::Widget* t = widget("img_text")) t->setVisible(show);
  if (auto* start = dynamic_cast<engine::Button*>(widget("btn_start"))) {
    start->setTouchEnabled(show);
    start->setBright(show);
  }
  if (m_startAnimation) m_startAnimation->setVisible(show);
}

void ZhengTaoLayer::onBtnStartClick(engine::Ref*) {
  // Without a wait the click asks for a free attack (mode 0), unless the crusade is finished. With
  // a wait left it opens the waiting panel, where an attack can be paid for.
  if (m_wait < 1) {
    click();
    if (m_finished) {
      MessageLayer::show(text("AA_9090"));
      return;
    }
    LoadingLayer::show(LoadingLayer::kLoadingGirl);
    Client::getInstance()->request_crusades_start(0);
    return;
  }
  ZhengTaoOverLayer* over = ZhengTaoOverLayer::getInstance();
  over->DieInsetData(m_life, m_attacks, m_totalDamage);
  // The waiting panel is shared and may already be on the stage; a node can have only one parent,
  // so it is added only when it has none.
  if (!over->getParent())
    if (engine::Scene* scene = runningScene()) scene->addChild(over, kOverZOrder);
  over->setZOrder(kOverZOrder);
}

void ZhengTaoLayer::onBtnRankClick(engine::Ref*) {
  click();
  ZhengTaoRankLayer* ranking = ZhengTaoRankLayer::create();
  // The button is enabled only after m_top has been filled, so there is a ranking to pass here.
  ranking->setData(m_top.get());
  ranking->setPositionY(ranking->getPositionY() - 20);
  ViewHelper::attachTo(ranking, ViewHelper::kAttachToCenter);
  if (engine::Scene* scene = runningScene()) scene->addChild(ranking, kRankZOrder);
}

void ZhengTaoLayer::onRecvRank(const game::m_crusades_top* payload) {
  if (!payload) return;
  // Copied because the ranking is opened later, by a click, when the payload may be gone.
  m_top = std::make_unique<game::m_crusades_top>(*payload);
  if (m_top->users_size() > 0) {
    std::string tip = text("D30");
    int named = 0;
    for (const game::CrusadeUser& user : m_top->users()) {
      // Counts list places, not printed names: when the second of four users has an empty id, the
      // tip names the first and third and still stops before the fourth.
      if (named == 3) break;
      ++named;
      if (!user.id().empty()) tip += TextFormat::format("%s,", {user.name()});
    }
    // Whole minutes, rounded down: 179 seconds shows as 2.
    tip += TextFormat::format(text("D31"), {m_top->seconds() / 60});
    tip += m_top->last_user().name();
    tip += text("D32");
    setLabel("txt_tip", tip);
  } else {
    setLabel("txt_tip", "");
  }
  if (engine::Widget* rank = widget("btn_rank")) rank->setTouchEnabled(true);
}

// Books the rewards and totals first, then opens the layers from the updated numbers, and starts
// the battle at the end. The z orders stack the waiting panel (8) under the ranking (10) and the
// attack's result (11).
void ZhengTaoLayer::onRecvTaofa(const game::m_crusades_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  LoadingLayer::close();
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  for (const game::Gift& gift : reply.gifts()) player->addToRecord(gift);
  m_totalDamage += reply.damage();
  m_attacks += 1;
  engine::Scene* scene = runningScene();
  if (DataContainer::getInstance()->getRenown()) {
    PresentLayer* renown = PresentLayer::create();
    renown->setData(kRenownZOrder);
    renown->setTouchPriority(kRenownTouchPriority);
  }
  if (reply.last()) {
    ZhengTaoOverLayer::close();
    m_finished = true;
    Client::getInstance()->request_crusades_rank();
    ZhengTaoRankLayer* ranking = ZhengTaoRankLayer::create();
    // Has to come before setData, which chooses the titles and decides about the tip text by this
    // mark.
    ranking->setIsRank(false);
    ranking->setData(&reply.top());
    ranking->setTipMsg(&reply);
    if (scene) scene->addChild(ranking, kRankZOrder);
  } else {
    ZhengTaoOverLayer* over = ZhengTaoOverLayer::getInstance();
    over->setData(&reply, m_totalDamage, m_attacks);
    // Set after over->setData, which leaves 120 as the shown wait. Since 60 differs from it, the
    // waiting panel's next update redraws its text and buttons.
    m_wait = kWaitAfterAttack;
    g_nwait = m_wait;
    if (!over->getParent() && scene) scene->addChild(over, kOverZOrder);
    over->setZOrder(kOverZOrder);
  }
  FinalFightLayer* result = FinalFightLayer::create();
  result->setData(&reply, reply.last());
  ViewHelper::attachTo(result, ViewHelper::kAttachToCenter);
  if (scene) scene->addChild(result, kAttackResultZOrder);
  // Kept for RePlayFight, which runs long after the reply has been handled.
  m_round = reply.battle();
  if (reply.has_renown()) m_sideRenown = reply.renown();
  initFightData(m_round);
  LoadingLayer::close();
}

// m_rival is a member so that the line-up handed to the viewer outlives this call.
void ZhengTaoLayer::onCheckOtherPlayerHeros(const game::m_users_show* payload) {
  if (!payload) return;
  const auto& shown = *payload;
  // The rival's line-up viewer reads the arena's description of a line-up, which has the same fields.
  m_rival = std::make_unique<game::m_ranks_show>();
  *m_rival->mutable_cards() = shown.cards();
  *m_rival->mutable_equips() = shown.equips();
  *m_rival->mutable_skills() = shown.skills();
  *m_rival->mutable_renowns() = shown.renowns();
  *m_rival->mutable_card_fates() = shown.card_fates();
  if (!CheckOtherHero::create(*m_rival)) engine::log("crusade: the rival's line-up could not be shown");
}

// Puts the player's line-up on the even places and as many defenders on the odd ones. With three
// heroes the attackers stand on 0, 2 and 4, the boss on 1 and his guards on 3 and 5. The server's
// events are copied between these teams, followed by one made-up closing event.
game::BattleReport ZhengTaoLayer::buildReport(const game::BattleRound& round, int sideRenown) {
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  game::BattleReport report;
  game::BattleTeam* attack = report.mutable_attack();
  // A renown of 0 or less means none was given, and the player's current one is used.
  attack->set_renown(sideRenown >= 1 ? sideRenown : player->getRenown());
  attack->set_name(player->getName());
  const int heroes = player->GetHeroNum();
  for (int i = 0; i < heroes; ++i) {
    Hero* hero = player->GetHero(i);
    if (!hero) continue;
    hero->ConvertToString();
    game::BattleSoldier* soldier = attack->add_soldiers();
    soldier->set_card_type(hero->GetID());
    // The place comes from the index in the line-up, so a missing hero leaves a gap instead of
    // moving the others up.
    soldier->set_position(2 * i);
    soldier->set_blood(hero->GetDestLife());
    soldier->set_force(hero->GetDestPower());
    for (int slot = 0; slot < 4; ++slot)
      if (Skill* skill = hero->GetSkill(slot)) soldier->add_skills(skill->GetID());
  }
  game::BattleTeam* defense = report.mutable_defense();
  defense->set_name(text("J447"));
  for (int i = 0; i < heroes; ++i) {
    game::BattleSoldier* soldier = defense->add_soldiers();
    soldier->set_card_type(i == 0 ? kBossFighter : kBossGuard);
    soldier->set_position(2 * i + 1);
    soldier->set_blood(kBossLife);
    soldier->set_force(kBossLife);
  }
  game::BattleRound* played = report.add_rounds();
  for (const game::BattleEvent& event : round.events()) {
    game::BattleEvent* e = played->add_events();
    e->set_position(event.position());
    e->set_skill_type(event.skill_type());
    for (const game::BattleFight& fight : event.fights()) {
      game::BattleFight* f = e->add_fights();
      f->set_position(fight.position());
      f->set_damage(fight.damage());
      // The reported life is the boss's full figure for each hit, whatever the damage, so the hits
      // do not wear him down in the replayed round.
      f->set_blood(kBossLife);
    }
  }
  // The boss on place 1 ends the round by striking every attacking place.
  game::BattleEvent* closing = played->add_events();
  closing->set_position(1);
  closing->set_skill_type(kClosingSkill);
  for (int i = 0; i < heroes; ++i) {
    game::BattleFight* f = closing->add_fights();
    f->set_position(2 * i);
    f->set_damage(kClosingDamage);
  }
  return report;
}

void ZhengTaoLayer::initFightData(const game::BattleRound& round) {
  SceneMgr* scenes = SceneMgr::GetSingletonPtr();
  // Keeps a second battle from being pushed on top of the one being shown.
  if (scenes->GetCurrentSceneState() == SS_Fight) return;
  const game::BattleReport report = buildReport(round, m_sideRenown);
  scenes->PushState(SceneMgr::createFight(&report, -1));
}

// Plays the last attack's round again with the renown stored beside it; no request goes to the
// server.
void ZhengTaoLayer::RePlayFight() { initFightData(m_round); }
