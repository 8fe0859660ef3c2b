/*
 * Sells one refill of either kind through the same dialog. One of the two setData methods passes
 * the server's offer to fill, which stores the kind and the price and writes the labels. The buy
 * button compares the gold with that price and sends the matching request; nothing changes locally
 * until the server's created message arrives. That message reaches bought, which updates the
 * player record, announces the change and removes the dialog.
 */
#include "game/Layer/BuyTiZhanlayer.h"

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/AlertRecharge.h"
#include "protobuf/game.pb.h"

namespace {

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

}  // namespace

BuyTiZhanlayer* BuyTiZhanlayer::create() { return engine::createAutoreleased<BuyTiZhanlayer>(); }

BuyTiZhanlayer::BuyTiZhanlayer() {
  // Observing starts in the constructor, before any request can be sent. It isn't repeated on
  // entering a scene, so a dialog that has left its scene hears no more replies.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kStrengthCreated, &BuyTiZhanlayer::onRectBuySucc);
  hub->observe(this, msgkey::kCombatCreated, &BuyTiZhanlayer::onRectBuySuccZhan);
}

// Covers a dialog that is destroyed without having entered a scene, where onExit doesn't run; the
// hub would otherwise keep a pointer to a dead object.
BuyTiZhanlayer::~BuyTiZhanlayer() { MessageCenter::getInstance()->removeAllObservers(this); }

bool BuyTiZhanlayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("buy_tili_zhanli.json"));
  if (!m_layout) return true;
  addWidget(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  for (const char* name : {"hufu", "Label_dian", "yimai", "yimai1", "yimai2", "vipshengji1", "vipshengji2"}) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  }
  if (engine::Widget* buy = getWidgetByName("shurBtn")) {
    buy->setTouchEnabled(true);
    buy->addReleaseEvent(this, widget_selector(BuyTiZhanlayer::onTouchBuyTili));
  }
  if (engine::Widget* close = getWidgetByName("closeBtn")) {
    close->setTouchEnabled(true);
    close->addReleaseEvent(this, widget_selector(BuyTiZhanlayer::onTouchCloseBuy));
  }
  return true;
}

// Unsubscribes at once on leaving, since someone may still hold the dialog after that and a late
// reply would otherwise book a refill on it.
void BuyTiZhanlayer::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

bool BuyTiZhanlayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// A template because the two offers are separate message types that share the accessors used here.
// The kind can't be read from the offer, so the caller passes it as combat.
template <class Offer>
void BuyTiZhanlayer::fill(const Offer& offer, bool combat) {
  m_combat = combat;
  // Kept because the offer isn't stored: the buy button tests the gold against this price, and
  // bought deducts the same amount.
  m_price = offer.need_gold();
  auto setLabel = [this](const char* name, const std::string& value, const char* font) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) {
      label->setFontName(font);
      label->setText(value);
      ViewHelper::addTextBorder(label);
    }
  };
  setLabel("Label_title", text(combat ? "A498" : "A505"), "res/hkktl_W9.ttf");
  setLabel("item_name", text(combat ? "Q39" : "Q29"), "res/minijian.ttf");
  setLabel("Label_type", text(combat ? "A78" : "A77"), "res/minijian.ttf");
  if (auto* view = dynamic_cast<engine::ImageView*>(getWidgetByName("ItemView")))
    view->loadTexture(combat ? "XHP6019x.png" : "XHP6014x.png");
  if (auto* box = dynamic_cast<engine::ImageView*>(getWidgetByName("ItemBox"))) box->loadTexture("S_wk9.png");
  setLabel("hufu_num", TextFormat::format("%d", {offer.num()}), "Microsoft YaHei");
  setLabel("Label_yimai", TextFormat::format("%d", {offer.count()}), "Microsoft YaHei");
  setLabel("Label_zuiduo", TextFormat::format("%d", {offer.max_count()}), "Microsoft YaHei");
  setLabel("yuanbao_need", TextFormat::format("%d", {offer.need_gold()}), "Microsoft YaHei");
  // An upgrade level of 0 means there is no higher level to advertise, so its widgets are hidden
  // and their texts left alone. A level of 5 shows "VIP5" with that level's maximum.
  const bool vip = offer.upgrade_level() > 0;
  if (vip) {
    setLabel("Label_vip", TextFormat::format("VIP%d", {offer.upgrade_level()}), "Microsoft YaHei");
    setLabel("Label_vipNum", TextFormat::format("%d", {offer.upgrade_max()}), "Microsoft YaHei");
  }
  for (const char* name : {"Label_vip", "Label_vipNum", "vipshengji"})
    if (engine::Widget* w = getWidgetByName(name)) w->setVisible(vip);
}

void BuyTiZhanlayer::setDataTiLi(const game::m_strengths_need* payload) {
  if (payload) fill(*payload, false);
}

void BuyTiZhanlayer::setDataZhanLi(const game::m_combats_need* payload) {
  if (payload) fill(*payload, true);
}

void BuyTiZhanlayer::onTouchBuyTili(engine::Ref*) {
  PlayerRecord* record = PlayerRecord::peekInstance();
  // A missing record is treated like too little gold. The check comes before the button is
  // switched off, so after the alert the player can try again.
  if (!record || record->getGoldNum() < m_price) {
    kiro::AlertRecharge::show();
    return;
  }
  // One refill at a time: a refused refill leaves the button dead until the dialog closes.
  if (engine::Widget* buy = getWidgetByName("shurBtn")) buy->setTouchEnabled(false);
  if (m_combat)
    Client::getInstance()->request_buy_combat();
  else
    Client::getInstance()->request_buy_strength();
}

void BuyTiZhanlayer::onTouchCloseBuy(engine::Ref*) { removeFromParent(); }

// The payload isn't read: the arrival of this message is the confirmation. Which message came, not
// m_combat, decides the points that are raised.
void BuyTiZhanlayer::onRectBuySucc(const game::m_strengths_create*) { bought(false); }

void BuyTiZhanlayer::onRectBuySuccZhan(const game::m_combats_create*) { bought(true); }

void BuyTiZhanlayer::bought(bool combat) {
  PlayerRecord* record = PlayerRecord::peekInstance();
  if (record) {
    if (combat)
      record->setPowerNUm(record->getPowerNUm() + kPointsPerRefill);
    else
      record->setFightPowerNum(record->getFightPowerNum() + kPointsPerRefill);
    record->setGoldNum(record->getGoldNum() - m_price);
  }
  // Sent after the record is updated, so that listeners read the new points and gold. Removal
  // comes last because it can free the dialog.
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged);
  removeFromParent();
}
