/*
 * Lets the player choose a quantity of one item and sends the purchase. The labels are looked up
 * in init and written by setBuyInfo, so setBuyInfo has to come after create. The four plus and
 * minus buttons share step, which changes m_quantity, checks it against the gold and redraws
 * through setNumber. OK checks the gold once more before it asks the server. Widgets missing from
 * the layout are skipped, so every label pointer may be null.
 */
#include "game/Layer/BuyBulkLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/AlertRecharge.h"

namespace {

using screen::click;

// Without a player record this counts as 0 gold, so anything with a positive price is refused
// rather than sent.
int gold() {
  PlayerRecord* record = PlayerRecord::peekInstance();
  return record ? record->getGoldNum() : 0;
}

void styleButton(engine::Widget* widget) {
  if (auto* button = dynamic_cast<engine::Button*>(widget)) {
    button->setTitleFontName("res/hkktl_W9.ttf");
    button->setTitleColor(engine::Color3B(255, 255, 255));
    if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
  }
}

}  // namespace

BuyBulkLayer* BuyBulkLayer::create() { return engine::createAutoreleased<BuyBulkLayer>(); }

BuyBulkLayer::BuyBulkLayer() = default;

BuyBulkLayer::~BuyBulkLayer() = default;

bool BuyBulkLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("buybulk.json"));
  if (!m_layout) return true;  // the reader has logged why; the dialog still closes on any tap of its owner
  addWidget(m_layout);

  auto bind = [this](engine::Widget* w, engine::SEL_WidgetEvent selector) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addReleaseEvent(this, selector);
  };
  bind(getWidgetByName("close_btn"), widget_selector(BuyBulkLayer::onBtnCloseClick));
  bind(getWidgetByName("cancle_btn"), widget_selector(BuyBulkLayer::onBtnCloseClick));
  bind(getWidgetByName("ok_btn"), widget_selector(BuyBulkLayer::onBtnOkClick));
  styleButton(getWidgetByName("cancle_btn"));
  styleButton(getWidgetByName("ok_btn"));
  const std::pair<engine::Widget*, engine::SEL_WidgetEvent> steps[] = {
      {getWidgetByName("add_btn"), widget_selector(BuyBulkLayer::onAdd)},
      {getWidgetByName("add10_btn"), widget_selector(BuyBulkLayer::onAdd10)},
      {getWidgetByName("sub_btn"), widget_selector(BuyBulkLayer::onSub)},
      {getWidgetByName("sub10_btn"), widget_selector(BuyBulkLayer::onSub10)}};
  for (const auto& s : steps) {
    bind(s.first, s.second);
    if (auto* button = dynamic_cast<engine::Button*>(s.first)) button->setPressedActionEnabled(true);
  }
  m_numberLabel = dynamic_cast<engine::LabelWidget*>(getWidgetByName("number_label"));
  m_priceLabel = dynamic_cast<engine::LabelWidget*>(getWidgetByName("price_label"));
  m_textLabel = dynamic_cast<engine::LabelWidget*>(getWidgetByName("text_label"));
  auto* allMoney = dynamic_cast<engine::LabelWidget*>(getWidgetByName("all_money_label"));
  for (engine::LabelWidget* l : {m_numberLabel, m_priceLabel, allMoney, m_textLabel})
    if (l) l->setFontName("res/minijian.ttf");
  if (m_textLabel) m_textLabel->setTextAreaSize(engine::Size(500, 100));
  return true;
}

// The base call passes the touch to the dialog's widgets; its answer is dropped, because returning
// false for a touch beside them would let it reach the scene below.
bool BuyBulkLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void BuyBulkLayer::setBuyInfo(int id, int price, E_ShiJing_State purpose) {
  m_itemId = id;
  m_price = price;
  m_purpose = purpose;
  m_quantity = 1;
  if (m_textLabel) {
    CDataManager* data = CDataManager::Instance();
    m_textLabel->setText(TextFormat::format(StringManager::GetSingletonPtr()->GetString("A273"),
                                            {data ? data->GetNameByID(id) : std::string()}));
  }
  setNumber(m_quantity, m_price);
}

void BuyBulkLayer::setNumber(int n, int price) {
  if (m_priceLabel) m_priceLabel->setText(TextFormat::format("%d", {n * price}));
  if (m_numberLabel) m_numberLabel->setText(TextFormat::format("%d", {n}));
}

// The new quantity is tried first and taken back if the gold falls short. With 100 gold at 30
// each, 3 + 1 would cost 120, so the quantity stays 3 and the recharge alert shows. A step is
// refused whole, not cut down to what is affordable: from 1, adding 10 leaves 1.
void BuyBulkLayer::step(int delta) {
  m_quantity += delta;
  if (delta > 0 && gold() < m_quantity * m_price) {
    m_quantity -= delta;
    kiro::AlertRecharge::show();
    return;
  }
  // Reached by the minus buttons: 4 - 10 gives -6, which becomes 1. Decreases skip the gold check.
  if (m_quantity < 1) m_quantity = 1;
  setNumber(m_quantity, m_price);
}

void BuyBulkLayer::onBtnOkClick(engine::Ref*) {
  click();
  if (m_purpose == ShiJing_Store) {
    // Checked again because setBuyInfo starts at 1 without looking at the gold, and the gold can
    // change while the dialog is open. A refusal keeps the dialog open.
    if (gold() < m_quantity * m_price) {
      kiro::AlertRecharge::show();
      return;
    }
    Client::getInstance()->request_buy_item(m_itemId, m_quantity);
  }
  removeFromParent();
}

void BuyBulkLayer::onBtnCloseClick(engine::Ref*) {
  click();
  removeFromParent();
}
