/*
 * Shows the collection book and opens a detail card for the tapped entry. The constructor makes
 * the data and the cells that draw from it, and the first entry builds the widgets. From then on
 * m_select is the shared state: a tab tap changes it and lays the cells out again, and a cell tap
 * combines it with the cell's tag to find the entry. The card is given plain pointers to objects
 * the screen owns, so the screen has to keep them alive while the card uses them.
 */
#include "game/Scene/sc_handbook.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/handbook_record.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Layer/handbook_cell.h"
#include "game/SLayer/ShareLayerManager.h"

namespace {

// The position in this list is the tab number. It becomes the button's tag, the value of m_select
// and the number compared with the HB_SELECT constants, so the order matters.
const char* const kTabNames[] = {"hero_btn", "equ_btn", "skill_btn"};  // layout-name
const char* const kTabOn = "Gy125.png";
const char* const kTabOff = "Gy124.png";
const char* const kTitleFont = "res/hkktl_W9.ttf";
constexpr float kTitleSize = 28;
const engine::Color3B kTitleColour(255, 255, 255);

void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
}

// Gives -1 for a null sender or one that is not a node; on_touch_tag drops that in its range
// check.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

// A new piece of equipment of that identifier by its kind (2 weapon, 3 armour, 4 horse, 5 ornament).
Equipment* makePiece(int kind, int id) {
  switch (kind) {
    case 2: return new Weapon(id);
    case 3: return new Defence(id);
    case 4: return new Horse(id);
    case 5: return new Ornament(id);
    // Null makes on_touch_item return without touching the card. Kinds 0 and 1, heroes and skills,
    // are dealt with there before this function is called.
    default: return nullptr;
  }
}

}  // namespace

sc_handbook* sc_handbook::create() { return engine::createAutoreleased<sc_handbook>(); }

sc_handbook::sc_handbook() {
  handbook_record::instance()->check_self();
  m_data = std::make_unique<handbook_data>();
  // The cells are built on *m_data, so the data comes first. It is also declared first in the
  // class, which means it is destroyed after them.
  m_cells = std::make_unique<handbook_cells>(*m_data);
}

sc_handbook::~sc_handbook() {
  if (ShareLayerManager* shared = ShareLayerManager::peekInstance()) shared->RemoveChild(this, -1);
  // The card goes before what it shows.
  if (m_card) m_card->removeFromParent();
  // Members are destroyed in reverse order of declaration, so the hero, skill and equipment would
  // otherwise go before the card that points to them. Leaving the parent and clearing the pointer
  // gives up both of the screen's references in time.
  m_card = nullptr;
}

// Runs once, on the first entry. A layout that fails to load is logged and the build carries on,
// with the panel and tab buttons checked for null.
void sc_handbook::Build() {
  m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("handbook.json"));
  if (!m_layer->get_base_layout())
    engine::log("sc_handbook: the catalogue's layout did not load (%s)", m_layer->GetLayoutError().c_str());
  addChild(m_layer.get());
  const float extra = ViewHelper::getExtraHeight();
  m_drag = dynamic_cast<engine::ScrollView*>(m_layer->GetUIWidget("hb_drag"));
  if (m_drag) {
    m_drag->setDirection(engine::ScrollDirection::Vertical);
    const engine::Size size = m_drag->getSize();
    // The panel takes all the extra height: 600 units with 100 extra become 700. This is done
    // before the cells are laid out in it.
    m_drag->setSize(engine::Size(size.width, size.height + extra));
  }

  m_cells->prepare(m_select);
  m_cells->set_sc({m_drag, this, widget_selector(sc_handbook::on_touch_item)}, m_select);

  m_card = new ItemDetailLayer();
  m_card->UseBtnEvent();
  addChild(m_card.get(), kCardZOrder);

  for (int tab = 0; tab < 3; ++tab) {
    auto* button = dynamic_cast<engine::Button*>(m_layer->GetUIWidget(kTabNames[tab]));
    m_tabs[tab] = button;
    if (!button) continue;
    // Only the starting tab gets its picture here; the others keep the one from the layout until
    // the first switch.
    if (tab == m_select) button->loadTextureNormal(kTabOn);
    button->setTag(tab);
    button->setTitleFontName(kTitleFont);
    button->setTitleFontSize(kTitleSize);
    button->setTitleColor(kTitleColour);
    ViewHelper::addTextBorder(button->getTitleRenderer());
    button->addReleaseEvent(this, widget_selector(sc_handbook::on_touch_tag));
  }
  ViewHelper::attachTo(m_layer->GetUIWidget("horizontal_label_img"), ViewHelper::kAttachToTop);
}

