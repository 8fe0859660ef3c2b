// layout-check: hero_list.json
#include "game/Scene/SC_Wujiang.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Ghost.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/cTables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/HeroListYuanshenItem.h"
#include "game/Layer/WujiangJichengItem.h"
#include "game/Layer/YuanshenZhaomuResultLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";
constexpr int kRecruitOverlayZOrder = 99;

using screen::click;

using screen::text;

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// Any value other than reroll or souls maps to the inherit button. The names must match the ones
// init() looks up in the layout, since setTabIndex() finds the buttons through this function.
const char* tabButton(SC_Wujiang::TabIndex tab) {
  switch (tab) {
    case SC_Wujiang::kTabReroll: return "btn_dianhua";
    case SC_Wujiang::kTabSouls: return "btn_yuanshen";
    default: return "btn_jicheng";
  }
}

}  // namespace

SC_Wujiang* SC_Wujiang::create() { return engine::createAutoreleased<SC_Wujiang>(); }

SC_Wujiang::SC_Wujiang() = default;

// The remembered tab is reset only on destruction, not in onExit(), so a scene that is merely
// covered can still find its tab when it is entered again.
SC_Wujiang::~SC_Wujiang() {
  if (DataContainer* data = DataContainer::peekInstance()) data->setWuJiangType(kTabInherit);
}

// Both hero tabs share one prefix: row 0 is "soul_row_0" on the souls tab and "hero_row_0" on the
// other two.
std::string SC_Wujiang::rowName(TabIndex tab, int index) {
  return (tab == kTabSouls ? "soul_row_" : "hero_row_") + std::to_string(index);
}

bool SC_Wujiang::init() {
  if (!SceneBase::init()) return false;
  const float extra = ViewHelper::getExtraHeight();
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("hero_list.json"));
  m_layout->setPositionY(extra);
  addChild(m_layout.get());
  if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background, -1);
  }
  if (auto* tip = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_tip"))) {
    tip->setPositionY(tip->getPositionY() + 5);
    tip->setFontSize(22);
    tip->setColor(engine::Color3B(250, 231, 152));
    tip->setTextAreaSize(engine::Size(580, 70));
  }
  const std::pair<TabIndex, const char*> tabs[] = {
      {kTabInherit, "btn_jicheng"}, {kTabReroll, "btn_dianhua"}, {kTabSouls, "btn_yuanshen"}};
  for (const auto& [tab, name] : tabs) {
    auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(name));
    if (!b) continue;
    b->setTouchEnabled(true);
    // The init capture copies the tab into the lambda, because a structured binding cannot be
    // captured by name before C++20.
    b->setPhaseListener(engine::TouchEventType::Ended, [this, t = tab](engine::Widget*) { onTab(t); }, this);
    b->setTitleFontName(kTitleFont);
    if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
  }
  m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("lst_hero"));
  if (m_list) {
    ViewHelper::resetSize(m_list);
    m_list->setDirection(engine::ScrollDirection::Vertical);
  }
  return true;
}

void SC_Wujiang::onEnter() {
  SceneBase::onEnter();
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  MessageCenter::getInstance()->observe(this, msgkey::kGhostDestroyed, &SC_Wujiang::onRecvYuanshenZhaomu);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);

  const int stored = DataContainer::getInstance()->getWuJiangType();
  // Any stored value other than reroll or souls falls back to inherit. onTab() does not store the
  // souls tab, so after a visit there the tab stored before it is the one that opens.
  m_tab = stored == kTabReroll || stored == kTabSouls ? static_cast<TabIndex>(stored) : kTabInherit;
  redrawKeepingScroll();
  GuideLayer::getInstance()->startGuide(61);
}

