/*
 * Shows two lists in one scroll panel, the day's tasks and the milestones, and asks the server for
 * a list whenever its tab is chosen. Replies come through MessageCenter, and each one empties the
 * panel and builds its rows anew. A row's button carries the task type as its tag, which onClaim
 * sends to the server and onGo turns into a destination. A claim is answered with a fresh list and
 * the gifts, which a ResultLayer then shows. The reply handlers rely on m_drag, which is null
 * before the first onEnter and after closing.
 */
#include "game/Layer/DailyActivity.h"

#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/GameEnable.h"
#include "core/Record/PlayerRecord.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/ResultLayer.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kRechargeTag = 107;
constexpr int kMonthlyCardTask = 30011;
// Kept apart from -1, which means no destination. The shop is a layer added to this dialog and not
// a scene, so onGo has to catch this value before it reaches changeSceneTo.
constexpr int kRechargeDestination = -2;
const char* const kDayTabName = "huodongBtn ";  // the layout's name ends with a blank

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

}  // namespace

DailyActivity* DailyActivity::create() { return engine::createAutoreleased<DailyActivity>(); }

DailyActivity::~DailyActivity() { MessageCenter::getInstance()->removeAllObservers(this); }

bool DailyActivity::init() {
  if (!engine::UILayer::init()) return false;
  addChild(engine::ColorLayer::create(engine::Color4B(0, 0, 0, 175)), -1);
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  // The observers are registered once here and removed in the destructor, so they outlast a leave
  // and re-enter, while onEnter rebuilds the layout each time.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kDailyTasks, &DailyActivity::onRecvdaily);
  hub->observe(this, msgkey::kMilestones, &DailyActivity::onRecvTask);
  hub->observe(this, msgkey::kDailyTaskAward, &DailyActivity::onRecvDaily_gift);
  hub->observe(this, msgkey::kMilestoneAward, &DailyActivity::onRecvTask_gift);
  hub->addObserver(this, msgkey::kAltarGuide, &DailyActivity::closeSelf);
  return true;
}

void DailyActivity::onEnter() {
  engine::UILayer::onEnter();
  if (m_layout) m_layout->removeFromParentAndCleanup(true);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("huodong_day.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  m_drag = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("huodng_drag"));
  if (m_drag) {
    m_drag->setBounceEnabled(true);
    m_drag->setDirection(engine::ScrollDirection::Vertical);
  }
  m_layout->MapRelease("closeBtn", widget_selector(DailyActivity::onCloseButton), this);
  m_dayTab = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("huodongBtn "));
  m_milestoneTab = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("renwuBtn"));
  if (m_dayTab) m_dayTab->setPhaseListener(engine::TouchEventType::Ended, [this](engine::Widget*) { showTab(kDayTasks); }, this);
  if (m_milestoneTab)
    m_milestoneTab->setPhaseListener(engine::TouchEventType::Ended, [this](engine::Widget*) { showTab(kMilestones); }, this);
  // No tab has the number 0, so showTab cannot take its early return here and sends the first
  // request even when the dialog is entered again.
  m_tab = 0;
  showTab(kDayTasks);
}

// Reads m_tab, so showTab sets that first. The chosen tab is drawn at full size with a white
// title, the other at 0.8 with a black one.
void DailyActivity::styleTabs() {
  struct Style {
    engine::Button* button;
    bool chosen;
  };
  for (Style s : {Style{m_dayTab, m_tab == kDayTasks}, Style{m_milestoneTab, m_tab == kMilestones}}) {
    if (!s.button) continue;
    s.button->setTitleFontName("res/hkktl_W9.ttf");
    s.button->setScale(s.chosen ? 1.0f : 0.8f);
    s.button->setTitleColor(s.chosen ? engine::Color3B(255, 255, 255) : engine::Color3B(0, 0, 0));
    s.button->loadTextureNormal(s.chosen ? "Gy125.png" : "Gy124.png");
  }
}

