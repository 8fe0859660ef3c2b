/*
 * Shows a list of items in one of two ways. setItem fills it with the contents of a gift pack and
 * builds the rows itself, while setScrollCon followed by addOneItemView lets another screen supply
 * ready-made rows. Both need the list found by init, and both place rows downwards from the top of
 * the inner container, so its height must be set before any row is added. setType switches the
 * heading and caption between the two uses.
 */
#include "game/Layer/BGItemListLayer.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ZhaomuResultLayer.h"

namespace {

constexpr int kClickSound = 3;

void click() {
  // Stays silent when there is no music manager yet.
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

using screen::text;

engine::LabelWidget* addLabel(engine::Widget* parent, const engine::Point& at, const std::string& s) {
  engine::LabelWidget* l = engine::LabelWidget::create();
  l->setFontName("res/minijian.ttf");
  l->setFontSize(28);
  // Anchored at the left edge and half the height, so `at` is where the text begins and names of
  // different lengths line up.
  l->setAnchorPoint(engine::Point(0, 0.5f));
  l->setText(s);
  l->setPosition(at);
  parent->addChild(l);
  return l;
}

}  // namespace

BGItemListLayer* BGItemListLayer::create() { return engine::createAutoreleased<BGItemListLayer>(); }

bool BGItemListLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(-179);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weijiao_reward.json"));
  m_layout->setTouchPriority(-180);
  m_layout->setTouchEnabled(true);
  addChild(m_layout);
  engine::Widget* back = m_layout->GetUIWidget("img_back");
  if (engine::Widget* title = m_layout->GetUIWidget("img_title")) {
    // Hidden rather than removed, because the label that replaces it takes its position.
    title->setVisible(false);
    m_title = engine::LabelWidget::create();
    m_title->setName("list_title");
    m_title->setFontSize(32);
    m_title->setFontName("res/hkktl_W9.ttf");
    m_title->setText(text("A206"));
    ViewHelper::addTextBorder(m_title);
    m_title->setPosition(title->getPosition());
    if (back) back->addChild(m_title);
  }
  m_reward = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_reward"));
  if (m_reward) m_reward->setText(text("A826"));
  m_list = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("lst_item"));
  if (auto* ok = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_ok"))) {
    ok->setTitleFontName("res/hkktl_W9.ttf");
    ok->setTitleColor(engine::Color3B(255, 255, 255));
    if (ok->getTitleRenderer()) ViewHelper::addTextBorder(ok->getTitleRenderer());
  }
  m_layout->MapRelease("btn_ok", widget_selector(BGItemListLayer::onOk), this);
  m_layout->MapRelease("btn_close", widget_selector(BGItemListLayer::onClose), this);
  return true;
}

bool BGItemListLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

void BGItemListLayer::setType(int type) {
  // An unknown type leaves the current texts as they are.
  if (type != kItemListOpened && type != kItemListPack) return;
  if (m_title) m_title->setText(text(type == kItemListOpened ? "A206" : "A567"));
  if (m_reward) m_reward->setText(text(type == kItemListOpened ? "A824" : "A826"));
}

void BGItemListLayer::setItem(Consumable* pack) {
  // Runs before the null check, so the pack heading appears even when there is nothing to list.
  setType(kItemListPack);
  if (!pack || !m_list) return;
  const st_libao* rows = XmlLibao::getInstance()->getLibaoByType(pack->getType());
  ENGINE_FOUND(rows, "gift pack", pack->getType());
  const int n = static_cast<int>(rows->items.size());
  // Each row takes 125, with 600 as the least height: 3 rows need 375 and get 600, 6 rows get 750.
  const float height = std::max(125.0f * static_cast<float>(n), 600.0f);
  m_list->setInnerContainerSize(engine::Size(430, height));
  CDataManager* data = CDataManager::Instance();
  for (int r = 0; r < n; ++r) {
    const st_libao_item& item = rows->items[static_cast<size_t>(r)];
    engine::ImageView* frame = engine::ImageView::create(ZhaomuResultLayer::heroFrame(data ? data->GetStartById(item.type) : 2));
    frame->setName(TextFormat::format("pack_content_%d", {r}));
    // y grows upwards, so rows count down from the top: at height 600 the first lies at 535 and
    // the second at 410.
    frame->setPosition(engine::Point(105, height - 65 - 125 * static_cast<float>(r)));
    engine::ImageView* icon = engine::ImageView::create(data ? data->GetImageSById(item.type) : std::string());
    if (item.type <= 1999) icon->setScale(0.8f);
    frame->addChild(icon);
    std::string name = data ? data->GetNameByID(item.type) : std::string();
    // Identifiers 1 to 999 get a suffix after the name; 0 and 1000 do not.
    if (item.type >= 1 && item.type <= 999) name += text("A101");
    addLabel(frame, {65, 5}, name);
    addLabel(frame, {65, -50}, TextFormat::format(text("A827"), {item.num}));
    // Icon and labels are children of the frame, so adding the frame brings in the whole row.
    m_list->addChild(frame);
  }
  m_list->jumpToTop();
}

// Call this before addOneItemView, which measures from the height set here. For 5 rows it is 650,
// so row 0 lands at y 520 and row 4 at 0.
void BGItemListLayer::setScrollCon(int rows) {
  m_rows = rows;
  if (!m_list) return;
  m_list->setDirection(engine::ScrollDirection::Vertical);
  m_list->setInnerContainerSize(engine::Size(550, 130 * static_cast<float>(rows)));
}

void BGItemListLayer::addOneItemView(engine::Widget* view, int row) {
  if (!m_list || !view) return;
  const float height = m_list->getInnerContainerSize().height;
  view->setPosition(engine::Point(0, height - 130 - 130 * static_cast<float>(row)));
  m_list->addChild(view);
  // Scrolls up for the first row alone, so rows added later do not move the list.
  if (row == 0) m_list->jumpToTop();
}

void BGItemListLayer::onOk(engine::Ref*) {
  click();
  // Holds the layer through its own removal, since this method was called from one of its buttons.
  engine::RefPtr<BGItemListLayer> keep(this);
  removeFromParent();
  keep.resetLater();
  // The guide moves from step 25 to 26 once the layer is off the screen; these calls use no
  // members.
  GuideLayer::getInstance()->close(25);
  GuideLayer::getInstance()->startGuide(26);
}

// Closes like the ok button but leaves the guide where it is.
void BGItemListLayer::onClose(engine::Ref*) {
  click();
  engine::RefPtr<BGItemListLayer> keep(this);
  removeFromParent();
  keep.resetLater();
}
