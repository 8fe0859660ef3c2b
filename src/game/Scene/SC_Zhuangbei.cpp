// layout-check: XiaoXi.json ItemDetail.json
#include "game/Scene/SC_Zhuangbei.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>
#include <tuple>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Equipment.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Horse.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Weapon.h"
#include "core/Record/cTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/Alert.h"
#include "game/Common/AlertTrueOrCancel.h"
#include "game/Common/LayerBase.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/CTouchEquip.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/SLayer/CPlayerInfoLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/EquipmentRow.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

using equipment_row::kindPicture;
using equipment_row::rowOf;

engine::LabelWidget* label(engine::Node* parent, const std::string& value, float size, float x, float y, bool border) {
  engine::LabelWidget* l = engine::LabelWidget::create();
  l->setFontName(kTextFont);
  l->setFontSize(size);
  l->setAnchorPoint(engine::Point(0, 0));
  l->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
  l->setText(value);
  l->setPosition(x, y);
  if (border) ViewHelper::addTextBorder(l);
  parent->addChild(l);
  return l;
}

void titled(engine::Button* b, const std::string& title) {
  b->setTitleText(title);
  b->setTitleFontName(kTitleFont);
  b->setTitleFontSize(25);
  if (b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
}

void show(engine::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setTouchEnabled(on);
}

}  // namespace

// Only swaps the button row; the cells are handled by SC_Zhuangbei::SellMode. The sell button
// moves up into the row that the hidden filters leave free: at x 250 it stands 125 from the back
// button at x 125, which leaves room for two buttons 116 wide.
void S_Item_Button::SellMode(bool on) {
  if (sell) sell->setPosition(on ? engine::Point(250, 370) : engine::Point(233, 317));
  show(sellTitle, on);
  if (sellTitle) sellTitle->setTouchEnabled(on);
  show(back, on);
  for (engine::Button* f : filters) show(f, !on);
}

SC_Zhuangbei* SC_Zhuangbei::create() { return engine::createAutoreleased<SC_Zhuangbei>(); }

std::string SC_Zhuangbei::cellButtonName(int cell) { return TextFormat::format("btn_piece%d", {cell}); }

SC_Zhuangbei::SC_Zhuangbei() = default;

SC_Zhuangbei::~SC_Zhuangbei() = default;


// Gives 0 until the first onEnter has loaded the layout.
float SC_Zhuangbei::getInnerHeight() const { return m_drag ? m_drag->getInnerContainerSize().height : 0; }

int SC_Zhuangbei::salePrice(Equipment* piece, int level) {
  const cEquipItem* row = rowOf(piece);
  if (!row) return 0;
  // The base price from the tables plus what Helper gives as the update cost for this level and
  // star count. A piece without a table row is priced at 0.
  return row->price + Helper::getEquipUpdateCost(piece->GetID(), level, row->StarOf());
}

// What selling the piece credits, used both for the price label and for the coins added in
// onRecvSold, so the two agree. A table price of 0 or less pays nothing, whatever the level.
int SC_Zhuangbei::salePays(Equipment* piece) {
  const cEquipItem* row = rowOf(piece);
  if (!row || row->price <= 0) return 0;
  // The level passed is one below the piece's own: a level 5 piece with a price of 100 pays 100
  // plus the update cost for level 4.
  return salePrice(piece, piece->getLevel() - 1);
}

// Needs the card, which onEnter creates. Close and left both leave the card through this screen,
// while the right button is handled by the card itself.
void SC_Zhuangbei::MapTouchKey() {
  if (!m_card) return;
  m_card->MapRelease("btn_close", widget_selector(SC_Zhuangbei::OnTouchExit), this);
  m_card->MapRelease("btn_left", widget_selector(SC_Zhuangbei::OnTouchExit), this);
  m_card->MapRelease("btn_right", widget_selector(ItemDetailLayer::TouchReleaseRight), m_card);
}