void DailyActivity::showTab(int tab) {
  // Tapping the open tab again neither clears the rows nor repeats the request.
  if (tab == m_tab) return;
  m_tab = tab;
  // The old rows go at once, so the panel stays empty until the reply for the new tab fills it.
  if (m_drag) m_drag->removeAllChildrenWithCleanup(true);
  styleTabs();
  if (tab == kDayTasks) {
    Client::getInstance()->request_daily();
  } else {
    Client::getInstance()->request_task();
  }
}

// Maps a task type to a scene through single numbers and ranges that do not overlap. Type 30005
// gives SS_Weijiao with the level from WeiJiao5Lv, 31005 gives SS_ChuangGuan with level 0, and
// 31001 matches nothing and stays -1. Where a branch sets both values, the comma keeps the two
// assignments in that branch. Without a GameEnable instance the needed level is 0, so no level is
// demanded.
int DailyActivity::destinationOf(int t, int* gate) {
  GameEnable* enable = GameEnable::Instance();
  int need = 0;
  int to = -1;
  if (t == 30001 || t == 30006) to = SS_ShiJing;
  else if (t == 30002) to = SS_Wujiang;
  else if (t == 30003) to = SS_ChuangGuan;
  else if (t == 30004) to = SS_Experience;
  else if (t == 30005) to = SS_Weijiao, need = enable ? enable->WeiJiao5Lv() : 0;
  else if (t == 30007) to = SS_BaoGuo;
  else if (t == 30008 || t == 30009) to = SS_PaiWei, need = enable ? enable->PaiMingLv() : 0;
  else if (t == 30010) to = SS_Zhuangbei;
  else if (t == kMonthlyCardTask) to = kRechargeDestination;
  else if (t == 31002) to = SS_BaoGuo;
  else if ((t >= 31003 && t <= 31012) || (t >= 31023 && t <= 31032)) to = SS_ChuangGuan;
  else if ((t >= 31013 && t <= 31022) || (t >= 31059 && t <= 31068)) to = SS_Experience;
  else if (t >= 31033 && t <= 31042) to = SS_ShiJing;
  else if (t >= 31043 && t <= 31048) to = SS_Wujiang;
  else if (t >= 31049 && t <= 31058) to = SS_Weijiao, need = enable ? enable->WeiJiao5Lv() : 0;
  else if (t >= 31069 && t <= 31072) to = SS_KouJue;
  else if (t >= 32000 && t <= 32999) to = SS_ShiJing;
  else if (t >= 33000 && t <= 33999) to = SS_PaiWei, need = enable ? enable->PaiMingLv() : 0;
  else if (t >= 34000 && t <= 36999) to = SS_ChuangGuan;
  if (gate) *gate = need;
  return to;
}

// Callers must have checked m_drag. Two rows still give a height of 3 * 195 = 585, five give 975.
void DailyActivity::resetRows(int count) {
  m_drag->removeAllChildrenWithCleanup(true);
  m_drag->setInnerContainerSize(engine::Size(607, kRowHeight * static_cast<float>(count < kMinRows ? kMinRows : count)));
}

