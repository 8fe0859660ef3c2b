/*
 * Lists the owned skills, equipment or heroes that can go into one slot and asks the server for
 * the change the player confirms. The slot kind must be set before the screen is entered, since
 * onEnter builds the rows from it: up to 3 skills, 4 to 7 equipment, above that heroes. Touching a
 * row stores its index, the confirm button turns that into a request, and the matching reply
 * handler updates the local records and pops the screen. Two variants send nothing: browsing all
 * heroes, and picking a hero for the inheritance screen, which is then built anew with the choice.
 */
#include "game/Scene/SC_UpdateItem.h"
#include "game/Common/ScreenBasics.h"

#include "game/Layer/CTouchEquip.h"
#include "game/Layer/CTouchHeroHead.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Equipment.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/cTables.h"
#include "game/SLayer/HeroInfoLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/EquipmentRow.h"
#include "game/Scene/SC_ChuanGong.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// The anchor at the lower left makes x and y the corner where the text starts, so labels of
// different lengths line up. The label is returned for callers that restyle it.
engine::LabelWidget* addLabel(engine::Node* parent, const std::string& value, float size, float x, float y) {
  engine::LabelWidget* label = engine::LabelWidget::create();
  label->setFontName(kTextFont);
  label->setFontSize(size);
  label->setAnchorPoint(engine::Point(0, 0));
  label->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  label->setText(value);
  label->setPosition(x, y);
  ViewHelper::addTextBorder(label);
  parent->addChild(label);
  return label;
}

// Stars run left to right, 35 apart from x = -100: three stars stand at -100, -65 and -30. A count
// of zero or less adds none.
void addStars(engine::Node* parent, int count) {
  for (int s = 0; s < count; ++s) {
    engine::ImageView* star = engine::ImageView::create("Cg0016.png");
    star->setPosition(static_cast<float>(35 * s - 100), 5);
    parent->addChild(star);
  }
}

// Callers pass the layout lookup's result straight in; a null widget or one that is not a button
// fails the cast and is left alone.
void setTitle(engine::Widget* w, const std::string& title) {
  auto* button = dynamic_cast<engine::Button*>(w);
  if (!button) return;
  button->setTitleText(title);
  button->setTitleFontName(kTitleFont);
  button->setTitleFontSize(25);
  if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
}

// The owned items of a slot kind, in the player record's order.
std::vector<Equipment*> ownedOfKind(int kind) {
  // Kinds up to 3 share one list, so every owned skill is offered for each skill slot; a kind
  // above 7 gives an empty list. Entries are not tested for null here, which is why buildList does
  // it.
  std::vector<Equipment*> out;
  PlayerRecord* r = record();
  if (kind <= 3) {
    for (int j = 0; j < r->GetSkillNum(); ++j) out.push_back(r->GetSkillByIndex(j));
  } else if (kind == 4) {
    for (int j = 0; j < r->GetWeaponNum(); ++j) out.push_back(r->GetWeaponByIndex(j));
  } else if (kind == 5) {
    for (int j = 0; j < r->GetDefenceNum(); ++j) out.push_back(r->GetDefenceByIndex(j));
  } else if (kind == 6) {
    for (int j = 0; j < r->GetHorseNum(); ++j) out.push_back(r->GetHorseByIndex(j));
  } else if (kind == 7) {
    for (int j = 0; j < r->GetOrnamentNum(); ++j) out.push_back(r->GetOrnamentByIndex(j));
  }
  return out;
}

// The line-up hero wearing a position (0 for none).
Hero* wearerOf(Equipment* item) {
  // A position below 1 means nobody wears the item. Skills and equipment each have their own
  // conversion from item position to hero position, so the kind has to be known first.
  if (!item || item->getPosition() < 1) return nullptr;
  const bool skill = itemKindOf(item->GetID()) == ItemKind::Skill;
  const int slot = skill ? Helper::getHeroPositionBySkillPosition(item->getPosition())
                         : Helper::getHeroPositionByEquipPosition(item->getPosition());
  return record()->getHeroByPosition(slot);
}

