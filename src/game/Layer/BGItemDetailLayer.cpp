/*
 * Shows one stack over the screen and reports its use through a handler. init builds the layout
 * and wires the buttons, setItem fills the texts and pictures and remembers the item's type, and
 * the use button passes that type on before the layer closes. setItem relies on the layout made by
 * init.
 */
#include "game/Layer/BGItemDetailLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/Consumable.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"

namespace {

using screen::click;

void styleTitle(engine::Widget* w, bool white) {
  auto* b = dynamic_cast<engine::Button*>(w);
  if (!b) return;
  b->setTitleFontName("res/hkktl_W9.ttf");
  if (white) b->setTitleColor(engine::Color3B(255, 255, 255));
  // The border goes on the title's own renderer, and after the font and colour are set.
  if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
}

}  // namespace

BGItemDetailLayer* BGItemDetailLayer::create() { return engine::createAutoreleased<BGItemDetailLayer>(); }

bool BGItemDetailLayer::init() {
  if (!engine::UILayer::init()) return false;
  setTouchEnabled(true);
  setTouchPriority(-179);
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("baoguo_item_detail.json"));
  // One step apart from this layer's -179, so that the layout with its buttons is asked before the
  // layer, which claims the rest.
  m_layout->setTouchPriority(-180);
  addChild(m_layout);
  for (const char* name : {"txt_name", "txt_detail"})
    if (auto* l = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(name))) l->setFontName("res/minijian.ttf");
  styleTitle(m_layout->GetUIWidget("btn_open"), false);
  styleTitle(m_layout->GetUIWidget("btn_close_2"), true);
  if (auto* l = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_1"))) {
    l->setColor(engine::Color3B(255, 255, 255));
    l->setFontName("res/minijian.ttf");
    l->setFontSize(28);
    ViewHelper::addTextBorder(l);
  }
  m_layout->MapRelease("btn_open", widget_selector(BGItemDetailLayer::onBtnOpenClick), this);
  m_layout->MapRelease("btn_close", widget_selector(BGItemDetailLayer::onClose), this);
  m_layout->MapRelease("btn_close_2", widget_selector(BGItemDetailLayer::onClose), this);
  return true;
}

bool BGItemDetailLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  // The base class's answer is dropped: claiming each touch keeps it from the screen below.
  return true;
}

void BGItemDetailLayer::setItem(Consumable* stack) {
  if (!stack) return;
  m_item = stack->getType();
  if (auto* name = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_name"))) {
    name->setText(stack->getName());
    // The border is made of copies of the label's texture, so it has to be renewed after each
    // change of text.
    ViewHelper::addTextBorder(name);
  }
  if (auto* image = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_item")))
    image->loadTexture(stack->GetBImageName());
  if (auto* detail = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_detail"))) {
    // Descriptions sit two keys apart: type 6000 reads Q2 and 6001 reads Q4.
    detail->setText(StringManager::GetSingletonPtr()->GetString(TextFormat::format("Q%d", {2 * (m_item - 5999)})));
    ViewHelper::addTextBorder(detail);
  }
  // Integer division puts five stars on each frame: 1 to 5 give B_wk1.png, 6 gives B_wk2.png.
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_layout->GetUIWidget("img_frame")))
    frame->loadTexture(TextFormat::format("B_wk%d.png", {(stack->GetStar() - 1) / 5 + 1}));
}

void BGItemDetailLayer::onBtnOpenClick(engine::Ref*) {
  click();
  const int item = m_item;
  // Cleared before the handler runs, so a repeated release would pass -1 and not the same item
  // again.
  m_item = -1;
  if (m_onUse) m_onUse(item);
  // Null as sender keeps onClose from playing the click sound a second time.
  onClose(nullptr);
}

void BGItemDetailLayer::onClose(engine::Ref* sender) {
  if (sender) click();
  // Removal may drop the last reference while a button's callback is still running in this object;
  // the extra reference keeps it alive until resetLater lets go.
  engine::RefPtr<BGItemDetailLayer> keep(this);
  removeFromParent();
  keep.resetLater();
}
