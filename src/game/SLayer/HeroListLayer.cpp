/*
 * Draws a strip of up to eight hero heads and keeps the selected one. UpdateHero paints the heads,
 * the first free slot and the scroll width from the player's record. UpdateHeroClick handles a
 * selection: it passes the hero to the bound HeroInfoLayer or, for the free slot, opens the slot
 * picker. Touches reach it after a check that the slot is open, and a line-up message repeats it
 * with the stored index. Binding a panel through SetHeroInfoLayer hands over the current selection
 * at once.
 */
#include "game/SLayer/HeroListLayer.h"

#include "core/Common/GameReset.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/GameEnable.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/SLayer/HeroInfoLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SceneMgr.h"

// layout-check: MyHeroList.json

const char* const HeroListLayer::K_HERO_IMAGE[kMaxHeroes] = {"HeroImage0", "HeroImage1", "HeroImage2", "HeroImage3",
                                                             "HeroImage4", "HeroImage5", "HeroImage6", "HeroImage7"};
// Entry i here, in K_HERO_IMAGE and in kChecks belongs to the same slot, and i is also the frame's
// tag.
const char* const HeroListLayer::K_HERO_LIST_NAME[kMaxHeroes] = {"HeroList0", "HeroList1", "HeroList2", "HeroList3",
                                                                 "HeroList4", "HeroList5", "HeroList6", "HeroList7"};
bool HeroListLayer::s_skipFirst = true;

namespace {

const char* const kChecks[HeroListLayer::kMaxHeroes] = {"HeroList0_check", "HeroList1_check", "HeroList2_check",
                                                        "HeroList3_check", "HeroList4_check", "HeroList5_check",
                                                        "HeroList6_check", "HeroList7_check"};
const char* const kHeadFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};

// Stars 2 to 6 pick frames 0 to 4; anything else gets the first frame.
const char* headFrame(int star) { return kHeadFrames[(star < 2 || star > 6) ? 0 : star - 2]; }

void click() { PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK); }

// Returns 0 without a player record. UpdateHero relies on this: its loop uses the record without a
// null test and does not run at count 0.
int heroCount() {
  PlayerRecord* rec = PlayerRecord::peekInstance();
  return rec ? rec->GetHeroNum() : 0;
}

// Without a GameEnable instance the number is worked out from the player's level, taken as 0 when
// there is no record.
int openSlots() {
  if (GameEnable* g = GameEnable::Instance()) return g->GetHeroSlotNum();
  PlayerRecord* rec = PlayerRecord::peekInstance();
  return GameEnable::HeroSlotNumByLevel(rec ? rec->getLevel() : 0);
}

// Closes the detail card of the former selection, which hangs on the scene and would otherwise
// stay over the new one.
void removeOpenCard() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (running && running->getChildByTag(ItemDetailLayer::kTag)) running->removeChildByTag(ItemDetailLayer::kTag);
}

}  // namespace

// Gives the level named in the notice for a closed slot; whether a slot is open is decided by
// openSlots. Slot 4, the fifth, gives 11, and an index out of range gives the last entry, 26.
int HeroListLayer::SlotOpenLevel(int slot) {
  static const int kLevels[kMaxHeroes] = {1, 1, 2, 4, 11, 16, 21, 26};
  return slot >= 0 && slot < kMaxHeroes ? kLevels[slot] : kLevels[kMaxHeroes - 1];
}

HeroListLayer::HeroListLayer() : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("MyHeroList.json")) {
  setTouchPriority(kTouchPriority);
  s_skipFirst = true;  // the strip is built once, at start-up
  for (int i = 0; i < kMaxHeroes; ++i) {
    if (engine::Widget* frame = GetUIWidget(K_HERO_LIST_NAME[i])) {
      // Frames stay hidden until UpdateHero finds a hero or the free slot for them.
      frame->setVisible(false);
      frame->setTag(i);
    }
    if (engine::Widget* head = GetUIWidget(K_HERO_IMAGE[i])) head->setZOrder(0);
    MapRelease(K_HERO_LIST_NAME[i], widget_selector(HeroListLayer::OnTouchReleaseOnHero));
  }
  // Selects the first hero without telling anyone; SetHeroInfoLayer passes it on when a panel is
  // bound.
  if (PlayerRecord* rec = PlayerRecord::peekInstance()) m_hero = rec->GetHero(0);

  m_renown = engine::ImageView::create();
  m_renown->setName("renown_btn");
  m_renown->loadTexture("CJ05.png");
  m_renown->setScale(0.9f);
  // A provisional place; UpdateHero moves the button behind the last slot shown. As a child of the
  // drag panel it scrolls with the heads.
  m_renown->setPosition(engine::Point(1000, 1000));
  m_renown->setTouchEnabled(true);
  m_renown->addReleaseEvent(this, widget_selector(HeroListLayer::OnTouchReleaseRenown));
  if (engine::Widget* drag = GetUIWidget("HeroDragPanel")) {
    if (auto* panel = dynamic_cast<engine::ScrollView*>(drag)) panel->setDirection(engine::ScrollDirection::Horizontal);
    drag->addChild(m_renown, 1);
  }
  // Subscribed here and not in onEnter, so the selection follows line-up changes while the strip
  // is off the scene too.
  MessageCenter::getInstance()->addObserver(this, msgkey::kLineUpChanged, &HeroListLayer::onSelectKey);
  // The record is deleted on logout: the selection must not outlive it.
  m_resetHook = GameReset::addListener(GameReset::kLoginEnded, [this] {
    // With the index at -1, a line-up message that arrives after the reset selects nothing; see
    // onSelectKey.
    m_hero = nullptr;
    m_index = -1;
  });
}