// The table value of a piece at its level.
int equipmentValue(Equipment* item) {
  const cEquipItem* row = equipment_row::rowOf(item);
  if (!row) return 0;
  // Level 1 gives the base value and each further level adds the growth; the 0.5 makes the cut to
  // int round a positive result to the nearest. Base 100, growth 2.3, level 4: 100 + 6.9 + 0.5 =
  // 107.4, shown as 107.
  return static_cast<int>(row->baseValue + row->growth * static_cast<float>(item->getLevel() - 1) + 0.5f);
}

}  // namespace

SC_UpdateItem* SC_UpdateItem::create() { return engine::createAutoreleased<SC_UpdateItem>(); }

// Row 3 is named btn_row3. The number is the row's place in the list, while a browse row's tag
// holds its candidate index, so the two can differ.
std::string SC_UpdateItem::rowButtonName(int row) { return TextFormat::format("btn_row%d", {row}); }

SC_UpdateItem::SC_UpdateItem() = default;

SC_UpdateItem::~SC_UpdateItem() = default;


// The index counts from 0 and the lookups add 1 for getHeroByOrder, so index 0 asks for order 1.
// An index of -1 sends the confirm button to EatHero instead.
void SC_UpdateItem::SetSlot(int lineUpIndex, int slotKind) {
  m_lineUpIndex = lineUpIndex;
  m_slotKind = slotKind;
  m_browse = false;
}

// Leaves m_lineUpIndex as it was, and that index still decides what the confirm button does. The
// target is kept to filter the inheritance candidates and to be handed back to that screen.
void SC_UpdateItem::SetHero(Hero* target, int slotKind) {
  m_target = target;
  m_slotKind = slotKind;
  m_browse = false;
}

void SC_UpdateItem::MapTouchKey() {
  // The layout exists only once onEnter has built it, so an earlier call binds nothing.
  if (m_layout) m_layout->MapRelease("btn_LingJiang", widget_selector(SC_UpdateItem::OnTouchConfirm), this);
}

void SC_UpdateItem::onEnter() {
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // Backgrounds and layout are built on the first entry only. Later entries reuse them, while the
  // list is rebuilt each time to match the current record.
  if (!m_layout) {
    if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
      background->setAnchorPoint(engine::Point(0, 0));
      addChild(background, -2);
    }
    if (engine::Sprite* top = engine::Sprite::create("Gy120.png")) {
      top->setAnchorPoint(engine::Point(0, 0.5f));
      top->setPosition(0, 776);
      addChild(top, -1);
      ViewHelper::attachTo(top, ViewHelper::kAttachToTop);
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("XiaoXi.json"));
    m_drag = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("XiaoXi_Drag"));
    if (m_drag) {
      m_drag->setDirection(engine::ScrollDirection::Vertical);
      m_drag->setSize(engine::Size(615, 560));
    }
    addChild(m_layout.get());
    if (m_drag) ViewHelper::resetSize(m_drag);
  }
  shared->AddLayer(this, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  buildList();
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  // One observer for each kind of reply a confirm can bring. onExit removes them, so they have to
  // be added again on each entry.
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kLineUpCards, &SC_UpdateItem::onRecvHero);
  hub->observe(this, msgkey::kLineUpSkills, &SC_UpdateItem::onRecvSkill);
  hub->observe(this, msgkey::kLineUpEquips, &SC_UpdateItem::onRecvEquip);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kSelfInfoBoard), ViewHelper::kAttachToTop);
  ViewHelper::attachTo(m_layout.get(), ViewHelper::kAttachToTop);
  // Guides 10 and 19 start here; touching a row closes them and starts 11 and 20, which the hero
  // reply and the equipment reply close in turn.
  GuideLayer::getInstance()->startGuide(10);
  GuideLayer::getInstance()->startGuide(19);
}

