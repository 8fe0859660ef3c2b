/*
 * Builds a fixed list of title and text pairs in the constructor, so the page is complete before
 * anyone sees it. It stays outside the scene until show() places it and adds it to the running
 * one; onClose() takes it out again.
 */
#include "game/Layer/HelpLayer.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/ViewHelper.h"

HelpLayer* HelpLayer::create() { return new HelpLayer(); }

HelpLayer::HelpLayer() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("help_UI.json")) { build(); }

void HelpLayer::build() {
  // The heading is optional: a layout without this label still gives a working page.
  if (auto* title = dynamic_cast<engine::LabelWidget*>(GetUIWidget("text_title"))) title->setFontName("res/hkktl_W9.ttf");
  MapRelease("Bt_close", widget_selector(HelpLayer::onClose));
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  auto* list = dynamic_cast<engine::ScrollView*>(GetUIWidget("view_lst"));
  ENGINE_FOUND(list, "widget", "view_lst");
  StringManager* strings = StringManager::GetSingletonPtr();
  for (int k = 0; k < kEntries; ++k) {
    engine::ImageView* panel = engine::ImageView::create("Gy8.png");
    panel->setName(TextFormat::format("entry_%d", {k}));
    panel->setAnchorPoint(engine::Point(0, 0));
    // Rows are placed by their lower left corner and run downwards: entry 0 at 4300, entry 1 at
    // 4128, entry 25 at 0. The top row therefore ends at 4300 + 172 = 4472, the inner height set
    // after the loop. A new entry count or row height has to change 4300 and 4472 together.
    panel->setPosition(engine::Point(0, 4300 - 172.0f * static_cast<float>(k)));

    engine::LabelWidget* title = engine::LabelWidget::create();
    title->setName("entry_title");
    title->setFontName("res/minijian.ttf");
    title->setFontSize(24);
    title->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
    title->setTextVerticalAlignment(engine::text_renderer::VAlign::Top);
    title->setColor(engine::Color3B(255, 165, 0));
    title->setTextAreaSize(engine::Size(580, 30));
    // Titles use the odd keys and texts the even ones, so k = 3 reads AB_7 here and AB_8 below.
    title->setText(strings->GetString(TextFormat::format("AB_%d", {2 * k + 1})));
    title->setPosition(engine::Point(310, 145));
    panel->addChild(title);

    engine::LabelWidget* body = engine::LabelWidget::create();
    body->setName("entry_text");
    body->setFontSize(20);
    body->setColor(engine::Color3B(117, 0, 0));
    body->setTextAreaSize(engine::Size(580, 120));
    body->setText(strings->GetString(TextFormat::format("AB_%d", {2 * k + 2})));
    body->setPosition(engine::Point(310, 70));
    panel->addChild(body);
    list->addChild(panel);
  }
  list->setInnerContainerSize(engine::Size(610, 4472));
}

void HelpLayer::show() {
  ViewHelper::attachTo(this, ViewHelper::kAttachToCenter);
  if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) running->addChild(this, kZOrder);
}

void HelpLayer::onClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  // Stays last, because removal may release the page and no member may be used after that.
  removeFromParentAndCleanup(true);
}