void SC_Zhuangbei::onEnter() {
  // The background, layout, buttons and card are built on the first entry and kept. Later entries
  // only add the shared player strip again, because onExit gives the shared layers back.
  if (!m_layout) {
    if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
      background->setAnchorPoint(engine::Point(0, 0));
      addChild(background, -2);
    }
    if (engine::Sprite* top = engine::Sprite::create("Gy120.png")) {
      top->setAnchorPoint(engine::Point(0, 0.5f));
      top->setPosition(0, 804);
      addChild(top, -1);
      ViewHelper::attachTo(top, ViewHelper::kAttachToTop);
    }
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("XiaoXi.json"));
    ViewHelper::attachTo(m_layout.get(), ViewHelper::kAttachToTop);
    m_drag = dynamic_cast<engine::ScrollView*>(m_layout->GetUIWidget("XiaoXi_Drag"));
    if (m_drag) {
      m_drag->setSize(engine::Size(620, 600));
      m_drag->setDirection(engine::ScrollDirection::Vertical);
      ViewHelper::resetSize(m_drag);
    }
    // Comes before LookType, since a change of look ends in SellMode, which uses the layout and
    // arranges these buttons.
    AddButton();
    if (engine::Widget* des = m_layout->GetUIWidget("text_Des")) des->setPositionY(des->getPositionY() - 20);
    LookType(Look_Weapon);
    ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), 0);
    addChild(m_layout.get());
    m_card = new ItemDetailLayer();
    addChild(m_card.get(), kCardZOrder);
    ViewHelper::attachTo(m_card.get(), ViewHelper::kAttachToCenter);
    m_card->setTouchPriority(kCardTouchPriority);
    // The card starts hidden and untouchable; OnTouchSelect shows it for a piece and OnTouchExit
    // hides it again.
    m_card->setVisible(false);
    m_card->setTouchEnabled(false);
  } else {
    ShareLayerManager::GetSingletonPtr()->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), 0);
  }
  SellMode(false);
  ButtonMode(nullptr);
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  // Subscribed on each entry to match onExit, which removes all observers of this screen.
  hub->observe(this, msgkey::kEquipUpdated, &SC_Zhuangbei::onRecvEnhanced);
  hub->observe(this, msgkey::kEquipSold, &SC_Zhuangbei::onRecvSold);
  ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kPlayerInfo), ViewHelper::kAttachToTop);
  GuideLayer::getInstance()->startGuide(29);
}

// After this no enhance or sell reply reaches the screen until the next onEnter subscribes again.
void SC_Zhuangbei::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

void SC_Zhuangbei::AddButton() {
  // The layout is the mailbox's, so its three tab buttons are hidden and switched off to make room
  // for the filters.
  for (const char* name : {"btn_LingJiang", "btn_LiuYan", "btn_XiTong"}) show(m_layout->GetUIWidget(name), false);
  engine::Widget* frame = m_layout->GetUIWidget("XiaoXi_Frame");
  ENGINE_FOUND(frame, "widget", "XiaoXi_Frame");
  // Creates a titled button inside the frame and returns it, leaving the size and the handler to
  // the caller. Positions are therefore relative to the frame, not to the screen.
  auto make = [frame](const char* name, const char* title, const char* normal, const char* pressed, float x, float y) {
    engine::Button* b = engine::Button::create();
    b->setName(name);
    b->loadTextures(normal, pressed);
    b->setPosition(x, y);
    b->setTouchEnabled(true);
    titled(b, text(title));
    frame->addChild(b);
    return b;
  };
  m_buttons.sellTitle = make("btn_sellTitle", "A712", "Gy125.png", "Gy125.png", -200, 368);
  // The heading shown in sell mode is itself a button and leads back, just as the back button
  // does.
  m_buttons.sellTitle->addReleaseEvent(this, widget_selector(SC_Zhuangbei::OnTouchBack));
  // The filters stand 122 apart, from -255 to 233. Each tag holds the look type, by which
  // ButtonMode finds the weapon filter, and each has its own handler that names its type.
  const std::tuple<const char*, const char*, int, float, engine::SEL_WidgetEvent> filters[] = {
      {"btn_all", "A111", Look_All, -255, widget_selector(SC_Zhuangbei::OnTouchAll)},
      {"btn_weapons", "A485", Look_Weapon, -133, widget_selector(SC_Zhuangbei::OnTouchWeapon)},
      {"btn_armour", "A707", Look_Armour, -11, widget_selector(SC_Zhuangbei::OnTouchDefence)},
      {"btn_horses", "A488", Look_Horse, 111, widget_selector(SC_Zhuangbei::OnTouchHorse)},
      {"btn_ornaments", "A487", Look_Ornament, 233, widget_selector(SC_Zhuangbei::OnTouchOrnament)}};
  int i = 0;
  for (const auto& [name, title, tag, x, selector] : filters) {
    engine::Button* b = make(name, title, "Gy124.png", "Gy124.png", x, 370);
    b->setTag(tag);
    b->addReleaseEvent(this, selector);
    m_buttons.filters[i++] = b;
  }
  // The same place that S_Item_Button::SellMode(false) gives it, so it does not jump when the
  // normal mode is set.
  m_buttons.sell = make("btn_sell", "A116", "Gy124.png", "Gy125.png", 233, 317);
  m_buttons.sell->setScale9Enabled(true);
  m_buttons.sell->setSize(engine::Size(116, 50));
  m_buttons.sell->addReleaseEvent(this, widget_selector(SC_Zhuangbei::OnTouchSell));
  m_buttons.back = make("btn_back", "A250", "Gy124.png", "Gy125.png", 125, 370);
  m_buttons.back->setScale9Enabled(true);
  m_buttons.back->setSize(engine::Size(116, 50));
  m_buttons.back->addReleaseEvent(this, widget_selector(SC_Zhuangbei::OnTouchBack));
}