void SC_UpdateItem::onExit() {
  // Also covers a confirm press that leaves without a request: OnTouchConfirm shows the loading
  // layer before it knows which way it will go, and then no reply handler closes it.
  LoadingLayer::close();
  MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Rebuilds all rows from the player's record. Outside browse mode a row's tag is its index into
// m_items or m_heroes, so those lists, m_rows and the selection are reset together and refilled in
// step with the rows.
void SC_UpdateItem::buildList() {
  m_heroes.clear();
  m_items.clear();
  m_rows.clear();
  m_selected = -1;
  if (auto* title = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_XiTong"))) {
    // This layout button serves as the caption, so it must not react to touches.
    title->setTouchEnabled(false);
    title->loadTextures("Gy125.png", "Gy125.png");
    title->setScale9Enabled(true);
    title->setSize(engine::Size(240, 64));
    title->setPosition(-200, 334);
  }
  if (auto* confirm = dynamic_cast<engine::Button*>(m_layout->GetUIWidget("btn_LingJiang"))) {
    confirm->setTouchEnabled(true);
    confirm->setPosition(230, 290);
    setTitle(confirm, text("A58"));
  }
  if (!m_drag) return;
  // The old row buttons go here; m_rows was emptied above, so it keeps no pointers to them.
  m_drag->removeAllChildrenWithCleanup(true);

  PlayerRecord* r = record();
  engine::Widget* title = m_layout->GetUIWidget("btn_XiTong");
  int count = 0;
  if (m_slotKind <= 3) {
    setTitle(title, text("A5"));
    count = r->GetSkillNum();
  } else if (m_slotKind <= 7) {
    setTitle(title, text("A4"));
    count = static_cast<int>(ownedOfKind(m_slotKind).size());
  } else {
    setTitle(title, text(m_consume ? "A609" : "A722"));
    r->SortPackHeroByStar();
    count = r->GetPackHeroNum() + r->GetHeroNum();
  }
  // A first size from the full count, before any row is skipped; the hero branch sets it again
  // once its candidates are known.
  m_drag->setInnerContainerSize(engine::Size(615, static_cast<float>(count * kRowHeight + 10)));
  // Rows are placed from the top of the inner container, which is at least as tall as the panel.
  float height = m_drag->getInnerContainerSize().height;

  if (m_slotKind <= 7) {
    Hero* owner = r->getHeroByOrder(m_lineUpIndex + 1);
    int row = 0;
    for (Equipment* item : ownedOfKind(m_slotKind)) {
      if (!item) continue;
      // Each hero has four consecutive positions counted from 1, so position 7 gives (7 - 1) / 4 +
      // 1 = 2, the second hero. Unworn items fail the p >= 1 test and stay listed, as do items
      // worn by other heroes.
      const int p = item->getPosition();
      if (owner && p >= 1 && (p - 1) / 4 + 1 == owner->GetPosition()) continue;  // on the hero being equipped
      addItemRow(row, item, height);
      // Skipped items do not advance row, so the list has no gaps and each tag matches its m_items
      // index.
      m_items.push_back(item);
      ++row;
    }
  } else {
    std::vector<Hero*> candidates;
    int inLineUp = 0;
    if (m_browse) {
      for (int i = 0; i < r->GetHeroNum(); ++i) candidates.push_back(r->GetHero(i));
      // Line-up heroes come first, so a candidate index below this count marks one: with 3 of
      // them, indices 0 to 2.
      inLineUp = r->GetHeroNum();
      for (int i = 0; i < r->GetPackHeroNum(); ++i) candidates.push_back(r->GetPackHero(i));
    } else if (m_sceneFrom == SS_ChuanGong) {
      // For the inheritance screen, heroes sharing the target's GetID and heroes at level 1 are
      // left out. Without a target only the level counts.
      for (int i = 0; i < r->GetPackHeroNum(); ++i) {
        Hero* h = r->GetPackHero(i);
        if (h && (!m_target || h->GetID() != m_target->GetID()) && h->GetLevel() != 1) candidates.push_back(h);
      }
    } else {
      for (int i = 0; i < r->GetPackHeroNum(); ++i) candidates.push_back(r->GetPackHero(i));
    }
    m_drag->setInnerContainerSize(engine::Size(615, static_cast<float>(static_cast<int>(candidates.size()) * kRowHeight + 10)));
    height = m_drag->getInnerContainerSize().height;
    Hero* atIndex = r->getHeroByOrder(m_lineUpIndex + 1);
    int row = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
      Hero* h = candidates[c];
      if (!h) continue;
      // Outside browse mode, heroes already in the line-up are dropped here. row counts only what
      // is added, which keeps tags equal to m_heroes indices, while c counts all candidates.
      if (!m_browse && (h->GetPosition() >= 1 || h == atIndex)) continue;
      addHeroRow(row, static_cast<int>(c), h, static_cast<int>(c) < inLineUp, height);
      m_heroes.push_back(h);
      ++row;
    }
  }
  if (engine::Widget* note = m_layout->GetUIWidget("btn_LiuYan")) {
    note->setVisible(false);
    note->setTouchEnabled(false);
  }
  // Browse rows never set a selection, so there is nothing to confirm and the button is hidden and
  // disabled.
  if (m_browse) {
    setTitle(title, text("A100"));
    if (engine::Widget* confirm = m_layout->GetUIWidget("btn_LingJiang")) {
      confirm->setVisible(false);
      confirm->setTouchEnabled(false);
    }
  }
}

