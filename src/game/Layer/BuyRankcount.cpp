/*
 * Shows the number of tickets held and offers three ways on: close, go to the market, or use a
 * ticket. The count is read once in init, which fills the label and decides whether the use button
 * works. Using a ticket sends the use request, then asks for the ranks again, adjusts the local
 * record and closes the dialog.
 */
#include "game/Layer/BuyRankcount.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Record/Consumable.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/Scene/SceneMgr.h"

namespace {

using screen::click;

// A player who has no such item has no stack in the record, which counts as 0.
int ticketsHeld() {
  Consumable* stack = PlayerRecord::GetSingletonPtr()->getConsumableByType(BuyRankcount::kTicket);
  return stack ? stack->getCount() : 0;
}

}  // namespace

BuyRankcount* BuyRankcount::create() { return engine::createAutoreleased<BuyRankcount>(); }

bool BuyRankcount::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("rank_buy.json"));
  if (!m_layout) return true;
  addWidget(m_layout);
  m_layout->setPositionY(ViewHelper::getExtraHeight() / 2);
  for (const char* name : {"Text_tile", "Text_name", "Text_1", "Text_11", "Text111", "Text_2", "Text_22"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  // One reading serves both the label and the use button, so the two agree.
  const int held = ticketsHeld();
  if (auto* count = dynamic_cast<engine::LabelWidget*>(getWidgetByName("Text_22")))
    count->setText(TextFormat::format("%d", {held}));
  struct Binding {
    const char* name;
    engine::SEL_WidgetEvent selector;
  } bindings[] = {{"Bt_close", widget_selector(BuyRankcount::onBtnCloseClick)},
                  {"Bt_buy", widget_selector(BuyRankcount::onBtnBuyClick)},
                  {"Bt_use", widget_selector(BuyRankcount::onBtnUseClick)}};
  for (const Binding& b : bindings)
    if (engine::Widget* button = getWidgetByName(b.name)) {
      button->setTouchEnabled(true);
      button->addReleaseEvent(this, b.selector);
    }
  // This has to follow the binding loop, which turns touch on for each button it finds; done
  // earlier, the button would come alive again.
  if (held == 0)
    if (auto* use = dynamic_cast<engine::Button*>(getWidgetByName("Bt_use"))) {
      use->setTouchEnabled(false);
      use->setBright(false);
    }
  return true;
}

bool BuyRankcount::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void BuyRankcount::onBtnCloseClick(engine::Ref*) {
  click();
  removeFromParent();
}

void BuyRankcount::onBtnBuyClick(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_ShiJing, SceneMgr::createMarket(kMarketTab), false);
}

void BuyRankcount::onBtnUseClick(engine::Ref*) {
  click();
  Client::getInstance()->request_props_use(kTicket);
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  // Without a stack in the record there is no count to lower, so the method ends here and the
  // dialog stays open.
  if (!player->getConsumableByType(kTicket)) return;
  Client::getInstance()->request_ranks();
  player->setConsumableNum(kTicket, -1);
  // Last, because removal can free the dialog.
  removeFromParent();
}