// Resets the filters to the plain look, then highlights one with another picture and a size of 128
// by 55 instead of 116 by 50. A null sender, or one that is not a button, highlights the weapon
// filter.
void SC_Zhuangbei::ButtonMode(engine::Ref* sender) {
  engine::Button* chosen = dynamic_cast<engine::Button*>(sender);
  for (engine::Button* f : m_buttons.filters) {
    if (!f) continue;
    f->loadTextures("Gy124.png", "Gy124.png");
    f->setScale9Enabled(true);
    f->setSize(engine::Size(116, 50));
    if (!chosen && f->getTag() == Look_Weapon) chosen = f;
  }
  if (chosen) {
    chosen->loadTextures("Gy125.png", "Gy125.png");
    chosen->setSize(engine::Size(128, 55));
  }
}

// Returns false and keeps the cells when the type is already shown. m_look is set before refresh,
// which reads it to choose the pieces.
bool SC_Zhuangbei::LookType(E_Look_Type type) {
  if (type == m_look) return false;
  m_look = type;
  refresh();
  return true;
}

// Pressing the filter that is already active still clicks and highlights it, but LookType then
// skips the rebuild.
void SC_Zhuangbei::filter(engine::Ref* sender, E_Look_Type type) {
  click();
  ButtonMode(sender);
  LookType(type);
}

void SC_Zhuangbei::OnTouchAll(engine::Ref* sender) { filter(sender, Look_All); }
void SC_Zhuangbei::OnTouchWeapon(engine::Ref* sender) { filter(sender, Look_Weapon); }
void SC_Zhuangbei::OnTouchDefence(engine::Ref* sender) { filter(sender, Look_Armour); }
void SC_Zhuangbei::OnTouchHorse(engine::Ref* sender) { filter(sender, Look_Horse); }
void SC_Zhuangbei::OnTouchOrnament(engine::Ref* sender) { filter(sender, Look_Ornament); }