void SC_UpdateItem::addItemRow(int row, Equipment* item, float height) {
  engine::ImageView* background = engine::ImageView::create("Cg008.png");
  background->setName(TextFormat::format("row%d", {row}));
  // Rows are laid downwards from the container's top: row 0 sits 70 below it and each next row
  // kRowHeight lower.
  background->setPosition(310, height - 70 - static_cast<float>(kRowHeight * row));
  m_drag->addChild(background);
  addLabel(background, item->GetName(), 24, -180, 25);
  addLabel(background, text("A105"), 20, -180, -10);
  addStars(background, item->GetStar());
  const ItemKind kind = itemKindOf(item->GetID());
  // The kind picture and table value are for equipment alone; a kind that isEquipment rejects gets
  // neither.
  if (isEquipment(kind)) {
    engine::ImageView* picture = engine::ImageView::create(equipment_row::kindPicture(kind));
    picture->setPosition(-180, -50);
    background->addChild(picture);
    addLabel(background, text("A146"), 20, -138, -50);
    addLabel(background, TextFormat::format("%d", {equipmentValue(item)}), 20, -120, -50);
  }
  if (Hero* wearer = wearerOf(item)) {
    addLabel(background, text("A119"), 20, 0, 25);
    addLabel(background, wearer->GetHeroName(), 20, 80, 25);
  }
  addLabel(background, text("A99"), 20, 0, -50);
  addLabel(background, TextFormat::format("%d", {item->getLevel()}), 20, 50, -50);
  engine::Button* button = engine::Button::create();
  button->setName(rowButtonName(row));
  button->loadTextures("Gy61.png", "Gy61.png");
  button->setPressedActionEnabled(true);
  button->setTouchEnabled(true);
  // OnTouchSelect reads this tag back as the index into both m_rows and m_items.
  button->setTag(row);
  button->setPosition(220, 0);
  button->addReleaseEvent(this, widget_selector(SC_UpdateItem::OnTouchSelect));
  background->addChild(button);
  m_rows.push_back(button);
  CTouchEquip* icon = CTouchEquip::create();
  icon->setEquip(item);
  icon->setPosition(-300, -52);
  icon->setScale(0.9f);
  background->addChild(icon);
}

