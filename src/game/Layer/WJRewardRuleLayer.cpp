/*
 * Builds the reward table of the siege as a scroll list with one row per paid rank, rebuilt
 * whenever another tab is chosen. A tab button goes through onTab to setTabIndex, which marks the
 * button and has refreshList read the rule table anew for that number of heroes. Tab buttons and
 * rank digits are drawn with the helpers of the ranking pop-up, so a change there shows here too.
 * No server request is made.
 */
#include "game/Layer/WJRewardRuleLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/XmlTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/WJRankLayer.h"

namespace {

using screen::click;

}  // namespace

// ---- one rank's reward -------------------------------------------------------------------------------

WJRewardRuleItem* WJRewardRuleItem::create() { return engine::createAutoreleased<WJRewardRuleItem>(); }

bool WJRewardRuleItem::init() {
  if (!engine::Widget::init()) return false;
  m_root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_rule_item.json"));
  // Without its layout the row is still created, and setUIData then draws the rank digits on the
  // row itself.
  if (!m_root) return true;
  addChild(m_root);
  setSize(m_root->getSize());
  for (const char* name : {"txt", "txt_yuanbao", "txt_jinbi"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(getWidgetByName(name))) label->setFontName("res/minijian.ttf");
  return true;
}

// Meant to be called once per row: drawRank adds digit pictures to the widget, so a second call
// would put new digits over the old ones. Rank 12 adds two pictures, at x 53 and 106.
void WJRewardRuleItem::setUIData(int rank, int yuanbao, int coin) {
  m_rank = rank;
  const engine::Color3B black(0, 0, 0);
  if (auto* gold = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_yuanbao"))) {
    gold->setText(TextFormat::format("%d", {yuanbao}));
    gold->setColor(black);
  }
  if (auto* silver = dynamic_cast<engine::LabelWidget*>(getWidgetByName("txt_jinbi"))) {
    silver->setText(TextFormat::format("%d", {coin}));
    silver->setColor(black);
  }
  WJRankItem::drawRank(m_root ? m_root : this, rank);
}

// ---- the rules -----------------------------------------------------------------------------------------

WJRewardRuleLayer* WJRewardRuleLayer::create() { return engine::createAutoreleased<WJRewardRuleLayer>(); }

// The layout, the list and the buttons must be in place before setTabIndex runs, because it marks
// a tab button and fills the list at once.
bool WJRewardRuleLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_rule.json"));
  addChild(m_layout);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  for (const char* name : {"txt_tip", "txt_rank", "txt_prediction"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) {
      label->setFontName("res/minijian.ttf");
      ViewHelper::addTextBorder(label);
    }
  m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("lst_rule"));
  if (m_list) m_list->setDirection(engine::ScrollDirection::Vertical);
  wj_tabs::bindButtons(m_layout, this,
                       {{"btn_5", widget_selector(WJRewardRuleLayer::onBtn5Click)},
                        {"btn_6", widget_selector(WJRewardRuleLayer::onBtn6Click)},
                        {"btn_7", widget_selector(WJRewardRuleLayer::onBtn7Click)},
                        {"btn_8", widget_selector(WJRewardRuleLayer::onBtn8Click)},
                        {"btn_close", widget_selector(WJRewardRuleLayer::onBtnCloseClick)}});
  setTouchPriority(kTouchPriority);
  setTabIndex(kTab5);
  // These two labels have no value in the rules, so the text they bring from the layout is
  // emptied.
  for (const char* name : {"txt_rank", "txt_prediction"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) label->setText("");
  return true;
}

// The touch counts as taken even when it hits no button of this layer.
bool WJRewardRuleLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// A tab outside 5 to 8 falls back to kTab5. The list is rebuilt even if the tab is already
// current, which init needs since m_tab starts as kTab5.
void WJRewardRuleLayer::setTabIndex(TabIndex tab) {
  if (tab < kTab5 || tab > kTab8) tab = kTab5;
  m_tab = tab;
  wj_tabs::showTab(m_layout, tab);
  refreshList(tab);
}

void WJRewardRuleLayer::refreshList(TabIndex tab) {
  if (!m_list) return;
  m_list->removeAllChildrenWithCleanup(true);
  // m_rows does not own the rows. It is emptied together with the list, or it would keep pointers
  // to removed widgets.
  m_rows.clear();
  const XmlWeiJiaoRule* rules = XmlWeiJiaoRule::getInstance();
  // Counts the ranks from 1 up to the first one that pays no gold, at most kMaxRanks. The count
  // has to be known before any row is placed, as the rows are positioned from the bottom of the
  // container.
  int n = 0;
  while (n < kMaxRanks && rules->getReward(tab, n + 1).yuanbao != 0) ++n;
  const float height = WJRewardRuleItem::kHeight * static_cast<float>(n);
  m_list->setInnerContainerSize(engine::Size(m_list->getSize().width, height));
  for (int rank = 1; rank <= kMaxRanks; ++rank) {
    const st_weijiao_reward reward = rules->getReward(tab, rank);
    if (reward.yuanbao < 5) break;
    WJRewardRuleItem* row = WJRewardRuleItem::create();
    row->setUIData(rank, reward.yuanbao, reward.coin);
    row->setName("rule_" + std::to_string(rank - 1));
    // Rank 1 lies on top and the last counted rank at y 0: with 10 ranks the container is 1300
    // high, rank 1 is at 1170 and rank 10 at 0.
    row->setPosition(engine::Point(0, WJRewardRuleItem::kHeight * static_cast<float>(n - rank)));
    m_list->addChild(row);
    m_rows.push_back(row);
  }
}

// The click sounds on the current tab too, but the list is not rebuilt for it.
void WJRewardRuleLayer::onTab(TabIndex tab) {
  click();
  if (tab == m_tab) return;
  setTabIndex(tab);
}

void WJRewardRuleLayer::onBtn5Click(engine::Ref*) { onTab(kTab5); }
void WJRewardRuleLayer::onBtn6Click(engine::Ref*) { onTab(kTab6); }
void WJRewardRuleLayer::onBtn7Click(engine::Ref*) { onTab(kTab7); }
void WJRewardRuleLayer::onBtn8Click(engine::Ref*) { onTab(kTab8); }

void WJRewardRuleLayer::onBtnCloseClick(engine::Ref*) {
  click();
  removeFromParent();
}
