// layout-check: hero_list_item_yuanshen.json
#include "game/Layer/HeroListYuanshenItem.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Record/Ghost.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/Scene/SceneMgr.h"

// One pointer shared by the rows: whichever row's recruit or awaken button was pressed last wins.
// It is borrowed from the row's stack, so clearSelectedGhost() has to be called when that stack
// goes away, or the pointer dangles.
Ghost* HeroListYuanshenItem::m_selected_ghost = nullptr;

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

using screen::text;

// Clamps the star to 2-6 and maps it to 0-4, so star 5 gives 3, star 0 gives 0 and star 9 gives 4.
// setGhost() adds its own offset to get picture numbers.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }

// Visibility and touch are switched together so that a hidden button cannot take a press. A widget
// absent from the layout arrives as null and is skipped.
void show(engine::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setTouchEnabled(on);
}

}  // namespace

// A result of 0 means the star has no price, not that recruiting is free; setGhost() checks for it
// separately.
int HeroListYuanshenItem::recruitCost(int star) {
  switch (star) {
    case 2: return 1;
    case 3: return 6;
    case 4: return 15;
    case 5: return 30;
    case 6: return 50;
    default: return 0;
  }
}

// Rows are stars 2-6 and columns are stages 0-9. Star 4 at stage 2 reads table[2][2], which is 60.
int HeroListYuanshenItem::awakenCost(int star, int stage) {
  static const int table[5][10] = {
      {6, 15, 30, 45, 60, 75, 90, 105, 120, 135},    {15, 35, 45, 60, 75, 90, 105, 120, 135, 150},
      {30, 45, 60, 75, 90, 105, 120, 135, 150, 165}, {45, 60, 75, 90, 105, 120, 135, 150, 165, 180},
      {75, 90, 105, 120, 135, 150, 165, 180, 195, 210},
  };
  // Keeps both indexes inside the table; star - 2 would otherwise go negative for stars 0 and 1.
  if (star < 2 || star > 6 || stage < 0 || stage > 9) return 0;
  return table[star - 2][stage];
}

HeroListYuanshenItem* HeroListYuanshenItem::create() { return engine::createAutoreleased<HeroListYuanshenItem>(); }

// Returns null when the layout did not load as well as when the name is unknown, so callers check
// one result for both cases.
engine::Widget* HeroListYuanshenItem::find(const char* name) const {
  return m_root ? m_root->getWidgetByName(name) : nullptr;
}

bool HeroListYuanshenItem::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(618, 126));
  m_root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("hero_list_item_yuanshen.json"));
  if (!m_root) return true;  // an empty row
  addChild(m_root);
  if (auto* head = dynamic_cast<engine::Button*>(m_root->getWidgetByName("btn_head"))) {
    head->setScale(0.9f);
    head->setPhaseListener(engine::TouchEventType::Ended, [](engine::Widget*) { click(); }, this);
  }
  const std::pair<const char*, void (HeroListYuanshenItem::*)(engine::Ref*)> buttons[] = {
      {"btn_juexing", &HeroListYuanshenItem::onAwaken}, {"btn_zhaomu", &HeroListYuanshenItem::onRecruit}};
  for (const auto& [name, handler] : buttons) {
    auto* b = dynamic_cast<engine::Button*>(m_root->getWidgetByName(name));
    if (!b) continue;
    // The handler is copied into the lambda because the press comes long after this loop has
    // ended.
    b->setPhaseListener(engine::TouchEventType::Ended, [this, h = handler](engine::Widget* sender) { (this->*h)(sender); },
                        this);
    b->setTitleFontName(kTitleFont);
    if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
  }
  for (const char* name : {"txt_name", "txt_num", "txt_tip", "txt_star"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_root->getWidgetByName(name))) label->setFontName(kTextFont);
  if (auto* star = dynamic_cast<engine::LabelWidget*>(m_root->getWidgetByName("txt_star"))) ViewHelper::addTextBorder(star);
  return true;
}

