/*
 * Draws a player's renown tracks as six fixed layout slots plus a scrolling grid of cells built in
 * code, and opens the detail pop-up of a tapped one. The layout is loaded and wired in init,
 * setData copies the reply and fills slots and grid, and show puts the layer on the running scene.
 * Slot taps go through openTrack, which reads the copied reply, while a grid cell holds its own
 * record and opens the pop-up itself.
 */
#include "game/Layer/WeiwangListLayer.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/WeiwangInfoLayer.h"

// layout-check: weiwang_list.json

namespace {

using screen::click;

// Ordered by slot, since init binds entry slot - 1 to that slot's picture.
const engine::SEL_WidgetEvent kSlotHandlers[renown::kMainTracks] = {
    widget_selector(WeiwangListLayer::onBtnWeiwang1Click), widget_selector(WeiwangListLayer::onBtnWeiwang2Click),
    widget_selector(WeiwangListLayer::onBtnWeiwang3Click), widget_selector(WeiwangListLayer::onBtnWeiwang4Click),
    widget_selector(WeiwangListLayer::onBtnWeiwang5Click), widget_selector(WeiwangListLayer::onBtnWeiwang6Click)};

}  // namespace

// ---- one grid cell ----

WeiwangListItem* WeiwangListItem::create() { return engine::createAutoreleased<WeiwangListItem>(); }

// Builds a blank cell: the picture has no texture and the frame stays hidden until setData accepts
// a record. The release handler is bound here, but setData is what turns touch on.
bool WeiwangListItem::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(WeiwangListLayer::kCell, WeiwangListLayer::kCell));
  m_picture = engine::ImageView::create();
  m_picture->setPosition(engine::Point(70, 70));
  m_picture->addReleaseEvent(this, widget_selector(WeiwangListItem::onWeiwangClick));
  addChild(m_picture);
  m_frame = engine::ImageView::create("S_wk12.png");
  m_frame->setPosition(engine::Point(70, 70));
  m_frame->setVisible(false);
  addChild(m_frame);
  m_level = engine::LabelWidget::create();
  m_level->setFontSize(24);
  m_level->setPosition(engine::Point(40, 35));
  addChild(m_level);
  return true;
}

// A null record or type 0 returns early, so the cell stays blank yet still fills its place in the
// grid. The picture number is the type less 23000: 23007 gives s_cj07.png.
void WeiwangListItem::setData(const game::Renown* record) {
  if (!record || record->renown_type() == 0) return;
  m_record = *record;
  m_picture->loadTexture(TextFormat::format("s_cj%02d.png", {record->renown_type() - 23000}));
  m_picture->setScale(0.9f);
  m_picture->setTouchEnabled(true);
  m_frame->loadTexture("S_wk12.png");
  m_frame->setVisible(true);
  m_level->setFontName("res/minijian.ttf");
  m_level->setText(TextFormat::format("%d", {record->level()}));
  ViewHelper::addTextBorder(m_level);
}

void WeiwangListItem::onWeiwangClick(engine::Ref*) {
  // The stored record has type 0 until setData accepts one, so a blank cell opens nothing.
  if (m_record.renown_type() == 0) return;
  click();
  WeiwangInfoLayer* info = WeiwangInfoLayer::create();
  info->setTouchPriority(kInfoPriority);
  info->setData(&m_record, true);
  info->show();
}

// ---- the list ----

WeiwangListLayer* WeiwangListLayer::create() { return engine::createAutoreleased<WeiwangListLayer>(); }

bool WeiwangListLayer::init() {
  if (!engine::UILayer::init()) return false;
  m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("weiwang_list.json"));
  addChild(m_layout, -1);
  if (auto* title = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("txt_title"))) {
    title->setFontName("res/hkktl_W9.ttf");
    ViewHelper::addTextBorder(title);
  }
  for (int slot = 1; slot <= renown::kMainTracks; ++slot) {
    if (auto* picture = dynamic_cast<engine::ImageView*>(
            m_layout->GetUIWidget(TextFormat::format("img_weiwang_%d", {slot})))) {
      picture->loadTexture(renown::mainTrack(slot).picture);
      picture->addReleaseEvent(this, kSlotHandlers[slot - 1]);
    }
    if (auto* level = dynamic_cast<engine::LabelWidget*>(
            m_layout->GetUIWidget(TextFormat::format("txt_level_%d", {slot})))) {
      level->setFontName("Microsoft YaHei");
      level->setText("0");
    }
  }
  m_layout->MapRelease("btn_close", widget_selector(WeiwangListLayer::onClose), this);
  ViewHelper::attachTo(m_layout, ViewHelper::kAttachToCenter);
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  return true;
}