// row places and names the row, while candidate is the hero's index before any skipping and
// becomes the tag in browse mode only.
void SC_UpdateItem::addHeroRow(int row, int candidate, Hero* hero, bool inLineUp, float height) {
  engine::ImageView* background = engine::ImageView::create("Cg008.png");
  background->setName(TextFormat::format("row%d", {row}));
  background->setPosition(310, height - 70 - static_cast<float>(kRowHeight * row));
  m_drag->addChild(background);
  addLabel(background, hero->GetHeroName(), 24, -180, 25);
  addLabel(background, text("A105"), 24, -180, -10);
  addStars(background, hero->GetStar());
  addLabel(background, TextFormat::format("%s:%d", {text("A99"), hero->GetLevel()}), 24, -180, -50);
  if (m_browse && inLineUp) {
    engine::LabelWidget* mark = addLabel(background, text("A103"), 20, 0, 25);
    mark->setColor(engine::Color3B(106, 0, 0));
  }
  engine::Button* button = engine::Button::create();
  button->setName(rowButtonName(row));
  button->setPosition(220, 0);
  button->setPressedActionEnabled(true);
  button->setTouchEnabled(true);
  if (m_browse) {
    button->setTag(candidate);
    button->loadTextures("Gy124.png", "Gy125.png");
    button->setScale9Enabled(true);
    button->setSize(engine::Size(116, 50));
    setTitle(button, text("A270"));
    button->addReleaseEvent(this, widget_selector(SC_UpdateItem::OnTouchSpread));
  } else {
    button->setTag(row);
    button->loadTextures("Gy61.png", "Gy61.png");
    button->addReleaseEvent(this, widget_selector(SC_UpdateItem::OnTouchSelect));
  }
  background->addChild(button);
  m_rows.push_back(button);
  CTouchHeroHead* head = CTouchHeroHead::create();
  head->setHero(hero);
  head->setPosition(-300, -52);
  head->setScale(0.9f);
  background->addChild(head);
}

void SC_UpdateItem::OnTouchSelect(engine::Ref* sender) {
  GuideLayer::getInstance()->close(10);
  GuideLayer::getInstance()->startGuide(11);
  GuideLayer::getInstance()->close(19);
  GuideLayer::getInstance()->startGuide(20);
  click();
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  // The previous row gets its plain picture back before the new one is marked, so touching the
  // same row twice leaves it marked.
  if (m_selected >= 0 && m_selected < static_cast<int>(m_rows.size()))
    m_rows[static_cast<size_t>(m_selected)]->loadTextureNormal("Gy61.png");
  m_selected = button->getTag();
  button->loadTextureNormal("Gy60.png");
  // Hero rows stop here. For an item someone wears, the toast names the wearer, because the change
  // will take it off that hero.
  if (m_slotKind > 7 || m_selected >= static_cast<int>(m_items.size())) return;
  Equipment* item = m_items[static_cast<size_t>(m_selected)];
  if (Hero* wearer = wearerOf(item)) ToastLayer::show(TextFormat::format(text("A332"), {wearer->GetHeroName()}));
}

void SC_UpdateItem::OnTouchSpread(engine::Ref*) { click(); }