void sc_handbook::onEnter() {
  // A screen uncovered again keeps what it built on its first entry.
  const bool first = !m_layer;
  // Build sets m_layer, so the test has to be made beforehand and kept in a variable for the
  // card's placement below.
  if (first) Build();
  ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  if (first && m_card) ViewHelper::attachTo(m_card.get(), ViewHelper::kAttachToCenter);
  GuideLayer::getInstance()->startGuide(78);
}

void sc_handbook::onEnterTransitionDidFinish() {
  SceneBase::onEnterTransitionDidFinish();
  // The card is built visible and hidden once the transition ends; on_touch_item shows it again.
  if (m_card) m_card->SetVisible(false);
}

void sc_handbook::on_touch_tag(engine::Ref* sender) {
  click();
  const int tab = tagOf(sender);
  // Tapping the current tab plays the click but does not lay the cells out again.
  if (tab < 0 || tab > 2 || tab == m_select) return;
  m_select = tab;
  for (int i = 0; i < 3; ++i)
    if (m_tabs[i]) m_tabs[i]->loadTextureNormal(i == tab ? kTabOn : kTabOff);
  m_cells->set_sc({m_drag, this, widget_selector(sc_handbook::on_touch_item)}, tab);
  // The guide moves along with the tabs: equipment ends step 79 and starts 80, skills end 80 and
  // start 81. Going back to heroes changes no step.
  if (tab == HB_SELECT_EQUIP) {
    GuideLayer::getInstance()->close(79);
    GuideLayer::getInstance()->startGuide(80);
  } else if (tab == HB_SELECT_SKILL) {
    GuideLayer::getInstance()->close(80);
    GuideLayer::getInstance()->startGuide(81);
  }
}

void sc_handbook::on_touch_item(engine::Ref* sender) {
  click();
  // Tags count from the start of the current tab, so the same tag means a different entry under
  // another tab.
  const handbook_item* item = m_data->find_item_by_index(tagOf(sender), m_select);
  if (!item || !m_card) return;
  const int id = item->get_id();
  const int kind = handbook_item::get_hb_type_by_id(id);
  if (kind == 0) {
    m_hero.reset();
    m_hero = std::make_unique<Hero>();
    m_hero->SetID(id);
    const CDataManager* data = CDataManager::Instance();
    // A hero without a table row is still shown, with only its identifier set.
    if (const cHeroItem* row = data ? data->GetHero(id) : nullptr) {
      m_hero->SetSkill(0, row->skillId);
      m_hero->SetCountry(row->country);
    }
    m_card->SetHero(m_hero.get(), -1);
  } else if (kind == 1) {
    m_skill.reset();
    m_skill = std::make_unique<Skill>(id);
    m_card->SetCurrentEquipment(m_skill.get(), -1, -1);
  } else if (Equipment* piece = makePiece(kind, id)) {
    // Kinds 2 to 5 share one owner: kind 3 makes a Defence, which replaces whatever piece was
    // shown before and leaves the last hero and skill alone.
    m_equipment.reset();
    m_equipment.reset(piece);
    m_card->SetCurrentEquipment(m_equipment.get(), -1, -1);
  } else {
    return;
  }
  m_card->setTouchMode(engine::TouchMode::OneByOne);
  m_card->setTouchEnabled(true);
  m_card->SetVisible(true);
}
