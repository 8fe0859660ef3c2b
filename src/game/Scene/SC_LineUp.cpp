/*
 * Edits a working copy of the battle order and writes it to the player record only when the server
 * has replied. m_orders[b] is the order number of the hero on board b, and UpdateHeroData draws
 * the boards from it. m_selected is the board now picked, m_previous the last one highlighted and
 * m_changeTarget the board waiting for another hero; -1 means none. Confirm and change both send
 * m_orders, and m_changeTarget then decides in onRecvUpdata where the screen goes next.
 */
#include "game/Scene/SC_LineUp.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SC_UpdateItem.h"
#include "game/Scene/SceneMgr.h"

namespace {

using screen::click;

// Boards are counted from 0 in the code and from 1 in the layout's widget names, so board 0 is
// Img_Board_1.
std::string boardName(int i) { return TextFormat::format("Img_Board_%d", {i + 1}); }
std::string changeName(int i) { return TextFormat::format("btn_Change_%d", {i + 1}); }

// Picks the frame picture by star count: 3 to 6 have their own, and any other count, such as 2 or
// 7, falls back to S_wk7.png.
const char* frameForStar(int star) {
  switch (star) {
    case 3: return "S_wk8.png";
    case 4: return "S_wk9.png";
    case 5: return "S_wk10.png";
    case 6: return "S_wk11.png";
    default: return "S_wk7.png";
  }
}

// Accepts null and widgets that are not buttons, since the cast then gives null; InitButtonEvent
// relies on this when a name is not found.
void outlineTitle(engine::Widget* w) {
  auto* button = dynamic_cast<engine::Button*>(w);
  if (!button) return;
  button->setTitleFontName("res/hkktl_W9.ttf");
  if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
}

}  // namespace

SC_LineUp* SC_LineUp::create() { return engine::createAutoreleased<SC_LineUp>(); }

SC_LineUp::SC_LineUp() = default;

SC_LineUp::~SC_LineUp() = default;


void SC_LineUp::onEnter() {
  if (!m_layout) {
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("BuZhen.json"));
    addChild(m_layout.get());
    ViewHelper::attachTo(m_layout.get(), ViewHelper::kAttachToTop);
    // Every board starts hidden and untouchable; UpdateHeroData then reveals those that have a
    // hero to show.
    for (int i = 0; i < kBoards; ++i) {
      if (engine::Widget* board = m_layout->GetUIWidget(boardName(i))) {
        board->setTouchEnabled(false);
        board->setVisible(false);
        board->setScale(1.0f);
      }
    }
    InitButtonEvent();
  }
  // The working order is read afresh from the record on each entry, so swaps that were never
  // confirmed are forgotten.
  m_orders.clear();
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  for (int i = 0; i < record->GetHeroNum(); ++i)
    if (Hero* hero = record->GetHero(i)) m_orders.push_back(hero->GetOrderable());
  UpdateHeroData();
  m_changeTarget = -1;
  SceneBase::onEnter();
  ShareLayerManager::GetSingletonPtr()->RemoveChild(this, ShareLayerManager::kBroadcast);
  MessageCenter::getInstance()->observe(this, msgkey::kLineUpOrders, &SC_LineUp::onRecvUpdata);
}

void SC_LineUp::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  SceneBase::onExit();
}

void SC_LineUp::InitButtonEvent() {
  const int heroes = PlayerRecord::GetSingletonPtr()->GetHeroNum();
  for (int i = 0; i < heroes && i < kBoards; ++i) {
    if (auto* change = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(changeName(i)))) {
      change->addReleaseEvent(this, widget_selector(SC_LineUp::OnTouchChange));
      // The tag carries the board index from 0, and the touch handlers read it back to learn which
      // board was meant.
      change->setTag(i);
      change->setPressedActionEnabled(true);
      // Change buttons stay hidden until showChange reveals the one on the picked board.
      change->setVisible(false);
      change->setTouchEnabled(false);
    }
    if (auto* swap = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(TextFormat::format("btn_Swap_%d", {i + 1})))) {
      swap->addReleaseEvent(this, widget_selector(SC_LineUp::OnTouchSwap));
      swap->setTag(i);
      swap->setTouchEnabled(true);
      swap->setPressedActionEnabled(true);
      outlineTitle(swap);
    }
    if (engine::Widget* board = m_layout->GetUIWidget(boardName(i))) {
      board->setTouchEnabled(true);
      board->setTag(i);
      board->addReleaseEvent(this, widget_selector(SC_LineUp::OnTouchSelect));
    }
  }
  m_layout->MapRelease("zheng_quxiao", widget_selector(SC_LineUp::OnTouchClose), this);
  m_layout->MapRelease("zheng_queding", widget_selector(SC_LineUp::OnTouchSure), this);
  for (const char* name : {"zheng_quxiao", "zheng_queding"}) {
    engine::Widget* w = m_layout->GetUIWidget(name);
    if (w) w->setTouchEnabled(true);
    outlineTitle(w);
  }
}

