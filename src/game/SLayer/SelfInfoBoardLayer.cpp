/*
 * Keeps the player's info board in step with the record while it is on the stage. The constructor
 * loads the layout and creates the two bars; onEnter fills everything through SetPlayerData and
 * subscribes to player changes, which run the same refill. onExit unsubscribes and drops the orb
 * animation, so both are set up again on the next entry. Two press handlers open the details
 * pop-up and the recharge shop on the board's parent.
 */
#include "game/SLayer/SelfInfoBoardLayer.h"

#include <cstdio>

#include "core/Common/PlatformBridge.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/JiChuLayer.h"
#include "game/SLayer/ShareAnimationLayer.h"
#include "game/SLayer/ShareLayerManager.h"

namespace {

const char* const kFont = "res/minijian.ttf";
const int kFontSize = 25;

// Indexed by the digit itself. The picture numbers do not follow the digits, for example 0 is
// ZJM83 and 3 is ZJM76, so the names cannot be computed.
const char* const kVipDigits[10] = {"ZJM83.png", "ZJM73.png", "ZJM74.png", "ZJM76.png", "ZJM77.png",
                                    "ZJM78.png", "ZJM79.png", "ZJM80.png", "ZJM81.png", "ZJM82.png"};

std::string fraction(int value, int cap) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d", value < 0 ? 0 : value, cap);
  return buf;
}

std::string number(int value) { return std::to_string(value); }

// Shows the bar at `f` of its full width; a zero fraction hides it.
void setBar(engine::NineSliceSprite* bar, float f) {
  // makeBar returns null when the label or picture is missing; the board then works without that
  // bar.
  if (!bar) return;
  if (f > 1) f = 1;
  bar->setVisible(f > 0);
  if (f < 0) f = 0;
  // Only the width changes: 0.5 gives half of kBarWidth at the present height. Values above 1 were
  // cut to 1, so points over the cap do not push the bar past its full width.
  bar->setPreferredSize(engine::Size(f * SelfInfoBoardLayer::kBarWidth, bar->getPreferredSize().height));
}

}  // namespace

// The double remainder keeps the index within 0 to 9 for negative input too: 12 gives 2, and -3
// gives -3, then 7.
const char* SelfInfoBoardLayer::vipDigit(int digit) { return kVipDigits[((digit % 10) + 10) % 10]; }

// The integer division rounds down to whole percent before scaling. With a cap of 30, 7 points
// would give 700 / 30 = 23, thus 0.23.
float SelfInfoBoardLayer::combatFraction(int combat) { return static_cast<float>(combat * 100 / kCombatCap) * 0.01f; }

float SelfInfoBoardLayer::strengthFraction(int strength) {
  // One or two points get a fixed tenth of the width instead of their exact share.
  if (strength == 1 || strength == 2) return 0.1f;
  return static_cast<float>(strength * 100 / kStrengthCap) * 0.01f;
}

SelfInfoBoardLayer::SelfInfoBoardLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("SelfInfoBoard.json")) {
  m_zhan = dynamic_cast<engine::LabelWidget*>(GetUIWidget("text_zhan"));
  m_ti = dynamic_cast<engine::LabelWidget*>(GetUIWidget("text_ti"));
  m_combatBar = makeBar("text_zhan", "ZJM107.png");
  m_strengthBar = makeBar("text_ti", "ZJM106.png");
  setTouchPriority(kTouchPriority);
  if (m_ti && m_ti->getWidgetParent()) {
    if (engine::Sprite* badge = engine::Sprite::create("Gy122.png")) {
      badge->setPosition(engine::Point(505, 55));
      m_ti->getWidgetParent()->addChild(badge, 2);
    }
  }
}

engine::NineSliceSprite* SelfInfoBoardLayer::makeBar(const char* label, const char* picture) {
  engine::Widget* text = GetUIWidget(label);
  if (!text || !text->getWidgetParent()) return nullptr;
  engine::NineSliceSprite* bar = engine::NineSliceSprite::create(picture);
  if (!bar) return nullptr;
  // Anchored at the middle of its left edge, the bar keeps that edge at x 26 and grows to the
  // right when setBar widens it.
  bar->setAnchorPoint(engine::Point(0, 0.5f));
  bar->setPosition(engine::Point(26, text->getPositionY()));
  // One z-order step below the label, so the number is drawn over the bar.
  text->getWidgetParent()->addChild(bar, text->getZOrder() - 1);
  return bar;
}

void SelfInfoBoardLayer::onEnter() {
  ShareLayer::onEnter();
  m_zhan = dynamic_cast<engine::LabelWidget*>(GetUIWidget("text_zhan"));
  m_ti = dynamic_cast<engine::LabelWidget*>(GetUIWidget("text_ti"));
  // Changes announced while the board was off the stage were not received, so entering always
  // refills from the record.
  SetPlayerData();
  MessageCenter::getInstance()->addObserver(this, msgkey::kPlayerChanged,
                                            &SelfInfoBoardLayer::onPlayerChanged);
  if (!m_orb) {
    m_orb = ShareAnimationLayer::create();
    if (m_orb) addChild(m_orb);
  }
}

