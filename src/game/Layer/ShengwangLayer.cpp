/*
 * Shows the renown tab: a board of main tracks, their total and rows for the heroes. init prepares
 * the layout and connects the taps, onRecvRenown fills the board from a server reply and keeps
 * that reply, and setheros adds the hero rows separately. The tap handlers work from the kept
 * reply, opening either the full list or a single track in front of this tab.
 */
#include "game/Layer/ShengwangLayer.h"

#include "core/Common/ResManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/Hero.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/WeiwangListLayer.h"
#include "protobuf/game.pb.h"

// layout-check: chengjiu.json

namespace {
// Indexed from 0 while slots count from 1: entry 0 opens track 1. The order has to match the
// board's pictures.
const engine::SEL_WidgetEvent kSlotHandlers[renown::kMainTracks] = {
    widget_selector(ShengwangLayer::onBtnWeiwang1Click), widget_selector(ShengwangLayer::onBtnWeiwang2Click),
    widget_selector(ShengwangLayer::onBtnWeiwang3Click), widget_selector(ShengwangLayer::onBtnWeiwang4Click),
    widget_selector(ShengwangLayer::onBtnWeiwang5Click), widget_selector(ShengwangLayer::onBtnWeiwang6Click)};
}  // namespace

ShengwangLayer* ShengwangLayer::create() { return engine::createAutoreleased<ShengwangLayer>(); }

ShengwangLayer::~ShengwangLayer() = default;

bool ShengwangLayer::init() {
  if (!engine::UILayer::init()) return false;
  auto* layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("chengjiu.json"));
  addChild(layout);
  m_root = layout->get_base_layout();
  // Without a base layout the layer still counts as created but stays bare; setheros and
  // onRecvRenown test their widgets for this case.
  if (!m_root) return true;
  m_root->setName("renown_tab");
  if (auto* back = dynamic_cast<engine::ImageView*>(layout->GetUIWidget("img_back"))) back->loadTexture("Gy90.png");
  m_board.build(layout, this, kSlotHandlers, engine::Point(-35, -45));
  for (int slot = 1; slot <= renown::kMainTracks; ++slot) {
    engine::ImageView* picture = m_board.pictures[slot - 1];
    if (!picture) continue;
    picture->setScale(0.7f);
    // The first three slots move right by 10 and the last three left by 15, all 50 up. A picture
    // of slot 4 at x 100 ends at 85.
    const float dx = slot <= 3 ? 10.0f : -15.0f;
    picture->setPosition(engine::Point(picture->getPosition().x + dx, picture->getPosition().y + 50));
  }
  if (auto* all = dynamic_cast<engine::Button*>(layout->GetUIWidget("btn_all"))) {
    all->setPosition(engine::Point(all->getPosition().x - 15, all->getPosition().y - 30));
    all->setTitleFontName("res/hkktl_W9.ttf");
    if (all->getTitleRenderer()) ViewHelper::addTextBorder(all->getTitleRenderer());
    all->addReleaseEvent(this, widget_selector(ShengwangLayer::onBtnAllClick));
  }
  if (engine::Widget* banner = layout->GetUIWidget("img_1")) {
    banner->addChild(engine::ImageView::create("CJ07.png"));
    banner->setPositionY(banner->getPositionY() + 40);
    banner->setVisible(false);
  }
  m_total = dynamic_cast<engine::AtlasLabel*>(layout->GetUIWidget("txt_zhan"));
  return true;
}

// The reply is stored even when null, in which case the board keeps its earlier content and
// btn_all opens nothing. Otherwise show fills the board and returns the sum for the total label.
void ShengwangLayer::onRecvRenown(game::m_renowns_index* reply) {
  m_reply = reply;
  if (!reply) return;
  const int sum = m_board.show(*reply);
  if (m_total) m_total->setStringValue(TextFormat::format("%d", {sum}));
}

void ShengwangLayer::setheros(std::vector<Hero*>& heroes) {
  // Stored before the layout check, so the heroes are known even when no rows can be drawn.
  m_heroes = heroes;
  if (!m_root) return;
  // Rows of an earlier call go first, so moving the tab in again does not stack them.
  for (engine::Node* row : m_rows) row->removeFromParent();
  // The removed rows may be gone after this point, so their pointers must not stay in the list.
  m_rows.clear();
  // A vector of Hero pointers does not convert to one of const Hero pointers, so the elements are
  // copied into a new one.
  std::vector<const Hero*> shown(m_heroes.begin(), m_heroes.end());
  m_rows = renown::addHeroRows(m_root, shown, 580, 45, 10);
}

const game::Renown* ShengwangLayer::getRenownByType(int type) const { return renown::findByType(m_reply, type); }

void ShengwangLayer::onBtnAllClick(engine::Ref*) {
  if (!m_reply) return;
  WeiwangListLayer* list = WeiwangListLayer::create();
  // One below this tab's own priority, so the list gets touches first: a tab at -130 puts it at
  // -131. The data is set before the list is shown.
  list->setTouchPriority(getTouchPriority() - 1);
  list->setData(m_reply);
  list->show();
}

// Takes the slot counted from 1 and, like the full list, opens the track one priority step ahead
// of this tab.
void ShengwangLayer::openTrack(int slot) { renown::openMainTrack(m_reply, slot, getTouchPriority() - 1); }

void ShengwangLayer::onBtnWeiwang1Click(engine::Ref*) { openTrack(1); }
void ShengwangLayer::onBtnWeiwang2Click(engine::Ref*) { openTrack(2); }
void ShengwangLayer::onBtnWeiwang3Click(engine::Ref*) { openTrack(3); }
void ShengwangLayer::onBtnWeiwang4Click(engine::Ref*) { openTrack(4); }
void ShengwangLayer::onBtnWeiwang5Click(engine::Ref*) { openTrack(5); }
void ShengwangLayer::onBtnWeiwang6Click(engine::Ref*) { openTrack(6); }