// Rebuilds the cells from the player record in two passes: the first makes a cell for each piece
// that qualifies, the second places, numbers and attaches them once their count is known. It must
// run whenever pieces, m_look or m_sell change.
void SC_Zhuangbei::refresh() {
  if (!m_drag) return;
  m_drag->removeAllChildrenWithCleanup(true);
  // The cells hold plain pointers to widgets that have just been removed, so they must go at the
  // same time.
  m_cells.clear();
  PlayerRecord* r = record();
  std::vector<Equipment*> pieces;
  // With Look_All the four kinds follow one another as weapons, armour, horses and ornaments; with
  // another type only one of these loops runs.
  if (m_look == Look_All || m_look == Look_Weapon)
    for (int j = 0; j < r->GetWeaponNum(); ++j) pieces.push_back(r->GetWeaponByIndex(j));
  if (m_look == Look_All || m_look == Look_Armour)
    for (int j = 0; j < r->GetDefenceNum(); ++j) pieces.push_back(r->GetDefenceByIndex(j));
  if (m_look == Look_All || m_look == Look_Horse)
    for (int j = 0; j < r->GetHorseNum(); ++j) pieces.push_back(r->GetHorseByIndex(j));
  if (m_look == Look_All || m_look == Look_Ornament)
    for (int j = 0; j < r->GetOrnamentNum(); ++j) pieces.push_back(r->GetOrnamentByIndex(j));
  auto innerHeight = [](size_t n) {
    const int h = kCellHeight * static_cast<int>(n);
    // Short lists get a fixed minimum: a computed height of 620 or less becomes 625, while 621
    // stays 621. An empty list also gets 625.
    return static_cast<float>(h <= 620 ? 625 : h);
  };
  m_drag->setInnerContainerSize(engine::Size(620, innerHeight(pieces.size())));

  for (Equipment* piece : pieces) {
    // In sell mode pieces that a hero wears (position 1 and up) get no cell, so they cannot be
    // marked for sale.
    if (!piece || (m_sell && piece->getPosition() >= 1)) continue;
    const cEquipItem* row = rowOf(piece);
    if (!row) continue;  // a piece the tables do not know gets no cell
    S_Equ_Data cell;
    cell.piece = piece;
    cell.background = engine::ImageView::create("Cg008.png");
    CTouchEquip* icon = CTouchEquip::create();
    icon->setEquip(piece);
    icon->setPosition(-295, -52);
    icon->setScale(0.9f);
    cell.background->addChild(icon);
    engine::ImageView* kind = engine::ImageView::create(kindPicture(itemKindOf(piece->GetID())));
    kind->setAnchorPoint(engine::Point(0, 0));
    kind->setPosition(-180, -50);
    cell.background->addChild(kind);
    label(cell.background, piece->GetName(), 24, -180, 25, true);
    label(cell.background, text("A105"), 20, -180, -10, true);
    label(cell.background, text("A146"), 20, -138, -50, true);
    cell.value = label(cell.background, "", 20, -120, -50, false);
    // One star every 35 units: three stars stand at x -100, -65 and -30.
    for (int s = 0; s < row->StarOf(); ++s) {
      engine::ImageView* star = engine::ImageView::create("Cg0016.png");
      star->setPosition(static_cast<float>(35 * s - 100), 5);
      cell.background->addChild(star);
    }
    cell.finalValue = piece->GetDstValue();
    // Position 0 means not worn. The wearer can also come back null for a worn piece, and the cell
    // then simply has no wearer label.
    Hero* wearer = piece->getPosition() >= 1
                       ? r->getHeroByPosition(Helper::getHeroPositionByEquipPosition(piece->getPosition()))
                       : nullptr;
    if (wearer) {
      label(cell.background, text("A119"), 20, 0, 25, true);
      label(cell.background, wearer->GetHeroName(), 20, 70, 25, true);
    }
    label(cell.background, TextFormat::format("%s%d", {text("A591"), piece->getLevel()}), 20, 0, -50, true);
    // A piece that pays nothing shows a fixed text instead of a price.
    const int pays = salePays(piece);
    cell.price = label(cell.background, pays > 0 ? TextFormat::format(text("A469"), {pays}) : text("T_1"), 24, 0,
                       25, false);
    // The price lies in the same place as the wearer label. It is shown by SellMode, and since
    // worn pieces have no cell in sell mode the two do not cover each other.
    cell.price->setVisible(false);
    cell.button = engine::Button::create();
    cell.button->setScale9Enabled(true);
    cell.button->setSize(engine::Size(116, 50));
    cell.button->setTouchEnabled(true);
    cell.button->setPosition(230, -5);
    cell.background->addChild(cell.button);
    m_cells.push_back(cell);
  }
  // Sized again because skipped pieces make fewer cells than pieces: of 10 pieces with 3 worn,
  // sell mode keeps 7, and the first size would leave an empty stretch at the end.
  m_drag->setInnerContainerSize(engine::Size(620, innerHeight(m_cells.size())));
  // Cells are placed from the top of the inner container, which is at least as tall as the panel.
  const float height = m_drag->getInnerContainerSize().height;
  for (size_t i = 0; i < m_cells.size(); ++i) {
    S_Equ_Data& cell = m_cells[i];
    // With an inner height of 625 the first cell sits at 560, and each further one is kCellHeight
    // lower.
    cell.background->setPosition(310, height - 65 - static_cast<float>(kCellHeight) * static_cast<float>(i));
    cell.value->setText(TextFormat::format("%d", {cell.finalValue}));
    ViewHelper::addTextBorder(cell.value);
    cell.button->setName(cellButtonName(static_cast<int>(i)));
    // The tag is the index into m_cells, which OnTouchSelect reads and m_sellList stores. It means
    // something only until the next refresh numbers the cells anew.
    cell.button->setTag(static_cast<int>(i));
    cell.button->addReleaseEvent(this, widget_selector(SC_Zhuangbei::OnTouchSelect));
    m_drag->addChild(cell.background);
  }
  // The new cell buttons have no pictures yet; this gives them the look of the current mode.
  SellMode(m_sell);
}