// Builds one row from its own layout file and hangs it into the panel. The index i counts from the
// top while y grows upwards, so n is the number of row places: with n = 3, row 0 sits at 390 and
// row 2 at 0. The flag finished picks the button's picture and handler; milestone picks the reward
// table.
void DailyActivity::addRow(int i, int n, int type, int num, int needNum, bool finished, bool milestone) {
  LayerBase* loader = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("huodong_dayItem.json"));
  engine::RefGuard keep(loader);
  engine::Panel* row = loader->get_base_layout();
  if (!row || !m_drag) return;
  // The row is taken out of its loader and later given to m_drag. This guard holds it in between,
  // when it has no parent to keep it alive.
  engine::RefGuard keepRow(row);
  row->removeFromParentAndCleanup(false);
  row->setName(TextFormat::format("task_%d", {i}));
  row->setPosition(engine::Point(-20, kRowHeight * static_cast<float>(n - i - 1)));

  if (auto* button = dynamic_cast<engine::Button*>(engine::Widget::findWidget(row, "liangjiangBtn"))) {
    // onClaim and onGo get only the button as sender, so the tag is how they learn the task type.
    button->setTag(type);
    button->setTouchEnabled(true);
    button->setPressedActionEnabled(milestone);
    if (finished) {
      button->loadTextures("res/ZJM156.png", "res/ZJM156.png");
      button->addReleaseEvent(this, widget_selector(DailyActivity::onClaim));
    } else {
      button->loadTextures("res/ZJM157.png", "res/ZJM157.png");
      button->addReleaseEvent(this, widget_selector(DailyActivity::onGo));
    }
  }
  CDataManager* data = CDataManager::Instance();
  if (auto* name = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(row, "item_name")))
    name->setText(data ? data->GetNameByID(type) : "");
  if (auto* des = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(row, "item_miaoshu")))
    des->setText(data ? data->GetDesByID(type) : "");
  if (auto* progress = dynamic_cast<engine::LabelWidget*>(engine::Widget::findWidget(row, "lable_chishu"))) {
    // The monthly card shows the days left instead of a count: below 1 the fixed text A650,
    // otherwise A638 with the number filled in.
    if (type == kMonthlyCardTask) {
      int days = PlayerRecord::GetSingletonPtr()->getVip_days();
      progress->setText(days < 1 ? text("A650") : TextFormat::format(text("A638"), {days}));
    } else {
      progress->setText(TextFormat::format("%d/%d", {num, needNum}));
    }
  }
  // Without the data manager or a table entry the row simply has no reward icons. The test of data
  // here also covers its unchecked uses inside the loop.
  if (cRewardItem* reward = data ? (milestone ? data->GetTask(type) : data->GetDaily(type)) : nullptr) {
    // The count from the table is capped at kMaxPairs, so a larger pairCount cannot read past the
    // pairs. The icons stand 95 apart, at x = 175, 270, 365 and so on.
    for (int k = 0; k < reward->pairCount && k < cRewardItem::kMaxPairs; ++k) {
      const int id = reward->itemIds[k];
      engine::ImageView* frame = engine::ImageView::create(TextFormat::format("S_wk%d.png", {data->GetStartById(id) + 5}));
      frame->setScale(0.6f);
      frame->setPosition(engine::Point(175 + 95.0f * static_cast<float>(k), 45));
      frame->addChild(engine::ImageView::create(data->GetImageSById(id)));
      engine::LabelWidget* caption = engine::LabelWidget::create();
      caption->setFontName("res/minijian.ttf");
      caption->setFontSize(26);
      caption->setText(TextFormat::format("%sx%d", {data->GetNameByID(id), reward->counts[k]}));
      caption->setPosition(engine::Point(0, -45));
      frame->addChild(caption);
      row->addChild(frame, 5);
    }
  }
  m_drag->addChild(row);
}

void DailyActivity::onRecvdaily(const game::m_daily_tasks_index* payload) {
  if (!payload || !m_drag) return;
  const auto& reply = *payload;
  resetRows(reply.daily_tasks_size());
  // This must be the same minimum that resetRows uses, or the rows would not start at the top. A
  // single task gets y = 195 * 2 = 390 in a panel 585 high.
  const int n = reply.daily_tasks_size() < kMinRows ? kMinRows : reply.daily_tasks_size();
  for (int i = 0; i < reply.daily_tasks_size(); ++i) {
    const game::DailyTask& t = reply.daily_tasks(i);
    addRow(i, n, t.daily_task_type(), t.num(), t.need_num(), t.finished(), false);
  }
}

void DailyActivity::onRecvTask(const game::m_milestones_index* payload) {
  if (!payload || !m_drag) return;
  const auto& reply = *payload;
  resetRows(reply.milestones_size());
  const int n = reply.milestones_size() < kMinRows ? kMinRows : reply.milestones_size();
  for (int i = 0; i < reply.milestones_size(); ++i) {
    const game::Milestone& t = reply.milestones(i);
    addRow(i, n, t.milestone_type(), t.num(), t.need_num(), t.finished(), true);
  }
}