// Redraws the boards from m_orders, not from the record's own sequence, so a swap shows before it
// is confirmed. Hero number n is expected at record index n - 1: if m_orders[0] is 3, board 0
// shows GetHero(2). The loop stops at the smallest of the board count, the order count and the
// hero count.
void SC_LineUp::UpdateHeroData() {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  const int heroes = record->GetHeroNum();
  for (int i = 0; i < kBoards && i < static_cast<int>(m_orders.size()) && i < heroes; ++i) {
    Hero* hero = record->GetHero(m_orders[static_cast<size_t>(i)] - 1);
    engine::Widget* board = m_layout->GetUIWidget(boardName(i));
    if (!hero || !board) continue;
    board->setVisible(true);
    board->setTouchEnabled(true);
    auto part = [this, i](const char* format) { return m_layout->GetUIWidget(TextFormat::format(format, {i + 1})); };
    if (auto* head = dynamic_cast<engine::ImageView*>(part("Img_Head_%d"))) head->loadTexture(hero->GetHeadImageName());
    if (auto* frame = dynamic_cast<engine::ImageView*>(part("Img_Frame_%d")))
      frame->loadTexture(frameForStar(hero->GetStar()));
    // The star picture is numbered one below the star count, so a hero with 5 stars uses
    // res/XJ4.png.
    if (auto* star = dynamic_cast<engine::ImageView*>(part("HeroStar_%d")))
      star->loadTexture(TextFormat::format("res/XJ%d.png", {hero->GetStar() - 1}));
    const std::pair<const char*, std::string> labels[] = {{"HeroName_%d", hero->GetHeroName()},
                                                          {"HeroLevel_%d", TextFormat::format("%d", {hero->GetLevel()})}};
    for (const auto& [format, value] : labels) {
      if (auto* label = dynamic_cast<engine::LabelWidget*>(part(format))) {
        label->setFontName("res/minijian.ttf");
        label->setFontSize(25);
        label->setColor(engine::Color3B(255, 255, 255));
        label->setText(value);
        ViewHelper::addTextBorder(label);
      }
    }
  }
}

void SC_LineUp::showChange(int board, bool shown) {
  // Callers pass m_previous or m_selected unchecked, and either may be -1 for no board.
  if (board < 0) return;
  if (engine::Widget* change = m_layout->GetUIWidget(changeName(board))) {
    change->setVisible(shown);
    change->setTouchEnabled(shown);
  }
}

void SC_LineUp::OnTouchSelect(engine::Ref* sender) {
  click();
  if (auto* board = dynamic_cast<engine::Widget*>(sender)) select(board->getTag());
}

// Picks a board or, when it is the last highlighted one, toggles it. Tapping board 2 from a fresh
// start enlarges it and sets both m_selected and m_previous to 2; a second tap shrinks it and sets
// m_selected to -1; a third picks it again.
void SC_LineUp::select(int board) {
  m_selected = board;
  if (m_selected == m_previous) {
    engine::Widget* widget = m_layout->GetUIWidget(boardName(m_previous));
    ENGINE_FOUND(widget, "widget", boardName(m_previous));
    // The scale serves as the on/off state of the board. The exact comparison works because the
    // scale is set from the literals 1.0f and 1.04f.
    if (widget->getScale() == 1.0f) {
      widget->setScale(1.04f);
      showChange(m_selected, true);
    } else {
      widget->setScale(1.0f);
      showChange(m_selected, false);
      // m_previous keeps its value here, so the next tap on this board comes back to the toggle
      // branch.
      m_selected = -1;
    }
    widget->setZOrder(1);
    return;
  }
  showChange(m_previous, false);
  showChange(m_selected, true);
  if (auto* touched = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(boardName(m_selected)))) {
    touched->loadTexture("Cg008.png");
    touched->setScale(1.04f);
    // The enlarged board is drawn above its neighbours; the one picked before it drops back to 1.
    touched->setZOrder(256);
  }
  if (m_previous >= 0) {
    if (auto* previous = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(boardName(m_previous)))) {
      previous->loadTexture("Cg008.png");
      previous->setScale(1.0f);
      previous->setZOrder(1);
    }
  }
  m_previous = m_selected;
}