void SC_Wujiang::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Used where the data may have changed but the tab has not. The position has to be read first,
// because setTabIndex() empties the list and resizes its content.
void SC_Wujiang::redrawKeepingScroll() {
  if (!m_list) {
    setTabIndex(m_tab);
    return;
  }
  const engine::Point noted = m_list->getInnerContainer()->getPosition();
  setTabIndex(m_tab);
  if (noted.y < 0) {
    // The list was scrolled: back to where it was, within what the list now holds.
    const float top = std::min(0.0f, m_list->getSize().height - m_list->getInnerContainerSize().height);
    // The smallest valid offset, top, shows the first row. With a view of 600 and content shrunk
    // from 1000 to 900, top is -300: a noted -400 is clamped to -300, while a noted -150 is kept.
    m_list->jumpToPosition(engine::Point(noted.x, std::max(top, noted.y)));
  }
}

void SC_Wujiang::onTab(TabIndex tab) {
  click();
  if (tab == kTabSouls) {
    GuideLayer::getInstance()->close(61);
    GuideLayer::getInstance()->startGuide(62);
  }
  // Pressing the current tab stops here, so its rows and scroll position stay as they are. The
  // guide steps above have already run by then.
  if (tab == m_tab) return;
  if (tab != kTabSouls) DataContainer::getInstance()->setWuJiangType(tab);
  m_tab = tab;
  setTabIndex(tab);
}

// Prepares the row sources and an empty list of the right size, but creates no rows; UpdateScene()
// adds those afterwards. The hero and ghost pointers come from the player record, so this must run
// again whenever the record drops one of them.
void SC_Wujiang::setTabIndex(TabIndex tab) {
  m_tab = tab;
  if (!m_layout) return;
  for (TabIndex t : {kTabInherit, kTabReroll, kTabSouls}) {
    auto* b = dynamic_cast<engine::Button*>(m_layout->GetUIWidget(tabButton(t)));
    if (!b) continue;
    const bool current = t == tab;
    b->setScale9Enabled(true);
    b->loadTextures(current ? "Gy125.png" : "Gy124.png", current ? "Gy125.png" : "Gy124.png");
    b->setSize(current ? engine::Size(128, 55) : engine::Size(116, 50));
  }
  PlayerRecord* rec = record();
  m_heroes.clear();
  m_ghosts.clear();
  // Restarts row building at the top; without it UpdateScene() would carry on from the previous
  // tab's index.
  m_next = 0;
  const float listHeight = m_list ? m_list->getSize().height : 0;
  // The content is at least one unit taller than the view: for a view of 600, rows totalling 450
  // give 601 and rows totalling 900 give 900.
  auto innerHeight = [listHeight](size_t rows) {
    const float h = kRowHeight * static_cast<float>(rows);
    return h > listHeight ? h : listHeight + 1;
  };
  float inner = innerHeight(static_cast<size_t>(rec->GetHeroNum() + rec->GetPackHeroNum()));
  if (tab != kTabSouls) {
    for (int i = 0; i < rec->GetHeroNum(); ++i)
      if (Hero* h = rec->GetHero(i)) m_heroes.push_back(h);
    for (int i = 0; i < rec->GetPackHeroNum(); ++i)
      if (Hero* h = rec->GetPackHero(i)) m_heroes.push_back(h);
  }
  auto* tip = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_tip"));
  if (tip) tip->setText(text(tab == kTabInherit ? "A607" : tab == kTabReroll ? "A596" : "A126"));
  if (tab == kTabSouls) {
    m_ghosts = rec->getGhostList();
    inner = innerHeight(m_ghosts.size());
  }
  std::sort(m_heroes.begin(), m_heroes.end(), &Hero::SortByStar);
  std::sort(m_ghosts.begin(), m_ghosts.end(), &Ghost::SortByStar);
  // Stacks of a high-star hero that can nearly recruit it go first.
  CDataManager* data = CDataManager::Instance();
  for (size_t i = 0; i < m_ghosts.size(); ++i) {
    const cHeroItem* row = data ? data->GetHero(m_ghosts[i]->getType()) : nullptr;
    if (row && row->star > 4 && m_ghosts[i]->getCount() > 29) std::swap(m_ghosts[i], m_ghosts[0]);
  }
  if (tip) {
    tip->setFontName(kTextFont);
    ViewHelper::addTextBorder(tip);
  }
  if (m_list) {
    // Rows of the former tab must go before UpdateScene() adds new ones, or both sets would share
    // the same positions.
    m_list->removeAllChildrenWithCleanup(true);
    m_list->setInnerContainerSize(engine::Size(kInnerWidth, inner));
  }
}