// The list must not be null; both callers pass the field of a reply they have checked. All gifts
// go into one ResultLayer, placed above the rows.
void DailyActivity::showGifts(const google::protobuf::RepeatedPtrField<game::Gift>* list) {
  const auto& gifts = *list;
  ResultLayer* result = new ResultLayer(false);
  for (const game::Gift& g : gifts) result->setData(g.gift_type(), g.id(), g.num(), g.level());
  addChild(result, 10);
}

void DailyActivity::onRecvDaily_gift(const game::m_daily_tasks_get_award* payload) {
  if (!payload || !m_drag) return;
  const auto& reply = *payload;
  resetRows(reply.daily_tasks_size());
  // The rows go where the reply's own row count puts them (no minimum of three here).
  const int n = reply.daily_tasks_size();
  for (int i = 0; i < n; ++i) {
    const game::DailyTask& t = reply.daily_tasks(i);
    addRow(i, n, t.daily_task_type(), t.num(), t.need_num(), t.finished(), false);
  }
  // Takes away the waiting layer that onClaim put up, before the gifts are shown.
  LoadingLayer::close();
  showGifts(&reply.gifts());
}

void DailyActivity::onRecvTask_gift(const game::m_milestones_get_award* payload) {
  if (!payload || !m_drag) return;
  const auto& reply = *payload;
  resetRows(reply.milestones_size());
  const int n = reply.milestones_size();
  for (int i = 0; i < n; ++i) {
    const game::Milestone& t = reply.milestones(i);
    addRow(i, n, t.milestone_type(), t.num(), t.need_num(), t.finished(), true);
  }
  LoadingLayer::close();
  showGifts(&reply.gifts());
}

void DailyActivity::onClaim(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  // Day tasks and milestones are claimed by different requests, and the open tab decides which one
  // is sent.
  if (m_tab == kMilestones) {
    Client::getInstance()->get_task_gift(button->getTag());
  } else {
    Client::getInstance()->get_daily_gift(button->getTag());
  }
  LoadingLayer::show(LoadingLayer::kLoadingGirl);
}

void DailyActivity::onGo(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  int gate = 0;
  const int to = destinationOf(button->getTag(), &gate);
  if (to == -1) return;
  if (to == kRechargeDestination) {
    ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
    // The shop is added at most once and found again by its tag. A later tap reaches the same
    // layer, and ReVisiable is called for a new and an existing shop alike.
    if (!getChildByTag(kRechargeTag)) {
      share->AddLayer(this, kRechargeTag, engine::Point(0, 0), 0);
      if (engine::Node* shop = getChildByTag(kRechargeTag)) shop->setZOrder(99);
    }
    if (auto* shop = dynamic_cast<CRechargeLayer*>(getChildByTag(kRechargeTag))) shop->ReVisiable(true);
    return;
  }
  // A gate of 0 means no level is needed. With a gate of 20, level 19 gets the message and level
  // 20 goes on to the scene.
  if (gate > 0 && PlayerRecord::GetSingletonPtr()->getLevel() < gate) {
    MessageLayer::show(TextFormat::format(text("A866"), {gate}), MessageLayer::kMessageNormal);
    return;
  }
  SceneMgr::GetSingletonPtr()->changeSceneTo(to, false);
}

void DailyActivity::onCloseButton(engine::Ref*) { closeSelf(nullptr); }

// Serves both the close button and the altar guide message. The pointers are cleared first, so a
// reply that still arrives stops at the m_drag check. Removal comes last because it may destroy
// this object, after which no member may be touched.
void DailyActivity::closeSelf(void*) {
  m_drag = nullptr;
  m_dayTab = m_milestoneTab = nullptr;
  removeFromParentAndCleanup(true);
}