// Changes the look of the existing cells and does not choose which pieces have one. Switching
// modes therefore also needs m_sell set and a refresh, as OnTouchSell and OnTouchBack do.
void SC_Zhuangbei::SellMode(bool on) {
  for (S_Equ_Data& cell : m_cells) {
    if (on) {
      // Gy61 is the unmarked look and Gy60 the marked one; OnTouchSelect swaps the normal picture
      // between them.
      cell.button->loadTextures("Gy61.png", "Gy60.png");
      cell.button->setTitleText("");
      cell.button->setSize(engine::Size(89, 88));
    } else {
      cell.button->loadTextures("Gy124.png", "Gy125.png");
      titled(cell.button, text("A680"));
      cell.button->setTitleFontSize(28);
      cell.button->setSize(engine::Size(116, 50));
    }
    cell.price->setVisible(on);
  }
  m_buttons.SellMode(m_sell);
  if (auto* des = dynamic_cast<engine::LabelWidget*>(m_layout->GetUIWidget("text_Des"))) {
    des->setFontName(kTextFont);
    des->setFontSize(25);
    des->setText(text("A115"));
    ViewHelper::addTextBorder(des);
    des->setVisible(!on);
  }
}

// A cell's button does two jobs: in normal mode it opens the detail card for the piece, in sell
// mode it marks or unmarks the piece.
void SC_Zhuangbei::OnTouchSelect(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  m_selected = button->getTag();
  // Tags outside the present cells are ignored, so the access below stays within the vector.
  if (m_selected < 0 || m_selected >= static_cast<int>(m_cells.size())) return;
  S_Equ_Data& cell = m_cells[static_cast<size_t>(m_selected)];
  if (!m_sell) {
    // The list is switched off while the card is open, and OnTouchExit switches it on again.
    m_layout->setTouchEnabled(false);
    m_card->SetCurrentEquipment(cell.piece, 1, 1);
    m_card->setTouchEnabled(true);
    m_card->setVisible(true);
    if (auto* left = dynamic_cast<engine::Button*>(m_card->GetUIWidget("btn_left"))) titled(left, text("A292"));
    GuideLayer::getInstance()->close(29);
    GuideLayer::getInstance()->startGuide(30);
    return;
  }
  if (cell.piece->getPosition() >= 1) return;
  // A second touch takes the mark off again, so an index is in the list at most once and no piece
  // is sent or credited twice.
  auto marked = std::find(m_sellList.begin(), m_sellList.end(), m_selected);
  if (marked != m_sellList.end()) {
    m_sellList.erase(marked);
    cell.button->loadTextureNormal("Gy61.png");
  } else {
    cell.button->loadTextureNormal("Gy60.png");
    m_sellList.push_back(m_selected);
  }
}

void SC_Zhuangbei::OnTouchExit(engine::Ref*) {
  click();
  m_card->setTouchEnabled(false);
  m_card->setVisible(false);
  m_layout->setTouchEnabled(true);
  GuideLayer::getInstance()->close(32);
  GuideLayer::getInstance()->startGuide(33);
}

