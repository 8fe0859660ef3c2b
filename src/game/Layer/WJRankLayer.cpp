/*
 * Shows the siege ranking in four tabs, each with its own list in m_lists that is asked for when
 * first needed and then kept. setTabIndex either redraws a stored list or notes the tab in m_asked
 * and sends the request; onRecvRank matches the reply to the oldest noted tab, stores it sorted,
 * and redraws only if that tab is still in front. The matching relies on replies coming back in
 * the order of the requests. init asks for no list, so the ranking stays empty until setTabIndex
 * is called. A row's button requests that player's line-up, and the layer, not the row, listens
 * for the answer.
 */
#include "game/Layer/WJRankLayer.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/CheckOtherHero.h"
#include "core/Record/PlayerRecord.h"
#include "game/Layer/WJStepLayers.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"

namespace {

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

void outline(engine::LabelWidget* label) {
  // Null is accepted so that callers can pass the result of a failed cast or lookup straight in.
  if (!label) return;
  label->setFontName("res/minijian.ttf");
  ViewHelper::addTextBorder(label);
}

}  // namespace

// Buttons that the layout does not have are skipped, so a layout may carry fewer than the bindings
// name.
void wj_tabs::bindButtons(LayerBase* layout, engine::Ref* target, std::initializer_list<Binding> bindings) {
  for (const Binding& b : bindings)
    if (auto* button = dynamic_cast<engine::Button*>(layout->GetUIWidget(b.first))) {
      button->setTitleFontName("res/hkktl_W9.ttf");
      button->setTouchEnabled(true);
      button->addReleaseEvent(target, b.second);
    }
}

void wj_tabs::showTab(LayerBase* layout, int tab) {
  const char* names[4] = {"btn_5", "btn_6", "btn_7", "btn_8"};  // layout-name
  for (int k = 0; k < 4; ++k)
    if (auto* button = dynamic_cast<engine::Button*>(layout->GetUIWidget(names[k]))) {
      button->loadTextureNormal(k + 5 == tab ? "Gy128.png" : "Gy124.png");
      // Set after the texture is loaded, so the button keeps 116 by 50 whichever picture it shows.
      button->setSize(engine::Size(116, 50));
    }
}

// ---- a ranked player -----------------------------------------------------------------------------

WJRankItem* WJRankItem::create() { return engine::createAutoreleased<WJRankItem>(); }

bool WJRankItem::init() {
  if (!engine::Widget::init()) return false;
  m_root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_rank_item.json"));
  // A layout that cannot be read still counts as success and leaves a bare row; setUserData then
  // draws the rank on the row itself instead of on m_root.
  if (!m_root) return true;
  addChild(m_root);
  setSize(m_root->getSize());
  for (const char* name : {"txt_name", "txt_level_guan", "txt_days", "txt_level", "gouyuNum"})
    outline(dynamic_cast<engine::LabelWidget*>(getWidgetByName(name)));
  if (auto* view = dynamic_cast<engine::Button*>(getWidgetByName("btn_view"))) {
    view->setTitleFontName("res/hkktl_W9.ttf");
    view->setTitleColor(engine::Color3B(255, 255, 255));
    view->setTouchEnabled(true);
    view->addReleaseEvent(this, widget_selector(WJRankItem::onBtnTeamClick));
  }
  return true;
}

// One picture per decimal digit, leftmost first, numbered digit + 19. Rank 105 gives XZ20.png,
// XZ19.png and XZ24.png. A minus sign is dropped, and rank 0 gives the single picture XZ19.png.
std::vector<std::string> WJRankItem::digitPictures(int rank) {
  std::vector<std::string> pictures;
  const std::string digits = std::to_string(rank < 0 ? -rank : rank);
  for (char d : digits) pictures.push_back(TextFormat::format("XZ%d.png", {d - '0' + 19}));
  return pictures;
}

// Digits stand 53 apart starting at x = 53, so rank 12 is drawn at 53 and 106. Pictures are only
// added, never taken away, so this expects a fresh row, which is what refreshList gives it.
void WJRankItem::drawRank(engine::Widget* parent, int rank) {
  float x = 53;
  for (const std::string& picture : digitPictures(rank)) {
    engine::ImageView* digit = engine::ImageView::create();
    digit->loadTexture(picture);
    digit->setPosition(engine::Point(x, 63));
    parent->addChild(digit);
    x += 53;
  }
}