HeroListLayer::~HeroListLayer() {
  GameReset::removeListener(m_resetHook);
}

// Null when the widget is missing or is not an image, so callers test the result.
engine::ImageView* HeroListLayer::Image(const char* name) const {
  return dynamic_cast<engine::ImageView*>(GetUIWidget(name));
}

void HeroListLayer::onEnter() {
  ShareLayer::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  hub->removeObserver(this, msgkey::kHintLineUp);
  hub->addObserver(this, msgkey::kHintLineUp, &HeroListLayer::onRecvTishi_ShangZheng);
  MapPush("btn_buzhen", widget_selector(HeroListLayer::OnTouchPushBuZhen));
  MapRelease("btn_buzhen", widget_selector(HeroListLayer::OnTouchReleaseBuZhen));
  // Undoes the enlargement left behind if the strip went away between press and release.
  if (auto* b = GetUIWidget("btn_buzhen")) b->setScale(1.0f);
  UpdateHero();
}

// Drops only the hint message; the line-up subscription from the constructor stays.
void HeroListLayer::onExit() {
  MessageCenter::getInstance()->removeObserver(this, msgkey::kHintLineUp);
  ShareLayer::onExit();
}

void HeroListLayer::DORemoveLayer(const engine::Node* parent) { ShareLayer::DORemoveLayer(parent); }

// A head's place comes from the hero's order number, not from its position in the record: order 3
// fills slot 2. The slot numbered with the hero count is then drawn as the free one, which
// supposes that the orders run from 1 without gaps.
void HeroListLayer::UpdateHero() {
  PlayerRecord* rec = PlayerRecord::peekInstance();
  const int n = heroCount();
  for (int i = 0; i < n; ++i) {
    Hero* hero = rec->GetHero(i);
    const int o = hero ? hero->GetOrderable() : 0;
    // The order number comes from the server: only 1..8 name a head.
    if (o < 1 || o > kMaxHeroes) continue;
    if (engine::ImageView* frame = Image(K_HERO_LIST_NAME[o - 1])) {
      frame->loadTexture(headFrame(hero->GetStar()));
      frame->setVisible(true);
    }
    if (engine::ImageView* head = Image(K_HERO_IMAGE[o - 1])) {
      head->loadTexture(hero->GetHeadImageName());
      head->setScale(0.83f);
    }
  }
  // With eight heroes there is no free slot to measure from, so the button gets a fixed place.
  if (n >= kMaxHeroes) {
    m_renown->setPosition(engine::Point(1048, 60));
  } else {
    if (engine::ImageView* frame = Image(K_HERO_LIST_NAME[n])) {
      m_renown->setPosition(frame->getPosition() + engine::Point(120, 0));
      frame->loadTexture("S_wk1.png");
      frame->setVisible(true);
    }
    if (engine::ImageView* head = Image(K_HERO_IMAGE[n])) {
      // With 3 heroes and 5 open slots the free slot shows S_wk18.png; with 5 heroes and 5 open
      // slots it shows S_wk19.png, as the next slot is still closed.
      head->loadTexture(n < openSlots() ? "S_wk18.png" : "S_wk19.png");
      // Heads are drawn at 0.83, and this widget may have held one before.
      head->setScale(1.0f);
    }
  }
  if (auto* drag = dynamic_cast<engine::ScrollView*>(GetUIWidget("HeroDragPanel"))) {
    const engine::Size own = drag->getSize();
    // A cell is a quarter of the visible width, and the free slot counts as a cell. A panel 400
    // wide with 3 heroes gives 4 cells: 400 + 10 + 120 = 530, where the 120 matches the renown
    // button's offset.
    const int cells = n < kMaxHeroes ? n + 1 : kMaxHeroes;
    drag->setInnerContainerSize(engine::Size(own.width * 0.25f * static_cast<float>(cells) + 10 + 120, drag->getInnerContainerSize().height));
  }
}

