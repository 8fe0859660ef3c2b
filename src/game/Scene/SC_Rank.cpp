/*
 * Runs the ranking screen from server replies: requests go out through Client, and the answers
 * come back to the onRecv methods that onEnter registers with MessageCenter. A ranking reply
 * replaces all list data, places the player's own row and rebuilds the exchange list, while
 * UpdateScene adds the other rows one per call. A fight reply with a positive rank is held in
 * m_pending until the next ranking reply, so the list is up to date before the fight covers it.
 * The two tabs share one layout, and setTabIndex switches between them.
 */
#include "game/Scene/SC_Rank.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <cstdio>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/BuyTiZhanlayer.h"
#include "game/Layer/CheckOtherHero.h"
#include "game/Layer/ExchangeItem.h"
#include "game/Layer/FightResult.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/PresentLayer.h"
#include "game/Layer/RankItem.h"
#include "game/Layer/RankItemSelf.h"
#include "game/Layer/ResultLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SceneMgr.h"

namespace {

using screen::click;

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

std::time_t systemClock() { return std::time(nullptr); }

// One clock for all instances, replaceable through setClock so that the countdown can run on a
// given time.
SC_Rank::Clock s_clock = &systemClock;

// Adds every gift of a reply to the player record and to a reward pop-up; true when the pop-up got one.
template <class Reply>
bool collectGifts(const Reply& reply, ResultLayer* popup, bool skipEmpty) {
  bool any = false;
  for (const game::Gift& gift : reply.gifts()) {
    PlayerRecord::GetSingletonPtr()->addToRecord(gift);
    // The skip comes after the record update, so a gift with an amount of 0 still reaches the
    // record and is only left out of the pop-up.
    if (skipEmpty && gift.num() == 0) continue;
    popup->setData(gift.gift_type(), gift.id(), gift.num(), gift.level());
    any = true;
  }
  return any;
}

}  // namespace

// A plain pointer that keeps nothing alive. The first object constructed takes it, and its
// destructor clears it, so getInstance can create a new one later.
SC_Rank* SC_Rank::s_instance = nullptr;
// Challenges still open today; -1 until a ranking reply has been received since the last entry.
int SC_Rank::s_challengesLeft = -1;
bool SC_Rank::s_exchangeShown = false;

SC_Rank* SC_Rank::create() { return engine::createAutoreleased<SC_Rank>(); }

SC_Rank* SC_Rank::getInstance() {
  if (!s_instance) s_instance = create();
  return s_instance;
}

// Passing null brings the system clock back.
void SC_Rank::setClock(Clock clock) { s_clock = clock ? clock : &systemClock; }

SC_Rank::SC_Rank() {
  if (!s_instance) s_instance = this;
}

SC_Rank::~SC_Rank() {
  if (s_instance == this) s_instance = nullptr;
}

// Levels 3 to 13 get their level plus 4, so level 3 has 7 challenges and level 13 has 17; any
// other level has 6.
int SC_Rank::dailyChallenges(int vipLevel) { return vipLevel >= 3 && vipLevel <= 13 ? vipLevel + 4 : 6; }

// Counts down to second 59 of minute 59, not to the full hour itself: 15 minutes 20 seconds past
// gives 00:44:39, and 59:59 gives 00:00:00. onTimer refreshes the list at that same moment.
std::string SC_Rank::timeToFullHour(int minute, int second) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", 0, 59 - minute, 59 - second);
  return text;
}

