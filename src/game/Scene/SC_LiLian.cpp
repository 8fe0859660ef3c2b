/*
 * Ties each icon to a page by one number: an icon's tag less kFirstIconTag is its page index, so
 * tag 9 is page 0 and tag 10 is page 1. A tap only scrolls the page view; the page event moves
 * m_selected and the enlarged scale, so taps and swipes end in the same handler. The panel and its
 * pages are built on the first onEnter and kept, while positions, touch handlers and the shared
 * layer are set again on every entry.
 */
#include "game/Scene/SC_LiLian.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/ShareLayerManager.h"

namespace {

using screen::click;

}  // namespace

SC_LiLian* SC_LiLian::create() { return engine::createAutoreleased<SC_LiLian>(); }

SC_LiLian::SC_LiLian() = default;

// Searches the two icon names for the tag, because the selection is stored as a tag and not as a
// widget. Returns null before the panel exists or when neither icon carries the tag, so callers
// test the result.
engine::Widget* SC_LiLian::getIcon(int tag) const {
  if (!m_panel) return nullptr;
  for (const char* name : {"icon_trial1", "icon_trial2"})
    if (engine::Widget* icon = m_panel->GetUIWidget(name))
      if (icon->getTag() == tag) return icon;
  return nullptr;
}

void SC_LiLian::onEnter() {
  engine::Node* background = getChildByName("trial_background");
  if (!background) {
    if (engine::Sprite* sprite = engine::Sprite::create("BG2.png")) {
      sprite->setName("trial_background");
      sprite->setAnchorPoint(engine::Point(0, 0));
      addChild(sprite, -2);
      background = sprite;
    }
  }
  if (!m_panel) {
    m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("CanZhang.json"));
  }
  m_panel->setPositionY(100);
  if (!m_panel->getParent()) addChild(m_panel.get());
  ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);

  // A plain pointer to a widget inside the panel, which m_panel keeps alive. InitFrame reads it,
  // so it has to be set before that call.
  m_strip = m_panel->GetUIWidget("dp_upIcon");
  if (auto* strip = dynamic_cast<engine::ScrollView*>(m_strip)) strip->setDirection(engine::ScrollDirection::Horizontal);
  // Enlarges the stored selection again on a return to the screen; on the first entry m_selected
  // is still tag 9.
  if (engine::Widget* selected = getIcon(m_selected)) selected->setScale(1.1f);
  m_panel->MapRelease("icon_trial1", widget_selector(SC_LiLian::OnTouchUpIcon), this);
  m_panel->MapRelease("icon_trial2", widget_selector(SC_LiLian::OnTouchUpIcon), this);
  for (int tag = kFirstIconTag; tag < kFirstIconTag + kIconCount; ++tag)
    if (engine::Widget* icon = getIcon(tag)) icon->setTouchEnabled(true);
  InitFrame();
  SceneBase::onEnter();
  if (background) ViewHelper::attachTo(background, ViewHelper::kAttachToTop);
  if (m_strip) ViewHelper::attachTo(m_strip, ViewHelper::kAttachToTop);
  ViewHelper::attachTo(m_panel.get(), ViewHelper::kAttachToCenter);
}

void SC_LiLian::onExit() {
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

void SC_LiLian::InitFrame() {
  if (auto* strip = dynamic_cast<engine::ScrollView*>(m_strip))
    strip->setInnerContainerSize(engine::Size(250, strip->getSize().height));
  for (const char* name : {"canzhang_3", "canzhang_4"}) {
    if (engine::Widget* w = m_panel->GetUIWidget(name)) {
      w->setVisible(false);
      w->setTouchEnabled(false);
    }
  }
  if (m_pages) return;  // the pages are built once per screen
  m_pages = engine::PageView::create();
  m_pages->setName("trial_pages");
  m_pages->setTouchEnabled(true);
  m_pages->setSize(engine::Size(640, 660));
  m_pages->setPosition(0, 6);
  for (int i = 0; i < kIconCount; ++i) {
    engine::Panel* page = engine::Panel::create();
    page->setSize(engine::Size(640, 660));
    engine::ImageView* picture = engine::ImageView::create("XZ01.png");
    picture->setAnchorPoint(engine::Point(0, 0));
    picture->setTouchEnabled(true);
    page->addChild(picture);
    m_pages->addPage(page);
  }
  m_pages->addEventListenerPageView(this, pagevieweventselector(SC_LiLian::pageViewEvent));
  m_panel->addWidget(m_pages);
  if (engine::Widget* first = getIcon(kFirstIconTag)) first->setScale(1.1f);
}

void SC_LiLian::OnTouchUpIcon(engine::Ref* sender) {
  click();
  auto* icon = dynamic_cast<engine::Widget*>(sender);
  // m_selected is left alone here. If it were changed now, pageViewEvent would find it equal to
  // the new page and return before rescaling the icons.
  if (icon && m_pages) m_pages->scrollToPage(icon->getTag() - kFirstIconTag);
}

// With m_selected at 9 and the view now on page 1, 1 + 9 = 10 differs, so icon 9 goes back to 1.0,
// m_selected becomes 10 and icon 10 grows to 1.1. An event that reports the page already selected
// leaves the icons as they are.
void SC_LiLian::pageViewEvent(engine::Ref*, engine::PageViewEventType) {
  click();
  if (!m_pages) return;
  const int page = m_pages->getCurPageIndex();
  if (page + kFirstIconTag == m_selected) return;
  if (engine::Widget* previous = getIcon(m_selected)) previous->setScale(1.0f);
  m_selected = page + kFirstIconTag;
  if (engine::Widget* chosen = getIcon(m_selected)) chosen->setScale(1.1f);
}