void HeroListLayer::UpdateHeroClick(unsigned index) {
  GuideLayer::getInstance()->close(9);
  const int n = heroCount();
  // The hint sits on the free slot's head and goes with any selection, even one rejected below. At
  // eight heroes the name table has no entry for a free slot.
  if (n < kMaxHeroes)
    if (engine::ImageView* head = Image(K_HERO_IMAGE[n])) head->getRenderer()->removeChildByTag(kHintTag);
  // An index equal to the count is let through: it means the free slot.
  if (index > static_cast<unsigned>(n)) return;
  removeOpenCard();

  const int i = static_cast<int>(index);
  PlayerRecord* rec = PlayerRecord::peekInstance();
  m_index = i;
  // Null for the free slot, which is what leads to the picker below.
  m_hero = (rec && i < n) ? rec->GetHero(i) : nullptr;
  // A panel with a hero comes first and leaves s_skipFirst untouched. Only when nothing can be
  // shown is the first call swallowed, and later ones may open the picker.
  if (m_info && m_hero) {
    m_info->SetHero(m_hero, i);
  } else if (s_skipFirst) {
    // The manager's first selection comes before the info panel is bound.
    s_skipFirst = false;
  } else if (!m_hero && n < kMaxHeroes) {
    // Only the empty slot opens the picker; a hero picked before a panel is bound just stays selected.
    engine::log("HeroListLayer: slot picker for slot %d kind %d", n, SceneMgr::kHeroSlot);
    SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createSlotPicker(n, SceneMgr::kHeroSlot));
  }
  for (int k = 0; k < kMaxHeroes; ++k)
    if (engine::Widget* mark = GetUIWidget(kChecks[k])) mark->setVisible(k == i);

  const sceneState_t state = SceneMgr::GetSingletonPtr()->GetCurrentSceneState();
  // From these three screens a selection also moves to SS_ZhenRong; elsewhere the scene stays as
  // it is.
  if (state == SS_Main || state == SS_Weijiao || state == SS_Weiwang)
    SceneMgr::GetSingletonPtr()->changeSceneTo(SS_ZhenRong, false);
}

// Panel and strip may be created in any order, because binding repeats the selection. With no hero
// selected, SetHero ignores the null.
void HeroListLayer::SetHeroInfoLayer(HeroInfoLayer* info) {
  m_info = info;
  if (m_info) m_info->SetHero(m_hero, m_index);
}

// Selects the same index again so that the panel gets the hero now at that place. After a reset,
// -1 becomes the largest unsigned value, exceeds the hero count and is turned away.
void HeroListLayer::onSelectKey(void*) { UpdateHeroClick(static_cast<unsigned>(m_index)); }

void HeroListLayer::onRecvTishi_ShangZheng(void*) {
  const int n = heroCount();
  if (n >= kMaxHeroes) return;
  engine::ImageView* head = Image(K_HERO_IMAGE[n]);
  // The tag test keeps repeated messages from stacking animations on one head; UpdateHeroClick
  // removes the hint by the same tag.
  if (head && !head->getRenderer()->getChildByTag(kHintTag)) AnimationHelper::getInstance()->addAnimationForTishi(head);
}

void HeroListLayer::OnTouchReleaseOnHero(engine::Ref* sender) {
  auto* w = dynamic_cast<engine::Widget*>(sender);
  if (!w) return;
  const int i = w->getTag();
  engine::log(" OnTouchReleaseOnHero %d", i);
  click();
  if (i < 0 || i >= kMaxHeroes) return;
  // The first two slots skip the test. With 4 slots open, touching slot 4 compares 4 < 5 and shows
  // the notice with level 11; slot 3 passes.
  if (i >= 2 && openSlots() < i + 1) {
    MessageLayer::show(TextFormat::format(StringManager::GetSingletonPtr()->GetString("A866"), {SlotOpenLevel(i)}), 0);
    return;
  }
  // An open slot beyond the free one still gets here, and UpdateHeroClick ignores it because its
  // index exceeds the hero count.
  UpdateHeroClick(static_cast<unsigned>(i));
}

// Enlarges the button while it is held; the release handler and onEnter set it back to 1.0.
void HeroListLayer::OnTouchPushBuZhen(engine::Ref* sender) {
  if (auto* w = dynamic_cast<engine::Widget*>(sender)) w->setScale(1.1f);
}

void HeroListLayer::OnTouchReleaseBuZhen(engine::Ref* sender) {
  if (auto* w = dynamic_cast<engine::Widget*>(sender)) w->setScale(1.0f);
  click();
  SceneMgr::GetSingletonPtr()->changeSceneTo(SS_LineUp, false);
}

// Leads to SS_Weiwang, one of the screens from which selecting a head goes on to SS_ZhenRong.
void HeroListLayer::OnTouchReleaseRenown(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Weiwang, false);
}