bool SC_Rank::init() {
  if (!SceneBase::init()) return false;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("rank.json"));
  addChild(m_layout.get());
  if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(0, 0);
    addChild(background, -1);
  }
  LayerBase* l = m_layout.get();
  // Each lookup gives null if the widget is missing or of another type, which is why later uses
  // test the pointer or go through setLabel.
  m_btnRank = dynamic_cast<engine::Button*>(l->GetUIWidget("btn_rank"));
  m_btnExchange = dynamic_cast<engine::Button*>(l->GetUIWidget("btn_exchange"));
  m_pnlRank = l->GetUIWidget("pnl_rank");
  m_pnlExchange = l->GetUIWidget("pnl_exchange");
  m_txtTip = dynamic_cast<engine::LabelWidget*>(l->GetUIWidget("txt_tip"));
  m_txtRankNum = dynamic_cast<engine::LabelWidget*>(l->GetUIWidget("txt_rank_Num"));
  m_txtTimes = dynamic_cast<engine::LabelWidget*>(l->GetUIWidget("txt_rank_timesNum"));
  m_txtScore = dynamic_cast<engine::LabelWidget*>(l->GetUIWidget("txt_score"));
  m_txtTime = dynamic_cast<engine::LabelWidget*>(l->GetUIWidget("txt_time"));
  m_rankList = dynamic_cast<engine::ScrollView*>(l->GetUIWidget("lst_rank"));
  m_exchangeList = dynamic_cast<engine::ScrollView*>(l->GetUIWidget("lst_exchange"));

  // Spreads the additional screen height: the title and exchange panel move up by it and both
  // lists grow by it. With 100 extra, a list 500 high becomes 600.
  const float extra = ViewHelper::getExtraHeight();
  for (const char* name : {"img_title", "pnl_exchange"})
    if (engine::Widget* w = l->GetUIWidget(name)) w->setPositionY(w->getPositionY() + extra);
  if (engine::Widget* back = l->GetUIWidget("img_score_back")) back->setVisible(true);
  for (engine::ScrollView* list : {m_rankList, m_exchangeList}) {
    if (!list) continue;
    const engine::Size size = list->getSize();
    list->setSize(engine::Size(size.width, size.height + extra));
    list->setDirection(engine::ScrollDirection::Vertical);
  }
  if (m_exchangeList) m_exchangeList->setPositionY(m_exchangeList->getPositionY() - extra);
  for (engine::LabelWidget* label : {m_txtTip, m_txtRankNum, m_txtTimes, m_txtScore, m_txtTime})
    if (label) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  setLabel(m_txtTip, TextFormat::format("%s %s", {text("A540"), text("A541")}));
  setLabel(m_txtTimes, "");
  setLabel(m_txtRankNum, "");
  l->MapRelease("btn_rank", widget_selector(SC_Rank::onBtnRankClick), this);
  l->MapRelease("btn_exchange", widget_selector(SC_Rank::onBtnExchangeClick), this);
  l->MapRelease("btn_refresh", widget_selector(SC_Rank::onBtnRefreshClick), this);
  // Comes last because it works on the widget pointers filled in above.
  setTabIndex(kTabRank);
  return true;
}

void SC_Rank::setLabel(engine::LabelWidget* label, const std::string& value) {
  if (label) label->setText(value);
}

// Handlers are registered before the ranking request, so the reply finds its receiver. onExit
// removes them, and each entry registers them again.
void SC_Rank::onEnter() {
  s_exchangeShown = false;
  SceneBase::onEnter();
  if (engine::Node* renown = getChildByTag(kRenownTag)) renown->setVisible(true);
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kRankList, &SC_Rank::onRecvRanks);
  hub->observe(this, msgkey::kRankFight, &SC_Rank::onRecvRank);
  hub->observe(this, msgkey::kRankExchange, &SC_Rank::onRecvScoreExchange);
  hub->observe(this, msgkey::kRankGift, &SC_Rank::onRecvRankExchange);
  hub->observe(this, msgkey::kCombatNeed, &SC_Rank::onRecvNeedGold);
  hub->observe(this, msgkey::kRankShow, &SC_Rank::onCheckOtherPlayerHeros);
  Client::getInstance()->request_ranks();
  m_built = 0;
  s_challengesLeft = -1;
  GuideLayer::getInstance()->startGuide(74);
}