// Without a selection the button only leaves the screen. With one, line-up index -1 means a hero
// is being picked for the inheritance screen; a missing hero or the hero slot leads to a card
// request; anything else is an item for the hero found.
void SC_UpdateItem::OnTouchConfirm(engine::Ref*) {
  LoadingLayer::show(1);
  click();
  if (m_selected < 0) {
    if (m_sceneFrom == SS_ChuanGong) {
      backToInheritance(nullptr);
    } else {
      SceneMgr::GetSingletonPtr()->PopState(true);
    }
    return;
  }
  if (m_lineUpIndex == -1) {
    EatHero();
    return;
  }
  PlayerRecord* r = record();
  Hero* hero = r->getHeroByOrder(m_lineUpIndex + 1);
  if (!hero || m_slotKind == kHeroSlot) {
    if (m_selected >= static_cast<int>(m_heroes.size())) return;
    Hero* incoming = m_heroes[static_cast<size_t>(m_selected)];
    if (!incoming) return;
    m_chosenHero = incoming;
    // An empty place takes the next line-up position: with 3 heroes the newcomer asks for position
    // 4. Otherwise the newcomer asks for the replaced hero's position and that hero's unique id
    // goes along.
    if (!hero) {
      Client::getInstance()->request_team_update_cards(incoming->GetUniqueId(), r->GetHeroNum() + 1);
    } else {
      m_replacedHero = hero;
      Client::getInstance()->request_team_update_cards(incoming->GetUniqueId(), hero->GetPosition(),
                                                       hero->GetUniqueId());
    }
    return;
  }
  confirmItem(hero);
}

// Compares GetID rather than the unique id sent to the server, so a second copy of a skill the
// hero already has is refused too. All four slots are checked, including the one being filled.
bool SC_UpdateItem::refusedDuplicateSkill(Hero* hero, Equipment* chosen) const {
  for (int k = 0; k < 4; ++k) {
    Skill* s = hero->GetSkill(k);
    if (s && s->GetID() == chosen->GetID()) {
      MessageLayer::show(text("AA_9020"), MessageLayer::kMessageNormal);
      return true;
    }
  }
  return false;
}

void SC_UpdateItem::confirmItem(Hero* hero) {
  Equipment* current = hero->GetEquipment(m_slotKind);
  Equipment* chosen =
      m_selected < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(m_selected)] : nullptr;
  if (!chosen) return;
  const bool skillSlot = m_slotKind <= 3;
  Client* client = Client::getInstance();
  // An empty slot is requested by its position alone; a filled one by the current item's position
  // plus that item's unique id. The chosen item is remembered because the reply handlers do not
  // read their payload.
  if (!current) {
    const int position = hero->GetEquPostion(m_slotKind);
    m_chosen = chosen;
    if (skillSlot) {
      if (refusedDuplicateSkill(hero, chosen)) return;
      client->request_team_update_skills(chosen->getUniqueId(), position);
    } else {
      client->request_team_update_equips(chosen->getUniqueId(), position);
    }
    m_position = position;
    return;
  }
  // The new item takes over the current one's position, and valid positions start at 1, so an
  // exchange needs one here.
  if (current->getPosition() < 1) {
    engine::log("************** the position can not be ZERO *****************");
    return;
  }
  m_replaced = current;
  m_chosen = chosen;
  if (skillSlot) {
    if (refusedDuplicateSkill(hero, chosen)) return;
    client->request_team_update_skills(chosen->getUniqueId(), current->getPosition(), current->getUniqueId());
  } else {
    client->request_team_update_equips(chosen->getUniqueId(), current->getPosition(), current->getUniqueId());
  }
}

// Sends no request; the chosen hero is only carried back to the inheritance screen. The list
// filters by level only when m_sceneFrom is that screen, so the level is tested here as well.
void SC_UpdateItem::EatHero() {
  if (m_selected >= static_cast<int>(m_heroes.size())) return;
  Hero* candidate = m_heroes[static_cast<size_t>(m_selected)];
  if (!candidate) return;
  if (candidate->GetLevel() < 2) {
    MessageLayer::show(kLevelTooLow, MessageLayer::kMessageNormal);
    return;
  }
  backToInheritance(candidate);
}

// Puts a new inheritance screen in this one's place, with the same target and, if one was chosen,
// the hero to consume. A null argument means the player went back without choosing.
void SC_UpdateItem::backToInheritance(Hero* consumed) {
  SC_ChuanGong* inheritance = SC_ChuanGong::create();
  inheritance->setHero(m_target);
  if (consumed) inheritance->setXiaoHero(consumed);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneMgr::GetSingletonPtr()->ReplaceTop(inheritance);
}

