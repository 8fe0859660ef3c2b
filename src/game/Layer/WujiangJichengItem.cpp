// layout-check: hero_list_item_jicheng.json
#include "game/Layer/WujiangJichengItem.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/CTouchHeroHead.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SceneMgr.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

using screen::text;

// Clamps the star count to 2 to 6 and shifts it to an index of 0 to 4: 5 stars give 3, while 1
// gives 0 and 9 gives 4.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }

// Accepts the result of a failed lookup: a null widget, or one that is not a button, is left
// alone.
void titleStyle(engine::Widget* w) {
  auto* b = dynamic_cast<engine::Button*>(w);
  if (!b) return;
  b->setTitleFontName(kTitleFont);
  if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
}

}  // namespace

WujiangJichengItem* WujiangJichengItem::create() { return engine::createAutoreleased<WujiangJichengItem>(); }

// Returns null when the layout did not load as well as when the name is unknown, so callers test
// the result either way.
engine::Widget* WujiangJichengItem::find(const char* name) const {
  return m_root ? m_root->getWidgetByName(name) : nullptr;
}

bool WujiangJichengItem::init() {
  if (!engine::Widget::init()) return false;
  setSize(engine::Size(618, 126));
  m_root = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath("hero_list_item_jicheng.json"));
  // The row still counts as created. With m_root null, find returns null and setHero only stores
  // the hero.
  if (!m_root) return true;  // an empty row
  addChild(m_root);
  if (auto* head = dynamic_cast<engine::Button*>(m_root->getWidgetByName("btn_head"))) {
    // The layout's own head button stays hidden and untouchable; the CTouchHeroHead added below
    // shows the head. The button is still given its frame picture in setHero.
    head->setTouchEnabled(false);
    head->setVisible(false);
    head->setPhaseListener(engine::TouchEventType::Ended, [](engine::Widget*) { click(); }, this);
  }
  if (auto* button = dynamic_cast<engine::Button*>(m_root->getWidgetByName("btn_jicheng"))) {
    button->setTouchEnabled(true);
    // The listener calls the virtual onBtnJichengClick, so a derived row changes the action by
    // overriding it and need not bind the button again.
    button->setPhaseListener(
        engine::TouchEventType::Ended, [this](engine::Widget* sender) { onBtnJichengClick(sender); }, this);
    titleStyle(button);
  }
  // The layout's text is cleared because this label only serves as the parent of the mark picture
  // that setHero adds.
  if (auto* front = dynamic_cast<engine::LabelWidget*>(m_root->getWidgetByName("txt_IsFront"))) front->setText("");
  for (const char* name : {"txt_name", "txt_level", "txt_star"})
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_root->getWidgetByName(name))) label->setFontName(kTextFont);
  if (auto* star = dynamic_cast<engine::LabelWidget*>(m_root->getWidgetByName("txt_star"))) ViewHelper::addTextBorder(star);
  m_head = CTouchHeroHead::create();
  if (m_head) {
    m_head->setPosition(engine::Point(kHeadX, kHeadY));
    m_head->setScale(kHeadScale);
    addChild(m_head);
  }
  return true;
}

// The pointer is stored before the null check, so passing null makes later button clicks do
// nothing but leaves the earlier drawing as it was. The hero is not owned and must outlive its use
// by this row.
void WujiangJichengItem::setHero(Hero* hero) {
  m_hero = hero;
  if (!hero || !m_root) return;
  const int star = starIndex(hero->GetStar());
  if (auto* head = dynamic_cast<engine::ImageView*>(find("img_head"))) head->loadTexture(hero->GetHeadImageName());
  if (auto* name = dynamic_cast<engine::LabelWidget*>(find("txt_name"))) {
    name->setText(hero->GetHeroName());
    ViewHelper::addTextBorder(name);
  }
  if (hero->GetPosition() != 0) {
    if (engine::Widget* front = find("txt_IsFront")) {
      // Looking the mark up by name keeps a repeated setHero from stacking a second picture on the
      // label.
      if (!front->getChildByName("img_front")) {
        engine::ImageView* mark = engine::ImageView::create("WJ10.png");
        mark->setName("img_front");
        front->addChild(mark);
      }
    }
  }
  if (auto* level = dynamic_cast<engine::LabelWidget*>(find("txt_level"))) {
    level->setText(TextFormat::format("%s%d", {text("A591"), hero->GetLevel()}));
    ViewHelper::addTextBorder(level);
  }
  // The star index picks both pictures: a 5-star hero has index 3, which gives XJ4.png for the
  // star strip and S_wk10.png for the frame.
  if (auto* strip = dynamic_cast<engine::ImageView*>(find("img_star")))
    strip->loadTexture(TextFormat::format("XJ%d.png", {star + 1}));
  if (auto* frame = dynamic_cast<engine::Button*>(find("btn_head"))) {
    const std::string picture = TextFormat::format("S_wk%d.png", {star + 7});
    frame->loadTextures(picture, picture);
    frame->setTouchEnabled(false);
  }
  if (m_head) m_head->setHero(hero);
}

void WujiangJichengItem::onBtnJichengClick(engine::Ref*) {
  click();
  if (!m_hero) return;
  // A hero at three times the player's level or above is turned away with a message. For a player
  // at level 10, a hero at 29 goes on to the inheritance screen and one at 30 does not.
  if (m_hero->GetLevel() >= 3 * PlayerRecord::GetSingletonPtr()->getLevel()) {
    MessageLayer::show(text("A473"), MessageLayer::kMessageNormal);
    return;
  }
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createInheritance(m_hero));
}

WujiangDianhuaItem* WujiangDianhuaItem::create() { return engine::createAutoreleased<WujiangDianhuaItem>(); }

// Relies on the base init to load the layout and bind the button, then replaces only the caption.
// The title style is applied again after the new text is set.
bool WujiangDianhuaItem::init() {
  if (!WujiangJichengItem::init()) return false;
  if (auto* button = dynamic_cast<engine::Button*>(find("btn_jicheng"))) {
    button->setTitleText(text("A695"));
    titleStyle(button);
  }
  return true;
}

// Unlike the inheritance row, this one compares no levels; having a hero is enough to open the
// screen.
void WujiangDianhuaItem::onBtnJichengClick(engine::Ref*) {
  click();
  if (!m_hero) return;
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createDianhua(m_hero));
}