void SC_Rank::onExit() {
  if (m_timerRunning) {
    unschedule(&SC_Rank::onTimer);
    // Must be cleared along with the schedule; otherwise setUITime would take the timer for
    // running after a return and the countdown would stand still.
    m_timerRunning = false;
  }
  s_exchangeShown = false;
  if (MessageCenter::peekInstance()) MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

void SC_Rank::setRowsValid(bool valid) {
  for (RankItem* row : m_rows) row->setIsVaild(valid);
  if (m_self) m_self->setIsVaild(valid);
}

// Shows one tab's widgets and hides the other's, also switching touch for the lists and the rank
// panel. Existing rank rows are marked through setIsVaild, since they stay in the list while the
// exchange tab is in front.
void SC_Rank::setTabIndex(TabIndex tab) {
  m_tab = tab;
  const bool rank = tab == kTabRank;
  if (m_btnRank) m_btnRank->loadTextureNormal(rank ? "Gy125.png" : "Gy124.png");
  if (m_btnExchange) m_btnExchange->loadTextureNormal(rank ? "Gy124.png" : "Gy125.png");
  if (m_pnlRank) {
    m_pnlRank->setVisible(rank);
    m_pnlRank->setTouchEnabled(rank);
  }
  if (m_rankList) {
    m_rankList->setVisible(rank);
    m_rankList->setTouchEnabled(rank);
  }
  if (m_pnlExchange) m_pnlExchange->setVisible(!rank);
  if (m_exchangeList) {
    m_exchangeList->setVisible(!rank);
    m_exchangeList->setTouchEnabled(!rank);
  }
  s_exchangeShown = !rank;
  setRowsValid(rank);
}

void SC_Rank::onBtnRankClick(engine::Ref*) {
  click();
  if (m_tab != kTabRank) setTabIndex(kTabRank);
}

void SC_Rank::onBtnExchangeClick(engine::Ref*) {
  click();
  if (m_tab != kTabExchange) setTabIndex(kTabExchange);
}

void SC_Rank::onBtnRefreshClick(engine::Ref*) {
  click();
  Client::getInstance()->request_ranks();
}

// Calling onTimer directly fills the label at once instead of a second later. Each ranking reply
// comes through here, so the flag keeps the timer from being scheduled twice.
void SC_Rank::setUITime() {
  onTimer(0);
  if (!m_timerRunning) {
    schedule(&SC_Rank::onTimer, 1.0);
    m_timerRunning = true;
  }
}

void SC_Rank::onTimer(float) {
  const std::time_t now = s_clock();
  std::tm local{};
  localtime_r(&now, &local);
  setLabel(m_txtTime, timeToFullHour(local.tm_min, local.tm_sec));
  // At 59:59 of each hour the screen asks for a new list the same way the refresh button does.
  if (59 - local.tm_min == 0 && 59 - local.tm_sec == 0) onBtnRefreshClick(nullptr);
}

// Searches only the rows UpdateScene has built so far. The result is null for a rank whose row is
// still to come and for the player's own row, which is kept in m_self.
RankItem* SC_Rank::rowOfRank(int rank) const {
  for (RankItem* row : m_rows)
    if (row->getRank() == rank) return row;
  return nullptr;
}

void SC_Rank::onRecvRanks(const game::m_ranks_index* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  // A best rank of 0 counts as not set, and the current rank is used in its place.
  m_bestRank = reply.max_rank() != 0 ? reply.max_rank() : reply.rank();
  m_ownRank = reply.rank();
  m_score = reply.score();
  m_entries.clear();
  m_awards.assign(reply.awards().begin(), reply.awards().end());
  setLabel(m_txtRankNum, TextFormat::format("%d", {m_ownRank}));
  // The day's allowance less the challenges used: at level 5 with 4 used, 9 - 4 = 5 are left.
  s_challengesLeft = dailyChallenges(PlayerRecord::GetSingletonPtr()->getVipLevel()) - reply.count();
  setLabel(m_txtTimes, TextFormat::format("%d", {s_challengesLeft}));
  if (m_rankList) m_rankList->removeAllChildrenWithCleanup(true);
  if (m_exchangeList) m_exchangeList->removeAllChildrenWithCleanup(true);
  // The own row was a child of the list just emptied, so the pointer must not be used again until
  // a new row is made below.
  m_self = nullptr;
  setLabel(m_txtScore, TextFormat::format("%d", {m_score}));
  setUITime();

  // One slot of 130 for each user and one for the player, plus the gap of 34 that is left after
  // rank 10. Ten users give 11 * 130 + 34 = 1464.
  m_height = static_cast<float>((reply.users_size() + 1) * 130 + 34);
  if (m_rankList) m_rankList->setInnerContainerSize(engine::Size(kListWidth, m_height));
  for (const game::Rank& user : reply.users()) {
    // Inserting at the upper bound keeps m_entries in ascending rank, whatever order the reply
    // has; ranks 5, 2, 9 end as 2, 5, 9. Row positions depend on this order.
    auto at = std::upper_bound(m_entries.begin(), m_entries.end(), user.rank(),
                               [](int r, const game::Rank& e) { return r < e.rank(); });
    m_entries.insert(at, user);
  }
  m_built = 0;
  m_rows.clear();
  // k is the number of users ranked ahead of the player, and so the slot index of the own row.
  // With ranks 1, 2, 5 and the player at 4, k is 2 and the own row takes the third slot.
  const auto k = std::count_if(m_entries.begin(), m_entries.end(),
                               [this](const game::Rank& e) { return e.rank() < m_ownRank; });
  if (m_rankList) {
    for (float x : {33.0f, 585.0f})
      if (engine::Sprite* divider = engine::Sprite::create("Gy102.png")) {
        divider->setPosition(x, m_height - 1317);
        m_rankList->getInnerContainer()->addChild(divider, 1);
      }
    m_self = RankItemSelf::create();
    m_self->setHost(this);
    m_self->setRank(m_ownRank);
    m_self->setScore(m_score);
    float y = m_height - static_cast<float>(k + 1) * kRowHeight + 5;
    if (m_ownRank > 10) y -= 34;
    m_self->setPosition(0, y);
    m_rankList->addChild(m_self);
    m_self->setIsVaild(m_tab == kTabRank);
    // With more than three rows ahead, the content is moved up so that the list opens near the
    // player's row. For k = 6 it moves by four row heights plus the 34 gap.
    if (k > 3) {
      engine::Panel* inner = m_rankList->getInnerContainer();
      inner->setPositionY(inner->getPositionY() + static_cast<float>(k - 2) * kRowHeight + 34);
    }
  }
  buildExchangeList();
  // Plays the fight that was waiting for this list. It is moved out of m_pending first, so a later
  // ranking reply cannot play it a second time.
  if (m_pending) {
    std::unique_ptr<game::m_ranks_create> fight = std::move(m_pending);
    playFight(*fight);
  }
}

// Puts the score exchange on top, marked by rank data 0, and the rank awards below it from the
// highest number down: awards 10, 100, 50 appear as 100, 50, 10. The sort works on a copy, so
// m_awards keeps the order of the reply.
void SC_Rank::buildExchangeList() {
  if (!m_exchangeList) return;
  std::vector<int> milestones = m_awards;
  std::sort(milestones.begin(), milestones.end());
  float height = static_cast<float>((milestones.size() + 1) * 130);
  // The content is at least 5 taller than the view. Three awards need 4 * 130 = 520, but in a view
  // 600 high the result is 605.
  height = std::max(height, m_exchangeList->getSize().height + 5);
  m_exchangeList->setInnerContainerSize(engine::Size(kListWidth, height));
  float y = height - kRowHeight;
  ExchangeItem* score = ExchangeItem::create();
  score->setHost(this);
  score->setRankData(0);
  score->setPosition(0, y);
  m_exchangeList->addChild(score);
  for (auto it = milestones.rbegin(); it != milestones.rend(); ++it) {
    y -= kRowHeight;
    ExchangeItem* row = ExchangeItem::create();
    row->setHost(this);
    row->setRankData(*it);
    row->setPosition(0, y);
    m_exchangeList->addChild(row);
  }
}

// Adds at most one row per call, which spreads the cost of a long list over many frames. It pauses
// while the exchange tab is open and carries on from m_built when the rank tab returns.
void SC_Rank::UpdateScene(float) {
  if (m_tab != kTabRank || m_built >= m_entries.size() || !m_rankList) return;
  // Works from the worst rank up: with 20 entries the first call builds index 19 and the last
  // index 0. Positions come from the index, so the building order does not affect the layout.
  const size_t index = m_entries.size() - 1 - m_built;
  const game::Rank& entry = m_entries[index];
  RankItem* row = RankItem::create();
  row->setHost(this);
  row->setPlayer(&entry, RankItem::typeOf(entry.type()));
  float y = m_height - static_cast<float>(index + 1) * kRowHeight;
  if (entry.rank() > 10) y -= 34;
  // Entries behind the player move down one slot to leave room for the own row. With ranks 1, 2, 5
  // and the player at 4, rank 5 has index 2 but lands in the fourth slot.
  if (m_ownRank < entry.rank()) y -= kRowHeight;
  row->setPosition(0, y);
  m_rankList->addChild(row);
  m_rows.push_back(row);
  ++m_built;
}

void SC_Rank::onRecvNeedGold(const game::m_combats_need* payload) {
  if (!payload) return;
  const auto& offer = *payload;
  // Once the count has reached its maximum there is nothing left to buy, so a toast takes the
  // place of the dialog.
  if (offer.count() == offer.max_count()) {
    ToastLayer::show(text("A505"), false);
    return;
  }
  BuyTiZhanlayer* dialog = BuyTiZhanlayer::create();
  dialog->setDataZhanLi(payload);
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(dialog, kBuyCombatZOrder);
}

void SC_Rank::onCheckOtherPlayerHeros(const game::m_ranks_show* payload) {
  if (!payload) return;
  // The layer is given a reference to the screen's own copy, which lasts until the next such reply
  // replaces it.
  m_rival = std::make_unique<game::m_ranks_show>(*payload);
  if (!CheckOtherHero::create(*m_rival)) engine::log("arena: the rival's line-up could not be shown");
}

// Takes one power point for each fight reply, whatever its result. A rank of 0 or less plays the
// fight at once; a positive rank first fetches the new list, and onRecvRanks then starts the
// fight.
void SC_Rank::onRecvRank(const game::m_ranks_create* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  DataContainer* c = DataContainer::getInstance();
  if (c->getRenown()) {
    PresentLayer* renown = PresentLayer::create();
    renown->setData(kRenownZOrder);
    renown->setTouchPriority(kRenownTouchPriority);
    renown->setTag(kRenownTag);
    renown->setVisible(false);
  }
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  player->setPowerNUm(player->getPowerNUm() - 1);
  c->setResutlData(reply.rank(), 0);
  if (reply.rank() <= 0) {
    playFight(reply);
    return;
  }
  // Stores a copy because the fight has to wait for a later message.
  m_pending = std::make_unique<game::m_ranks_create>(reply);
  Client::getInstance()->request_ranks();
}

// Hands a copy of the battle report to DataContainer before the result layer and fight scene are
// built. The result layer is a child of this screen, so it lies beneath the pushed fight.
void SC_Rank::playFight(const game::m_ranks_create& reply) {
  DataContainer::getInstance()->setBattleReport(new game::BattleReport(reply.report()), reply.rank());
  FightResult* result = new FightResult();
  result->addHero(false);
  addChild(result, kResultZOrder);
  FightScene* fight = FightScene::create();
  fight->setRankData(reply.rank());
  fight->setFightData(&reply.report(), false, true, false);
  SceneMgr::GetSingletonPtr()->PushState(fight);
}

void SC_Rank::onRecvScoreExchange(const game::m_ranks_exchange* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  // An exchange spends as many whole lots as the score holds and keeps the remainder; if a lot
  // were 100, a score of 250 would leave 50.
  m_score %= ExchangeItem::kScorePerExchange;
  setLabel(m_txtScore, TextFormat::format("%d", {m_score}));
  ResultLayer* popup = new ResultLayer(false);
  if (collectGifts(reply, popup, true)) addChild(popup, kExchangeZOrder);
}

// Unlike the score exchange, this shows the pop-up in every case and lists gifts with an amount of
// 0 too. The ranking request afterwards brings the current awards, from which the exchange rows
// are rebuilt.
void SC_Rank::onRecvRankExchange(const game::m_ranks_gift* payload) {
  if (!payload) return;
  const auto& reply = *payload;
  ResultLayer* popup = new ResultLayer(false);
  collectGifts(reply, popup, false);
  addChild(popup, kGiftZOrder);
  Client::getInstance()->request_ranks();
}