void SelfInfoBoardLayer::onExit() {
  // From here on a pushed change no longer reaches the board.
  MessageCenter::getInstance()->removeAllObservers(this);
  if (m_orb) {
    m_orb->removeFromParent();
    // Resetting the pointer is what makes the next onEnter create a new orb.
    m_orb = nullptr;
  }
  ShareLayer::onExit();
}

void SelfInfoBoardLayer::onPlayerChanged(void*) { SetPlayerData(); }

void SelfInfoBoardLayer::setLabel(const char* name, const std::string& text) {
  auto* label = dynamic_cast<engine::LabelWidget*>(GetUIWidget(name));
  ENGINE_FOUND(label, "widget", name);
  label->setFontName(kFont);
  label->setText(text);
  label->setFontSize(kFontSize);
  ViewHelper::addTextBorder(label);
}

void SelfInfoBoardLayer::SetPlayerData() {
  // Nothing to show between a logout and the next login.
  PlayerRecord* rec = PlayerRecord::peekInstance();
  if (!rec) return;
  m_texts.Clear();

  m_texts.name = rec->getName();
  setLabel("name", m_texts.name);

  int combat = rec->getPowerNUm();
  // The text and the bar treat a negative count alike: the text says 0 and the bar is hidden.
  m_texts.zhan = fraction(combat, kCombatCap);
  setLabel("text_zhan", m_texts.zhan);
  setBar(m_combatBar, combatFraction(combat));

  int strength = rec->getFightPowerNum();
  m_texts.ti = fraction(strength, kStrengthCap);
  setLabel("text_ti", m_texts.ti);
  setBar(m_strengthBar, strengthFraction(strength));

  m_texts.yuanbao = number(rec->getGoldNum());
  setLabel("text_yuanbao", m_texts.yuanbao);
  m_texts.jinbi = number(rec->getCoinNum());
  setLabel("text_jinbi", m_texts.jinbi);

  int vip = rec->getVipLevel();
  auto* tens = dynamic_cast<engine::ImageView*>(GetUIWidget("imgVip"));
  auto* units = dynamic_cast<engine::ImageView*>(GetUIWidget("imgVip2"));
  if (tens && units) {
    tens->loadTexture(vipDigit(vip / 10));
    // The tens position must be set even when that digit is hidden, because a single digit is
    // placed from it: VIP 7 stands at x 537, while VIP 12 uses 547 and 566.
    tens->setPosition(engine::Point(547, 101));
    units->loadTexture(vipDigit(vip % 10));
    units->setPosition(engine::Point(566, 101));
    tens->setVisible(vip / 10 != 0);
    if (vip / 10 == 0) units->setPosition(engine::Point(tens->getPosition().x - 10, tens->getPosition().y));
  }

  for (const char* hidden : {"ImageLv", "ImageLv2"})  // layout-name
    if (engine::Widget* w = GetUIWidget(hidden)) w->setVisible(false);

  MapRelease("Panel_touch_jichu", widget_selector(SelfInfoBoardLayer::showInfoDetails));
  MapRelease("addYanBaoBtn", widget_selector(SelfInfoBoardLayer::addYuanBaoLayer));
  MapRelease("Panel_touch", widget_selector(SelfInfoBoardLayer::addYuanBaoLayer));
}

void SelfInfoBoardLayer::showInfoDetails(engine::Ref*) {
  engine::Node* parent = getParent();
  if (!parent) return;
  // The pop-up becomes a sibling of the board, so its z-order counts among the parent's other
  // children.
  if (JiChuLayer* details = JiChuLayer::create()) parent->addChild(details, kDetailsZOrder);
}

void SelfInfoBoardLayer::addYuanBaoLayer(engine::Ref*) {
  engine::Node* parent = getParent();
  if (!parent) return;
  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  // The same number serves as child tag and as the manager's layer number. A shop already on this
  // parent is not added again.
  if (!parent->getChildByTag(kRechargeTag)) {
    share->AddLayer(parent, kRechargeTag, engine::Point(0, 0), 0);
    if (engine::Node* shop = share->GetLayer(kRechargeTag)) shop->setZOrder(kRechargeZOrder);
  }
  // Runs on both paths, since a shop that was already attached may have been hidden.
  if (auto* shop = dynamic_cast<CRechargeLayer*>(share->GetLayer(kRechargeTag))) shop->ReVisiable(true);
  tarckEvent(StringManager::GetSingletonPtr()->GetString("A475"));
}