// The stack is stored before the layout check, so getGhost() and refresh() work on a blank row
// too. Each later lookup tolerates a missing widget.
void HeroListYuanshenItem::setGhost(Ghost* ghost) {
  m_ghost = ghost;
  if (!ghost || !m_root) return;
  Hero kind;  // what the souls' hero looks like
  kind.SetID(ghost->getType());
  const int star = kind.GetStar();
  if (auto* frame = dynamic_cast<engine::Button*>(find("btn_head"))) {
    // Star 4 has index 2, so the frame is S_wk9.png, and the star strip further down is XJ3.png.
    const std::string picture = TextFormat::format("S_wk%d.png", {starIndex(star) + 7});
    frame->loadTextures(picture, picture);
    frame->setTouchEnabled(false);
  }
  if (auto* head = dynamic_cast<engine::ImageView*>(find("img_head"))) head->loadTexture(kind.GetHeadImageName());
  if (auto* name = dynamic_cast<engine::LabelWidget*>(find("txt_name"))) {
    name->setText(TextFormat::format("%s%s", {kind.GetHeroName(), text("A101")}));
    ViewHelper::addTextBorder(name);
  }
  if (auto* num = dynamic_cast<engine::LabelWidget*>(find("txt_num"))) {
    num->setText(TextFormat::format("%s:%d", {text("A117"), ghost->getCount()}));
    ViewHelper::addTextBorder(num);
  }
  if (auto* strip = dynamic_cast<engine::ImageView*>(find("img_star")))
    strip->loadTexture(TextFormat::format("XJ%d.png", {starIndex(star) + 1}));

  auto* tip = dynamic_cast<engine::LabelWidget*>(find("txt_tip"));
  engine::Widget* awaken = find("btn_juexing");
  engine::Widget* recruit = find("btn_zhaomu");
  const int count = ghost->getCount();
  // Owning a hero of this type selects the awaken button, otherwise the recruit button. Each
  // branch hides the other button first, since a refresh may come after the hero was recruited.
  if (Hero* owned = PlayerRecord::GetSingletonPtr()->getHeroByType(ghost->getType())) {
    show(recruit, false);
    const int stage = owned->GetStage();
    if (stage < 0 || stage > 9) {
      if (tip) tip->setVisible(false);  // the awaken button keeps the layout's state
    } else {
      const int need = awakenCost(star, stage);
      // A 3-star hero at stage 1 needs 35 souls; with 20 in the stack the button is hidden and the
      // tip says 15 are missing.
      const bool enough = count >= need;
      if (tip) {
        tip->setVisible(!enough);
        if (!enough) tip->setText(TextFormat::format(text("A618"), {need - count}));
      }
      show(awaken, enough);
    }
  } else {
    show(awaken, false);
    const int need = recruitCost(star);
    // The need > 0 test matters for stars without a price: without it, any count would pass as
    // enough.
    const bool enough = need > 0 && count >= need;
    if (tip) {
      tip->setVisible(!enough);
      // Clamped at zero because an unpriced star has need 0, and 12 souls would otherwise be
      // reported as -12 missing.
      tip->setText(enough ? text("A616") : TextFormat::format(text("A619"), {std::max(0, need - count)}));
    }
    show(recruit, enough);
  }
  if (tip) ViewHelper::addTextBorder(tip);
}

// The selection is recorded before the request goes out, so getSelectedGhost() already names this
// stack by the time anything reacts to it.
void HeroListYuanshenItem::onRecruit(engine::Ref*) {
  click();
  if (!m_ghost) return;
  m_selected_ghost = m_ghost;
  Client::getInstance()->request_hero_recruit(m_ghost->getUniqueId(), m_ghost->getType());
}

void HeroListYuanshenItem::onAwaken(engine::Ref*) {
  click();
  if (!m_ghost) return;
  m_selected_ghost = m_ghost;
  // The hero is looked up again at the press instead of being remembered by setGhost(), since the
  // record may have changed after the row was drawn. Without an owned hero no screen is pushed.
  Hero* owned = PlayerRecord::GetSingletonPtr()->getHeroByType(m_ghost->getType());
  if (!owned) return;
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createJuexing(owned, m_ghost));
}