void SC_Zhuangbei::OnTouchSell(engine::Ref*) {
  click();
  // The first press only enters sell mode; the next one sells what has been marked since.
  if (!m_sell) {
    m_selected = -1;
    // Set before refresh, which reads it to leave out worn pieces. The marks are emptied because
    // the indices now belong to new cells.
    m_sell = true;
    refresh();
    SellMode(true);
    m_sellList.clear();
    return;
  }
  if (m_sellList.empty()) return;
  bool valuable = false;
  for (int i : m_sellList) {
    Equipment* piece = m_cells[static_cast<size_t>(i)].piece;
    // One such piece is enough to ask first: a 4-star piece at level 1 or a 3-star piece at level
    // 2 does, while a 3-star piece at level 1 is sold without a question.
    if (piece->GetStar() > 3 || piece->getLevel() > 1) valuable = true;
  }
  if (!valuable) {
    OnTouchSellSure();
    return;
  }
  engine::Layer* alertLayer = engine::Layer::create();
  alertLayer->setName("alert_layer");
  addChild(alertLayer, 10);
  kiro::Alert::setAlertLayer(alertLayer);
  // The sale goes on in OnTouchSellSure, the handler given to the alert; until that is called
  // nothing is sent and the marks stay.
  kiro::AlertTrueOrCancel* alert =
      kiro::AlertTrueOrCancel::create(this, alert_selector(SC_Zhuangbei::OnTouchSellSure), nullptr);
  if (!alert) return;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Label* content = engine::Label::create(text("A431"), kTextFont, 28, engine::Size(480, 160),
                                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  content->setPosition(win.width / 2, win.height / 2);
  ViewHelper::addTextBorder(content);
  alert->addContent(content);
  alert->showAlert();
}

// Sends the unique ids and changes nothing locally. Pieces, coins and marks wait for onRecvSold,
// which finds the sold pieces through m_sellList, so the list must not be emptied here.
void SC_Zhuangbei::OnTouchSellSure() {
  std::vector<std::string> ids;
  for (int i : m_sellList) ids.push_back(m_cells[static_cast<size_t>(i)].piece->getUniqueId());
  if (!ids.empty()) Client::getInstance()->request_equip_sell(ids);
}

void SC_Zhuangbei::OnTouchBack(engine::Ref*) {
  click();
  m_selected = -1;
  // Cleared before refresh so that worn pieces get their cells back.
  m_sell = false;
  refresh();
  SellMode(false);
  m_sellList.clear();
}

// The payload is not read: what was sold is taken from the marks still held in m_sellList.
void SC_Zhuangbei::onRecvSold(const game::m_equips_sold*) {
  PlayerRecord* r = record();
  int total = 0;
  // The cells go when the pieces do: gather them first.
  std::vector<Equipment*> sold;
  for (int i : m_sellList)
    if (i >= 0 && i < static_cast<int>(m_cells.size())) sold.push_back(m_cells[static_cast<size_t>(i)].piece);
  for (Equipment* piece : sold) {
    const ItemKind kind = itemKindOf(piece->GetID());
    if (!isEquipment(kind)) continue;
    // Worked out before the piece is removed, because it reads the piece's id and level, and the
    // piece may no longer exist afterwards.
    const int credit = salePays(piece);
    // The casts rely on the kind derived from the piece's id matching its class. Whatever
    // equipment is not a weapon, armour or horse is removed as an ornament.
    switch (kind) {
      case ItemKind::Weapon: r->RemoveWeapon(static_cast<Weapon*>(piece)); break;
      case ItemKind::Armour: r->RemoveDefence(static_cast<Defence*>(piece)); break;
      case ItemKind::Horse: r->RemoveHorse(static_cast<Horse*>(piece)); break;
      default: r->RemoveOrnament(static_cast<Ornament*>(piece)); break;
    }
    if (credit > 0) {
      total += credit;
      r->setCoinNum(r->getCoinNum() + credit);
      // The strip at the top shows the player's coins, so it is redrawn after each credit if it
      // exists.
      if (ShareLayerManager::peekInstance())
        if (auto* strip = dynamic_cast<CPlayerInfoLayer*>(
                ShareLayerManager::GetSingletonPtr()->GetLayer(ShareLayerManager::kPlayerInfo)))
          strip->refresh();
    }
  }
  // One message covers the whole sale: pieces paying 120 and 0 show a total of 120. If none of
  // them paid, a fixed text appears, and if no piece was found there is no message.
  if (!sold.empty())
    MessageLayer::show(total > 0 ? TextFormat::format("%s%d %s", {text("A639"), total, text("A76")}) : text("T_2"),
                       MessageLayer::kMessageNormal);
  // The marks are indices into the old cells, so they go before refresh replaces those. m_sell is
  // left alone, and the screen stays in sell mode for another round.
  m_sellList.clear();
  refresh();
}

void SC_Zhuangbei::onRecvEnhanced(const game::m_equips_update* payload) {
  if (payload) engine::log("equip update to: %d", payload->level());
  // Runs even without a payload: the levels, values and prices in the cells are fixed texts, so
  // they follow a change only when the cells are built again.
  refresh();
}