bool WeiwangListLayer::onTouchBegan(engine::Touch* touch) {
  engine::UILayer::onTouchBegan(touch);
  return true;
}

// Needs the layout from init. Each call appends eighteen cells to the grid, so it suits one call
// per layer; a null reply changes nothing.
void WeiwangListLayer::setData(game::m_renowns_index* shown) {
  if (!shown) return;
  // Copied because openTrack reads it on later taps, when the caller's reply may be gone.
  m_reply = std::make_unique<game::m_renowns_index>(*shown);
  const game::m_renowns_index* reply = m_reply.get();
  for (int slot = 1; slot <= renown::kMainTracks; ++slot) {
    auto* level = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget(TextFormat::format("txt_level_%d", {slot})));
    if (const game::Renown* r = renown::findByType(reply, renown::mainTrack(slot).type)) {
      if (level) level->setText(TextFormat::format("%d", {r->level()}));
      if (auto* picture = dynamic_cast<engine::ImageView*>(
              m_layout->GetUIWidget(TextFormat::format("img_weiwang_%d", {slot})))) {
        if (slot == 1)
          picture->setTouchEnabled(true);
        else
          picture->loadTexture(renown::mainTrack(slot).picture);
      }
    }
    if (level) ViewHelper::addTextBorder(level);
  }
  auto* grid = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("lst_weiwang"));
  ENGINE_FOUND(grid, "widget", "lst_weiwang");
  // Four columns of 140 make the width of 560 and five rows make the height of 700; the first row
  // sits at y = 560 and the fifth at 0.
  grid->setInnerContainerSize(engine::Size(560, 700));
  float x = 0, y = 560;
  for (int t = 23007; t <= renown::kLastTrack; ++t) {
    WeiwangListItem* item = WeiwangListItem::create();
    item->getPicture()->setName(TextFormat::format("weiwang_%d", {t}));
    item->setData(renown::findByType(reply, t));
    item->setPosition(engine::Point(x, y));
    grid->addChild(item);
    // These tracks end the full rows: 23007 to 23010 take x = 0, 140, 280 and 420, then 23011
    // starts the next row at y = 420.
    if (t == 23010 || t == 23014 || t == 23018 || t == 23022) {
      x = 0;
      y -= kCell;
    } else {
      x += kCell;
    }
  }
}

void WeiwangListLayer::show() {
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(this, kZOrder);
}

// The pop-up's touch priority is one below the list's own: -130 while the list keeps -129.
void WeiwangListLayer::openTrack(int slot) {
  renown::openMainTrack(m_reply.get(), slot, getTouchPriority() - 1);
}

void WeiwangListLayer::onBtnWeiwang1Click(engine::Ref*) { openTrack(1); }
void WeiwangListLayer::onBtnWeiwang2Click(engine::Ref*) { openTrack(2); }
void WeiwangListLayer::onBtnWeiwang3Click(engine::Ref*) { openTrack(3); }
void WeiwangListLayer::onBtnWeiwang4Click(engine::Ref*) { openTrack(4); }
void WeiwangListLayer::onBtnWeiwang5Click(engine::Ref*) { openTrack(5); }
void WeiwangListLayer::onBtnWeiwang6Click(engine::Ref*) { openTrack(6); }

void WeiwangListLayer::onClose(engine::Ref*) {
  click();
  // This reference keeps the layer alive through removeFromParent, since its own close button is
  // still running the handler.
  engine::RefPtr<WeiwangListLayer> keep(this);
  removeFromParent();
  keep.resetLater();
}