// The row takes what it shows and the id out of the entry and does not keep the pointer, so the
// list may change later without harm to the row. Null leaves the row as it was.
void WJRankItem::setUserData(const game::SiegeUser* user) {
  if (!user) return;
  m_id = user->id();
  auto set = [this](const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) label->setText(value);
  };
  set("txt_name", user->name());
  set("txt_level_guan", TextFormat::format("%s%d", {text("D21"), user->siege_round()}));
  set("txt_level", TextFormat::format("%d", {user->level()}));
  set("txt_days", TextFormat::format(text("D23"), {user->days()}));
  set("gouyuNum", TextFormat::format("%d", {user->siege_star()}));
  m_digits = digitPictures(user->rank());
  drawRank(m_root ? m_root : this, user->rank());
}

void WJRankItem::onBtnTeamClick(engine::Ref*) {
  click();
  // The id is empty until setUserData has filled the row, and there is nobody to ask about then.
  if (m_id.empty()) return;
  Client::getInstance()->resquest_crusades_hero(m_id);
}

// ---- the ranking -----------------------------------------------------------------------------------

WJRankLayer* WJRankLayer::create() { return engine::createAutoreleased<WJRankLayer>(); }

WJRankLayer::~WJRankLayer() {
  // peekInstance comes first so that a layer destroyed after the message centre does not call for
  // it again.
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
}

bool WJRankLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchPriority(kTouchPriority);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_rank.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("lst_rank"));
  if (m_list) m_list->setDirection(engine::ScrollDirection::Vertical);
  wj_tabs::bindButtons(m_layout, this,
                       {{"btn_5", widget_selector(WJRankLayer::onBtn5Click)},
                        {"btn_6", widget_selector(WJRankLayer::onBtn6Click)},
                        {"btn_7", widget_selector(WJRankLayer::onBtn7Click)},
                        {"btn_8", widget_selector(WJRankLayer::onBtn8Click)},
                        {"btn_close", widget_selector(WJRankLayer::onBtnCloseClick)}});
  MessageCenter::getInstance()->observe(this, msgkey::kUserShow, &WJRankLayer::onCheckOtherPlayerHeros);
  // Without a current run the rank is 0, which falls outside the range tested below and so reads
  // as unranked.
  const int rank = SiegeRun::current() ? SiegeRun::current()->getRank() : 0;
  auto* prediction = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_prediction"));
  auto* own = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_rank"));
  // Ranks 1 to 20 are shown as a number after the D141 text. Rank 21, like 0, gets the D11 text in
  // its place.
  if (prediction)
    prediction->setText(rank >= 1 && rank <= 20 ? TextFormat::format("%s%d", {text("D141"), rank})
                                                : TextFormat::format("%s%s", {text("D141"), text("D11")}));
  // The starting text, which onRecvRank replaces once the player's own entry turns up in the list
  // of the tab in front.
  if (own) own->setText(text("D140"));
  outline(prediction);
  outline(own);
  outline(dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_tip")));
  return true;
}

void WJRankLayer::onEnter() {
  engine::UILayer::onEnter();
  MessageCenter::getInstance()->observe(this, msgkey::kSiegeTop, &WJRankLayer::onRecvRank);
}