// Reads no field of this screen; the skill and equipment handlers call it after PopState. Without
// a hero info layer it does nothing.
void SC_UpdateItem::refreshHeroInfo() {
  if (!ShareLayerManager::peekInstance()) return;
  if (auto* info = dynamic_cast<HeroInfoLayer*>(ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kHeroInfo)))
    info->refresh();
}

void SC_UpdateItem::onRecvHero(const game::m_teams_update_cards*) {
  LoadingLayer::close();
  GuideLayer::getInstance()->close(11);
  // The record changes only now that the reply is in. m_replacedHero is null when an empty place
  // was filled. An existing hero info layer switches to the newcomer at the same line-up index.
  if (m_chosenHero) {
    record()->ChangeHero(m_chosenHero, m_replacedHero);
    if (ShareLayerManager::peekInstance())
      if (auto* info = dynamic_cast<HeroInfoLayer*>(ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kHeroInfo)))
        info->SetHero(m_chosenHero, m_lineUpIndex);
  }
  m_chosenHero = nullptr;
  m_replacedHero = nullptr;
  SceneMgr::GetSingletonPtr()->PopState(true);
  // Pushed last, so whoever observes it finds the record already changed.
  MessageCenter::getInstance()->pushMessage(msgkey::kLineUpChanged);
}

void SC_UpdateItem::onRecvSkill(const game::m_teams_update_skills*) {
  LoadingLayer::close();
  if (auto* skill = dynamic_cast<Skill*>(m_chosen)) {
    // Has to come before the new hero gets the skill, since both the wearer and the slot are
    // worked out from the skill's old position: position 7 gives (7 - 1) % 4 = 2, the third slot.
    if (Hero* wearer = wearerOf(skill)) wearer->SetSkill(nullptr, (skill->getPosition() - 1) % 4, true);
    if (Hero* hero = record()->getHeroByOrder(m_lineUpIndex + 1)) hero->SetSkill(skill, m_slotKind, true);
  }
  // Position 0 marks the displaced skill as unworn, which is what wearerOf and the list filter go
  // by.
  if (m_replaced && m_replaced->getPosition() != 0 && m_replaced != m_chosen) m_replaced->setPosition(0);
  m_chosen = nullptr;
  m_replaced = nullptr;
  SceneMgr::GetSingletonPtr()->PopState(true);
  refreshHeroInfo();
}

void SC_UpdateItem::onRecvEquip(const game::m_teams_update_equips*) {
  LoadingLayer::close();
  GuideLayer::getInstance()->close(20);
  if (Equipment* chosen = m_chosen) {
    Hero* hero = record()->getHeroByOrder(m_lineUpIndex + 1);
    // Looked up before any setter runs, while the item still carries its old position. Each case
    // then empties the old wearer's slot before filling the new hero's.
    Hero* wearer = wearerOf(chosen);
    switch (m_slotKind) {
      case 4:
        if (wearer) wearer->SetWeapon(nullptr);
        if (hero) hero->SetWeapon(dynamic_cast<Weapon*>(chosen));
        break;
      case 5:
        if (wearer) wearer->SetDefence(nullptr);
        if (hero) hero->SetDefence(dynamic_cast<Defence*>(chosen));
        break;
      case 6:
        if (wearer) wearer->SetHorse(nullptr);
        if (hero) hero->SetHorse(dynamic_cast<Horse*>(chosen));
        break;
      case 7:
        if (wearer) wearer->SetOrnament(nullptr);
        if (hero) hero->SetOrnament(dynamic_cast<Ornament*>(chosen));
        break;
      default: break;
    }
  }
  m_chosen = nullptr;
  m_replaced = nullptr;
  SceneMgr::GetSingletonPtr()->PopState(true);
  refreshHeroInfo();
}