void SC_Wujiang::UpdateScene(float) {
  // Covered by a pushed screen, the sources may name heroes or stacks that are gone by now; the
  // entry draws the tab again.
  if (!isRunning()) return;
  // The index advances even if no row results, so a null entry leaves its slot empty and the next
  // frame moves on to the following one. Past the end, each call returns early until setTabIndex()
  // resets the counter.
  const unsigned index = m_next++;
  if (!m_list) return;
  engine::Widget* row = nullptr;
  if (m_tab == kTabSouls) {
    if (index >= m_ghosts.size() || !m_ghosts[index]) return;
    HeroListYuanshenItem* item = HeroListYuanshenItem::create();
    if (!item) return;
    item->setGhost(m_ghosts[index]);
    row = item;
  } else {
    if (index >= m_heroes.size() || !m_heroes[index]) return;
    WujiangJichengItem* item = m_tab == kTabReroll ? WujiangDianhuaItem::create() : WujiangJichengItem::create();
    if (!item) return;
    item->setHero(m_heroes[index]);
    row = item;
  }
  row->setName(rowName(m_tab, static_cast<int>(index)));
  // Row 0 sits at the top and later rows go down: with a content height of 1000 and rows of 100,
  // row 0 is at y 900 and row 1 at 800.
  row->setPosition(
      engine::Point(0, m_list->getInnerContainerSize().height - kRowHeight - kRowHeight * static_cast<float>(index)));
  m_list->addChild(row);
}

void SC_Wujiang::onRecvYuanshenZhaomu(const game::m_card_ghosts_destroy* payload) {
  PlayerRecord* rec = record();
  Ghost* stack = HeroListYuanshenItem::getSelectedGhost();
  const auto& held = rec->getGhostList();
  // The selected stack may have been removed while the reply was under way, so its address is only
  // compared with the held ones and not dereferenced before this check.
  if (stack && std::find(held.begin(), held.end(), stack) == held.end()) stack = nullptr;  // gone meanwhile
  const auto* reply = payload;
  // A hero id that is already known means the reply was handled before; skipping it avoids adding
  // the hero and charging the stack twice.
  if (reply && stack && !rec->getHeroByUniqueId(reply->id())) {
    Hero* hero = new Hero();
    hero->SetID(stack->getType());
    hero->setUniqueId(reply->id());
    CDataManager* data = CDataManager::Instance();
    const cHeroItem* row = data ? data->GetHero(stack->getType()) : nullptr;
    if (row) hero->SetSkill(0, row->skillId);
    rec->AddPackHero(hero);
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
      YuanshenZhaomuResultLayer* overlay = YuanshenZhaomuResultLayer::create();
      overlay->setData(stack->getType());
      running->addChild(overlay, kRecruitOverlayZOrder);
    }
    // The cost depends on the new hero's star. With 35 held and a cost of 30, 5 remain; with
    // exactly 30 held the stack is removed and the selection cleared, so that no later reply uses
    // the dead pointer.
    const int left = stack->getCount() - HeroListYuanshenItem::recruitCost(hero->GetStar());
    if (left <= 0) {
      rec->RemoveGhost(stack);
      HeroListYuanshenItem::clearSelectedGhost();
    } else {
      stack->setCount(left);
    }
  }
  // Runs for every reply, even an empty or repeated one. After a removal it is required, because
  // m_ghosts still holds the removed stack until the sources are rebuilt.
  redrawKeepingScroll();
  GuideLayer::getInstance()->close(62);
}