void WJRankLayer::onExit() {
  // Stops listening before the base class leaves the stage, so a late reply does not reach a layer
  // that is no longer shown.
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

bool WJRankLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void WJRankLayer::setTabIndex(TabIndex tab) {
  // A value outside the four tabs falls back to the first, which keeps the index into m_lists
  // within 0 to 3.
  if (tab < kTab5 || tab > kTab8) tab = kTab5;
  // Stored before the list is drawn, because refreshList takes its tab from m_tab.
  m_tab = tab;
  wj_tabs::showTab(m_layout, tab);
  // Empty stands for not yet received. A reply without users leaves the list empty too, so coming
  // back to that tab asks again.
  if (m_lists[tab - kTab5].empty()) {
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
    // One entry per request, in sending order; onRecvRank takes them off from the front.
    m_asked.push_back(tab);
    // The server is given the tab counted from 0, so kTab7 is sent as 2.
    Client::getInstance()->request_sieges_rank(tab - kTab5);
  } else {
    refreshList();
  }
}

void WJRankLayer::onTab(TabIndex tab) {
  click();
  // Pressing the tab already in front sends nothing, so tapping it while its list is on the way
  // does not queue a second request.
  if (tab == m_tab) return;
  setTabIndex(tab);
}

void WJRankLayer::onBtn5Click(engine::Ref*) { onTab(kTab5); }
void WJRankLayer::onBtn6Click(engine::Ref*) { onTab(kTab6); }
void WJRankLayer::onBtn7Click(engine::Ref*) { onTab(kTab7); }
void WJRankLayer::onBtn8Click(engine::Ref*) { onTab(kTab8); }

void WJRankLayer::onBtnCloseClick(engine::Ref*) {
  click();
  removeFromParent();
}

void WJRankLayer::onRecvRank(const game::m_sieges_top* payload) {
  // Closed ahead of the null test, so that a reply without a payload does not leave the loading
  // picture up.
  LoadingLayer::close();
  if (!payload) return;
  const auto& reply = *payload;
  TabIndex tab = m_tab;
  // If the player opens kTab6 and then kTab7 before an answer comes, the first reply fills kTab6
  // without being drawn and the second fills kTab7 and is drawn. With nothing noted, the reply is
  // taken to be for the tab in front.
  if (!m_asked.empty()) {
    tab = m_asked.front();
    m_asked.pop_front();
  }
  std::vector<game::SiegeUser>& list = m_lists[tab - kTab5];
  // The first reply for a tab wins. Going from kTab6 to kTab7 and back before an answer asks for
  // kTab6 twice, and the later copy is dropped here instead of doubling the entries.
  if (list.empty()) {
    const std::string me = PlayerRecord::GetSingletonPtr()->getID();
    for (const game::SiegeUser& user : reply.users()) {
      // Inserts behind the entries of equal or lower rank number, so the list stays sorted without
      // a separate pass and ties keep the reply's order: ranks 3, 1, 3 become 1, 3, 3.
      auto at = std::upper_bound(list.begin(), list.end(), user.rank(),
                                 [](int r, const game::SiegeUser& e) { return r < e.rank(); });
      list.insert(at, user);
      // Only the tab in front may write the own-rank label, and an empty id of the player's own
      // matches nobody.
      if (tab == m_tab && !me.empty() && user.id() == me)
        if (auto* own = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_rank"))) {
          own->setText(TextFormat::format("%s%d", {text("D139"), user.rank()}));
          outline(own);
        }
    }
  }
  if (tab == m_tab) refreshList();
}

void WJRankLayer::refreshList() {
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  // These pointers name the rows just removed, so they are dropped together with them.
  m_rows.clear();
  const std::vector<game::SiegeUser>& list = m_lists[m_tab - kTab5];
  // At least as tall as the visible area, so that a short list still starts at the top and not at
  // the bottom.
  const float height = std::max(WJRankItem::kHeight * static_cast<float>(list.size()), m_list->getSize().height);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, height));
  for (size_t k = 0; k < list.size(); ++k) {
    WJRankItem* row = WJRankItem::create();
    row->setUserData(&list[k]);
    row->setName("rank_" + std::to_string(k));
    // y counts upwards from the bottom, so row 0 lies one row height below the top; when the rows
    // fill the container, the last one ends at 0.
    row->setPosition(engine::Point(0, height - WJRankItem::kHeight * static_cast<float>(k + 1)));
    m_list->addChild(row);
    m_rows.push_back(row);
  }
}

void WJRankLayer::onCheckOtherPlayerHeros(const game::m_users_show* payload) {
  if (!payload) return;
  // The player's line-up reply carries the fields of the arena's, field for field.
  game::m_ranks_show lineUp;
  // The message is written out and read back as the other type, which works because the wire
  // format goes by field numbers and not by type names. The partial calls do not fail over
  // required fields that are unset.
  if (!lineUp.ParsePartialFromString(payload->SerializePartialAsString())) {
    engine::log("siege ranking: a rival's line-up that does not read as one");
    return;
  }
  CheckOtherHero::create(lineUp);
}