// With no board picked, or on the picked board itself, the swap button acts as a tap on its board.
// Otherwise the two entries of m_orders trade places: with orders 1, 2, 3, board 0 picked and k =
// 2, they become 3, 2, 1. Nothing is sent yet.
void SC_LineUp::OnTouchSwap(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  const int k = button->getTag();
  if (m_selected < 0 || k == m_selected) {
    select(k);
    return;
  }
  showChange(m_previous, false);
  showChange(m_selected, false);
  if (engine::Widget* selected = m_layout->GetUIWidget(boardName(m_selected))) selected->setScale(1.0f);
  // The hero count may be below kBoards, so both indexes are tested against the list before the
  // swap.
  if (k < static_cast<int>(m_orders.size()) && m_selected < static_cast<int>(m_orders.size()))
    std::swap(m_orders[static_cast<size_t>(k)], m_orders[static_cast<size_t>(m_selected)]);
  m_selected = -1;
  UpdateHeroData();
}

void SC_LineUp::OnTouchChange(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  showChange(m_previous, false);
  m_previous = -1;
  // Remembers the board until the reply arrives. The order is sent first, so the record agrees
  // with the boards when the slot picker opens.
  m_changeTarget = button->getTag();
  Client::getInstance()->request_team_update_orders(m_orders);
}

void SC_LineUp::OnTouchSure(engine::Ref*) {
  if (engine::Widget* sure = m_layout->GetUIWidget("zheng_queding")) sure->setTouchEnabled(false);
  Client::getInstance()->request_team_update_orders(m_orders);
}

// Leaves without a request, so the record keeps its old order.
void SC_LineUp::OnTouchClose(engine::Ref*) {
  click();
  SceneMgr::GetSingletonPtr()->changeSceneTo(DataContainer::getInstance()->getParentScene(), false);
}

// Handles the reply to both confirm and change. The payload is not read: the new numbers come from
// m_orders as it stands now. With m_orders 3, 1, 2, the hero numbered 3 is found at position 0 and
// becomes 1, the hero numbered 1 becomes 2, and the hero numbered 2 becomes 3.
void SC_LineUp::onRecvUpdata(const game::m_teams_update_orders*) {
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  const int heroes = record->GetHeroNum();
  for (int i = 0; i < heroes && i < kBoards; ++i) {
    if (auto* board = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget(boardName(i)))) {
      board->loadTexture("Cg008.png");
      board->setScale(1.0f);
      board->setZOrder(1);
    }
  }
  m_selected = -1;
  m_previous = -1;
  // Each hero takes the number of the board it was shown on; all are read before any is sorted.
  std::vector<Hero*> lineUp;
  for (int i = 0; i < heroes && i < static_cast<int>(m_orders.size()); ++i) lineUp.push_back(record->GetHero(i));
  std::vector<int> renumbered(lineUp.size(), 0);
  for (size_t i = 0; i < lineUp.size(); ++i) {
    if (!lineUp[i]) continue;
    auto at = std::find(m_orders.begin(), m_orders.end(), lineUp[i]->GetOrderable());
    // A hero whose number is not in the list keeps the number it had.
    renumbered[i] = at == m_orders.end() ? lineUp[i]->GetOrderable() : static_cast<int>(at - m_orders.begin()) + 1;
  }
  for (size_t i = 0; i < lineUp.size(); ++i)
    if (lineUp[i]) lineUp[i]->SetOrderable(renumbered[i]);
  // UpdateHeroData looks heroes up by number less one, so the record must be sorted by the new
  // numbers before the boards are drawn again. It happens after the loops because they address
  // heroes by their old index.
  record->SortHeroByOrder();
  MessageCenter::getInstance()->pushMessage(msgkey::kLineUpChanged);
  // No board is waiting for a hero, so this was a plain confirm and the screen returns to its
  // parent.
  if (m_changeTarget == -1) {
    SceneMgr::GetSingletonPtr()->changeSceneTo(DataContainer::getInstance()->getParentScene(), false);
    return;
  }
  SC_UpdateItem* picker = SC_UpdateItem::create();
  picker->SetSlot(m_changeTarget, 8);
  m_changeTarget = -1;
  SceneMgr::GetSingletonPtr()->PushState(picker);
}
