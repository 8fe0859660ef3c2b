// layout-check: off
#include "game/Layer/HeroListItem.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "core/Record/Hero.h"
#include "core/Record/XmlTables.h"
#include "game/SLayer/MessageLayer.h"
#include "core/Record/PlayerRecord.h"
#include "game/Scene/SceneMgr.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"

// Shared by all cards and empty until assigned, so onRelease() tests it before the call.
std::function<void(Hero*, int)> HeroListItem::s_showHeroInfo;

namespace {
// Turns a missing string manager or a null result into an empty string, since building a
// std::string from a null pointer is undefined.
std::string text(const char* key) {
  if (!StringManager::peekInstance()) return "";
  const char* t = StringManager::GetSingletonPtr()->GetString(key);
  return t ? t : "";
}
}  // namespace

HeroListItem* HeroListItem::create() { return engine::createAutoreleased<HeroListItem>(); }

// With 5 heroes the next slot opens at level 16; counts below 3 or above 7 give 2. The figure is
// only for display: whether a slot is open is decided by HeroListMainLayer through GameEnable.
int HeroListItem::slotOpenLevel(int heroCount) {
  switch (heroCount) {
    case 3: return 4;
    case 4: return 11;
    case 5: return 16;
    case 6: return 21;
    case 7: return 26;
    default: return 2;
  }
}

bool HeroListItem::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(108, 242));
  engine::ImageView* frame = engine::ImageView::create("ZJM129_1.png");
  frame->setPosition(54, 121);
  addChild(frame, 9);
  m_button = engine::Button::create();
  m_button->setPosition(54, 123);
  m_button->setPressedActionEnabled(true);
  m_button->setPhaseListener(engine::TouchEventType::Ended, [this](engine::Widget*) { onRelease(); }, this);
  addChild(m_button, -1);
  // Hidden until setType() finds a picture for the card, so an empty filler shows the frame alone.
  m_button->setVisible(false);
  return true;
}

void HeroListItem::setType(HeroListItemType type) {
  m_type = type;
  const char* picture = nullptr;
  const char* name = "";
  switch (type) {
    case kHero: picture = "ZJM130.png"; name = "hero"; break;
    case kSlotLocked: picture = "ZJM130.png"; name = "slot_locked"; break;
    case kSlotOpen: picture = "ZJM130_2.png"; name = "slot_open"; break;
    case kRenown: picture = "ZJM130_1.png"; name = "renown_card"; break;
    default: break;
  }
  // Set before the early return, so a card turned into a filler also drops its old name.
  m_button->setName(name);
  if (!picture) {
    m_button->setVisible(false);
    return;
  }
  m_button->loadTextures(picture, picture);
  m_button->setVisible(true);
  // A hero card's button is see-through: the half-body picture shows, the card still takes taps.
  m_button->setOpacity(type == kHero ? 0 : 255);
}

void HeroListItem::setHero(Hero* hero) {
  m_hero = hero;
  setType(kHero);
  // The old picture goes before the new one is tried, so a null hero or a picture that fails to
  // load leaves no trace of the previous hero.
  if (m_body) m_body->removeFromParent();
  m_body = nullptr;
  if (!hero) return;
  // Has to follow setType(), which names the button plainly "hero" and would overwrite the name
  // with the ID.
  m_button->setName("hero_" + std::to_string(hero->GetID()));
  const st_hero_half_position* row = XmlHeroHalfPosition::getInstance()->getHeroHalfPositionByType(hero->GetID());
  ENGINE_FOUND(row, "hero half position", hero->GetID());
  engine::ImageView* body = engine::ImageView::create();
  if (hero->GetImageName().empty() || !body->loadTexture(hero->GetImageName())) return;
  // The row's offsets are negated to get the corner of the cut: x = -30 and y = -12 take the 106
  // by 241 piece starting at (30, 12).
  body->setTextureRect(engine::Rect(static_cast<float>(-row->x), static_cast<float>(-row->y), 106, 241));
  body->setPosition(53, 121.5f);
  addChild(body, -1);
  m_body = body;
}

void HeroListItem::onEnter() {
  engine::Widget::onEnter();
  // The label is built on entering, so type and open level have to be set before the card is added
  // to its parent. A second entry keeps the existing label, and a later setOpenLevel() does not
  // change its text.
  if (m_type != kSlotLocked || m_slotLabel) return;
  m_slotLabel = engine::LabelWidget::create();
  m_slotLabel->setTextAreaSize(engine::Size(32, 150));
  m_slotLabel->setTextHorizontalAlignment(engine::text_renderer::HAlign::Center);
  m_slotLabel->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
  m_slotLabel->setFontName("res/minijian.ttf");
  m_slotLabel->setFontSize(24);
  m_slotLabel->setText(TextFormat::format("%d%s%s", {m_openLevel, text("A691"), text("A3")}));
  m_slotLabel->setPosition(54, 120);
  addChild(m_slotLabel);
  ViewHelper::addTextBorder(m_slotLabel);
}

void HeroListItem::onRelease() {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  switch (m_type) {
    case kHero:
      // The hero's order counts from 1 and the callback's index from 0: order 3 is passed as 2.
      if (s_showHeroInfo && m_hero) s_showHeroInfo(m_hero, m_hero->GetOrderable() - 1);
      SceneMgr::GetSingletonPtr()->changeSceneTo(SS_ZhenRong, false);
      break;
    case kSlotLocked:
      MessageLayer::show(TextFormat::format(text("A866"), {m_openLevel}), 0);
      break;
    case kSlotOpen: {
      PlayerRecord* record = PlayerRecord::peekInstance();
      SceneMgr::GetSingletonPtr()->PushState(
          SceneMgr::createSlotPicker(record ? record->GetHeroNum() : 0, SceneMgr::kHeroSlot));
      break;
    }
    case kRenown:
      SceneMgr::GetSingletonPtr()->changeSceneTo(SS_Weiwang, false);
      break;
    default:
      break;
  }
}
