/*
 * Shows received gifts in a pop-up, as a single card or a scrolling list, and hands control on
 * when it closes. The gifts must be added through setData before the layer first enters, because
 * onEnter builds once. build lets chooseView pick layout and view, loads the card into m_card,
 * wires its buttons and calls the matching draw method, which fills widgets found by their layout
 * names. The pop-up ends through onClose, or through closeEmpty when there is nothing to show; the
 * left button of a single card instead opens the scene that goes with the gift's kind.
 */
#include "game/Layer/ResultLayer.h"

#include <cstdio>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/DataContainer.h"
#include "core/Net/MessageCenter.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Consumable.h"
#include "core/Record/Ghost.h"
#include "core/Record/ItemKind.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/XmlTables.h"
#include "core/Record/cTables.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/SceneMgr.h"

namespace {

constexpr int kClickSound = 3;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

void click() {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(kClickSound);
}

// The result is always 2 to 6, with 2 standing in for a missing table manager or a star outside
// the range. The picture names depend on this: star + 5 gives S_wk7 to S_wk11, and star - 1 gives
// KP01 to KP05 and B_wk1 to B_wk5.
int starOf(int id) {
  int star = CDataManager::Instance() ? CDataManager::Instance()->GetStartById(id) : 2;
  return star < 2 || star > 6 ? 2 : star;
}

std::string smallFrame(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "S_wk%d.png", starOf(id) + 5);
  return name;
}

// This and the next two lookups give an empty string when there is no table manager, so the draw
// methods need no test of their own.
std::string nameOf(int id) { return CDataManager::Instance() ? CDataManager::Instance()->GetNameByID(id) : ""; }
std::string desOf(int id) { return CDataManager::Instance() ? CDataManager::Instance()->GetDesByID(id) : ""; }
std::string pictureOf(int id) { return CDataManager::Instance() ? CDataManager::Instance()->GetImageSById(id) : ""; }

}  // namespace

// The flag is not used. The base gets no layout because the right one depends on the gifts, which
// arrive after construction; build loads it as a separate child.
ResultLayer::ResultLayer(bool) : LayerBase(nullptr) { setTouchPriority(kDefaultPriority); }

ResultLayer::~ResultLayer() = default;

// Appends one gift per call and merges nothing: the same type added twice makes two entries, and
// so a list instead of a card.
void ResultLayer::setData(int type, std::string uniqueId, int count, int level) {
  m_gifts.emplace_back(type, std::move(uniqueId), count, level);
}

// Decides from the number of gifts and, for a single one, from its kind; it reads no member state.
// Two weapons give ItemList.json, one weapon gives ItemDetail.json. For kViewNone the file name
// stays empty, so a caller must check the view before loading it.
ResultLayer::View ResultLayer::chooseView(const std::vector<Gift>& gifts, std::string* layout) {
  std::string file;
  View view = kViewNone;
  if (gifts.size() > 1) {
    file = "ItemList.json";
    view = kViewList;
  } else if (gifts.size() == 1) {
    switch (itemKindOf(gifts[0].type)) {
      case ItemKind::Souls:
      case ItemKind::Consumable:
      case ItemKind::Fragment:
        file = "Reward_Item.json";
        view = kViewItem;
        break;
      case ItemKind::Skill:
      case ItemKind::Weapon:
      case ItemKind::Armour:
      case ItemKind::Horse:
      case ItemKind::Ornament:
        file = "ItemDetail.json";
        view = kViewEquip;
        break;
      // These kinds have no card of their own, so a single one is shown as a list with one row.
      case ItemKind::Currency:
      case ItemKind::LuckyEnvelope:
        file = "ItemList.json";
        view = kViewList;
        break;
      default:
        break;  // a kind no reply hands out alone: the pop-up stays an empty, transparent layer
    }
  }
  if (layout) *layout = file;
  return view;
}

void ResultLayer::onEnter() {
  LayerBase::onEnter();
  if (!m_built) build();
}

void ResultLayer::build() {
  // Set before the early return as well, so entering again neither loads a second card nor
  // schedules another close.
  m_built = true;
  std::string file;
  m_view = chooseView(m_gifts, &file);
  if (m_view == kViewNone) {
    // Nothing to show (no gift, or a kind no card is made for): the pop-up closes itself on the next
    // frame and hands on to the next queued notice, so it never blocks the screen.
    scheduleOnce("close_empty", [this](float) { closeEmpty(); }, 0);
    return;
  }
  m_card = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(file));
  // The two card layouts name the same three buttons differently; picking the names here lets the
  // code below serve both. They stay null for the list, whose branch does not read them.
  const char *leftName = nullptr, *rightName = nullptr, *closeName = nullptr;
  if (m_view == kViewItem) {
    leftName = "bt_left", rightName = "bt_Right", closeName = "ButtonClose";
  } else if (m_view == kViewEquip) {
    leftName = "btn_left", rightName = "btn_right", closeName = "btn_close";
    if (auto* drag = dynamic_cast<engine::ScrollView*>(m_card->GetUIWidget("ItemDrag")))
      drag->setDirection(engine::ScrollDirection::Vertical);
  }
  // The list has two closing buttons and no left button, so m_left stays null in this view.
  if (m_view == kViewList) {
    m_card->MapRelease("btClose", widget_selector(ResultLayer::onClose), this);
    m_card->MapRelease("bt_sure", widget_selector(ResultLayer::onClose), this);
    if (auto* sure = dynamic_cast<engine::Button*>(m_card->GetUIWidget("bt_sure")))
      sure->setTitleFontName("res/hkktl_W9.ttf");
  } else {
    if (auto* right = dynamic_cast<engine::Button*>(m_card->GetUIWidget(rightName))) {
      right->setTitleText(text("A58"));
      right->setTitleFontName("res/hkktl_W9.ttf");
      right->setTitleFontSize(30);
    }
    m_card->MapRelease(rightName, widget_selector(ResultLayer::onClose), this);
    m_card->MapRelease(closeName, widget_selector(ResultLayer::onClose), this);
    m_left = m_card->GetUIWidget(leftName);
    if (auto* left = dynamic_cast<engine::Button*>(m_left)) {
      // The caption depends on the kind, as does the scene that onLeft opens, but the two are not
      // paired one to one: souls and skills share A532 and lead to different scenes. A new kind
      // needs a look at both places.
      const ItemKind kind = itemKindOf(m_gifts[0].type);
      const char* key = kind == ItemKind::Souls || kind == ItemKind::Skill ? "A532"
                        : isEquipment(kind)                                ? "A80"
                        : kind == ItemKind::Consumable                     ? "A2"
                                                                           : "A366";
      left->setTitleText(text(key));
      left->setTitleFontSize(32);
    }
    m_card->MapRelease(leftName, widget_selector(ResultLayer::onLeft), this);
  }
  if (!m_card->getParent()) addChild(m_card);
  // The card follows the layer: one above it when the layer was raised to kAbovePriority, else
  // kCardPriority. The value is read once here, so a raise has to happen before the layer first
  // enters.
  m_card->setTouchPriority(getTouchPriority() == kAbovePriority ? getTouchPriority() + 1 : kCardPriority);
  m_card->setTouchEnabled(true);
  if (m_view == kViewItem) drawItem();
  else if (m_view == kViewEquip) drawEquip();
  else drawList();
}

// Does nothing when the layout lacks the name or the widget is not a label, so a misspelt name
// shows up as unchanged text and not as a crash. m_card must already be loaded.
void ResultLayer::setLabel(const char* name, const std::string& value, float size) {
  if (auto* label = dynamic_cast<engine::LabelWidget*>(m_card->GetUIWidget(name))) {
    label->setFontName("res/minijian.ttf");
    label->setFontSize(size);
    label->setText(value);
  }
}

// Two different numbers can appear on this card. The description of souls and consumables tells
// the amount received, while Item_num shows what the player's record holds of that type. With 5
// received and 12 on record, the text says 5 and the number is 12. Without a record entry, and for
// fragments, the number is the received amount.
void ResultLayer::drawItem() {
  const Gift& gift = m_gifts[0];
  const ItemKind kind = itemKindOf(gift.type);
  int shown = gift.count;
  engine::Widget* use = m_card->GetUIWidget("TextYongTu");
  if (kind == ItemKind::Souls) {
    setLabel("TextYongTu", text("E37"), 20);
    // The two texts are joined into one format before filling, so their placeholders together must
    // take the name first and the count second.
    setLabel("TextJieShao", TextFormat::format(text("A639") + text("A640"), {nameOf(gift.type), gift.count}), 25);
    if (PlayerRecord* record = PlayerRecord::peekInstance())
      if (Ghost* ghost = record->GetGhostByType(gift.type)) shown = ghost->getCount();
  } else if (kind == ItemKind::Consumable) {
    if (use) use->setVisible(false);
    setLabel("TextJieShao", TextFormat::format(text("A141"), {gift.count}) + nameOf(gift.type), 25);
    if (PlayerRecord* record = PlayerRecord::peekInstance())
      if (Consumable* stack = record->getConsumableByType(gift.type)) shown = stack->getCount();
  } else {
    if (use) use->setVisible(false);
    setLabel("TextJieShao", text("D116"), 25);
  }
  if (auto* img = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("item_img"))) {
    img->loadTexture(pictureOf(gift.type));
    img->setScale(0.9f);
    img->setZOrder(1);
  }
  if (auto* frame = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("Item_frame"))) {
    frame->loadTexture(smallFrame(gift.type));
    frame->setZOrder(0);
  }
  setLabel("Item_Name", nameOf(gift.type), 23);
  setLabel("TextDetail", desOf(gift.type), 20);
  setLabel("Item_num", TextFormat::format("%d", {shown}), 29);
}

void ResultLayer::drawEquip() {
  const Gift& gift = m_gifts[0];
  // Hides the parts of the detail layout that this card does not fill; names the layout lacks are
  // skipped.
  for (const char* hidden : {"qiangliBg", "imageHeroNumFrame", "PanelMess", "info_skill", "item_yuan", "text_Fate1",
                             "info_equ_enhance_panel"})
    if (engine::Widget* w = m_card->GetUIWidget(hidden)) w->setVisible(false);
  if (engine::Widget* drag = m_card->GetUIWidget("ItemDrag")) drag->setTouchEnabled(false);
  if (engine::Widget* add = m_card->GetUIWidget("Panel_add")) add->setVisible(true);
  const int star = starOf(gift.type);
  char back[32], border[32];
  // The zero is part of the format, which works because star - 1 is a single digit from 1 to 5.
  // Star 4 gives KP03_2.png for the back and KP03_1.png for the border.
  std::snprintf(back, sizeof back, "KP0%d_2.png", star - 1);
  std::snprintf(border, sizeof border, "KP0%d_1.png", star - 1);
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("img_back"))) w->loadTexture(back);
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("img_border"))) w->loadTexture(border);
  if (auto* content = m_card->GetUIWidget("image_content"))
    content->setVisible(itemKindOf(gift.type) == ItemKind::Skill);
  setLabel("text_name", nameOf(gift.type), 30);
  // The level is a fixed text; the gift's own level is not used on this card.
  setLabel("otherLvNuum", "1", 26);
  setLabel("info_text_des", desOf(gift.type), 28);
  static const char* const kTypePictures[] = {"KP15_1.png", "KP15.png", "KP13.png", "KP12.png", "KP14.png"};
  static const char* const kSignPictures[] = {"KP18.png", "KP11.png", "KP21.png", "KP20.png", "KP19.png"};
  // Skill first, then the four equipment kinds.
  const ItemKind kind = itemKindOf(gift.type);
  // Indexes both five-entry tables above, so it must stay within 0 to 4. That holds as long as
  // chooseView sends just skills and the four equipment kinds here and equipmentTypeOf follows the
  // tables' order.
  const size_t picture = static_cast<size_t>(equipmentTypeOf(kind));
  CDataManager* data = CDataManager::Instance();
  const char* typePicture = kTypePictures[picture];
  std::string added;
  if (kind == ItemKind::Skill) {
    // A skill shows its effect's picture and its base percent.
    const cSkillItem* skill = data ? data->GetSkill(gift.type) : nullptr;
    // A skill without a table row counts as effect 0 with base 0, so the card is still drawn.
    const int effect = skill ? skill->effectType : 0;
    const int base = skill ? static_cast<int>(skill->baseValue) : 0;
    // A range test, which relies on attack being the lowest and power the highest of these
    // constants. An effect inserted between them would get a percent sign too.
    const bool percent = effect >= kSkillAttack && effect <= kSkillPower;
    switch (effect) {
      case kSkillAttack: typePicture = "KP15.png"; break;
      case kSkillDefence: typePicture = "KP13.png"; break;
      case kSkillLife: typePicture = "KP12.png"; break;
      case kSkillPower: typePicture = "KP14.png"; break;
      default: typePicture = "KP15_1.png"; break;
    }
    // The percent sign goes in as an argument, which keeps it out of the format itself. The base
    // was cut to a whole number above, so 12.7 on an attack skill reads "+ 12%".
    added = percent ? TextFormat::format("+ %d%s", {base, "%"}) : TextFormat::format("+ %d", {base});
  } else {
    const cEquipItem* equip = nullptr;
    if (data) {
      // Each equipment kind has its own table; the last branch is left for ornaments. A missing
      // row ends as "+ 0".
      if (kind == ItemKind::Weapon) equip = data->GetWeapon(gift.type);
      else if (kind == ItemKind::Armour) equip = data->GetArmor(gift.type);
      else if (kind == ItemKind::Horse) equip = data->GetHorse(gift.type);
      else equip = data->GetOrnament(gift.type);
    }
    added = TextFormat::format("+ %d", {equip ? static_cast<int>(equip->baseValue) : 0});
  }
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("ImagType"))) w->loadTexture(typePicture);
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("item_sign")))
    w->loadTexture(kSignPictures[picture]);
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("item_Quality"))) {
    const st_resource* res = XmlResource::getInstance()->getResByType(gift.type);
    // Without a large picture in the table, the layout's own picture stays.
    if (res && !res->img_l.empty()) w->loadTexture(res->img_l);
  }
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("image_content"))) {
    char contentFrame[32];
    // Numbered from star - 1, unlike the small frames: star 6 gives B_wk5.png here but S_wk11.png
    // in smallFrame.
    std::snprintf(contentFrame, sizeof contentFrame, "B_wk%d.png", star - 1);
    if (kind == ItemKind::Skill) w->loadTexture(contentFrame);
  }
  if (auto* w = dynamic_cast<engine::ImageView*>(m_card->GetUIWidget("image_title"))) w->loadTexture("Gy28.png");
  if (auto* w = dynamic_cast<engine::LabelWidget*>(m_card->GetUIWidget("LabelAddNum"))) {
    w->setFontName("res/hkktl_W9.ttf");
    w->setFontSize(30);
    w->setColor(engine::Color3B(255, 162, 0));
    w->setText(added);
    ViewHelper::addTextBorder(w);
  }
  struct Font {
    const char* name;
    float size;
  };
  for (Font f : {Font{"other_lv", 25}, Font{"info_title", 34}}) {
    if (auto* w = dynamic_cast<engine::LabelWidget*>(m_card->GetUIWidget(f.name))) {  // layout-name
      w->setFontName("res/hkktl_W9.ttf");
      w->setFontSize(f.size);
    }
  }
  if (auto* right = dynamic_cast<engine::Button*>(m_card->GetUIWidget("btn_right"))) {
    // Replaces the caption A58 that build gave this button; it takes effect because build sets its
    // captions before it calls this method.
    right->setTitleText(text("A292"));
    right->setTitleFontSize(32);
  }
}

// Rows are placed from the top down in the order the gifts were added. The panel reserves 135 per
// gift while rows are 130 apart. If three gifts make the panel 405 high, the frames sit at 344,
// 214 and 84 and the names at 380, 250 and 120.
void ResultLayer::drawList() {
  auto* drag = dynamic_cast<engine::ScrollView*>(m_card->GetUIWidget("DragItems"));
  ENGINE_FOUND(drag, "widget", "DragItems");
  drag->setInnerContainerSize(engine::Size(570, 135.0f * static_cast<float>(m_gifts.size())));
  // A short list keeps the panel at its view height: the rows still start at its top.
  const float inner = drag->getInnerContainerSize().height;
  for (size_t i = 0; i < m_gifts.size(); ++i) {
    const Gift& gift = m_gifts[i];
    const float top = inner - 61 - 130.0f * static_cast<float>(i);
    const ItemKind kind = itemKindOf(gift.type);
    const bool small =
        kind == ItemKind::Skill || kind == ItemKind::Souls || gift.type == itemid::kLuckyEnvelope;
    // The lucky envelope has a fixed frame, outside the range that smallFrame can give.
    engine::ImageView* frame =
        engine::ImageView::create(gift.type == itemid::kLuckyEnvelope ? "S_wk13.png" : smallFrame(gift.type));
    frame->setName("row_frame");
    frame->setPosition(engine::Point(60, top));
    // The frame lies over the picture here, order 1 against 0, the reverse of the orders drawItem
    // sets.
    drag->addChild(frame, 1);
    engine::ImageView* picture = engine::ImageView::create(pictureOf(gift.type));
    picture->setPosition(engine::Point(60, top));
    if (small) picture->setScale(0.8f);
    drag->addChild(picture, 0);
    if (gift.type == itemid::kLuckyEnvelope) {
      engine::LabelWidget* level = engine::LabelWidget::create();
      level->setFontSize(22);
      level->setText(TextFormat::format("%d", {gift.level}));
      const engine::Size& s = frame->getSize();
      // The offset is a share of the frame's size, so it follows the picture that was loaded: a
      // frame of 100 by 100 puts the level at (-28, -30).
      level->setPosition(engine::Point(-0.28f * s.width, -0.3f * s.height));
      frame->addChild(level);
    }
    engine::LabelWidget* name = engine::LabelWidget::create();
    name->setName("row_name");
    name->setFontSize(28);
    name->setColor(engine::Color3B(0, 0, 0));
    // Anchored at the left edge, so names of different lengths all start at x 150.
    name->setAnchorPoint(engine::Point(0, 0.5f));
    name->setText(nameOf(gift.type));
    name->setPosition(engine::Point(150, inner - 25 - 130.0f * static_cast<float>(i)));
    drag->addChild(name);
    engine::LabelWidget* countKey = engine::LabelWidget::create();
    countKey->setFontSize(28);
    countKey->setColor(engine::Color3B(0, 0, 0));
    countKey->setAnchorPoint(engine::Point(0, 0.5f));
    countKey->setText(text("A117"));
    // Measured from the name's height, so the name's font size, text and position must be set
    // first. A name at 380 that is 30 high puts the count line at 380 - 54 = 326. The caption and
    // the number share this height.
    const float lineY = name->getPositionY() - 1.8f * name->getSize().height;
    countKey->setPosition(engine::Point(150, lineY));
    drag->addChild(countKey);
    engine::LabelWidget* count = engine::LabelWidget::create();
    count->setName("row_count");
    count->setFontSize(28);
    count->setColor(engine::Color3B(0, 0, 0));
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setText(TextFormat::format("%d", {gift.count}));
    count->setPosition(engine::Point(250, lineY));
    drag->addChild(count);
  }
}

// Pushes the stored message whenever its id is not 0, without the level-up condition of onClose,
// and leaves the guide steps alone. The guard keeps the layer alive after its parent has let go of
// it.
void ResultLayer::closeEmpty() {
  engine::RefGuard guard(this);
  removeFromParentAndCleanup(true);
  const int key = DataContainer::getInstance()->getTestId();
  if (key != 0) MessageCenter::getInstance()->pushMessage(key);
}

void ResultLayer::onClose(engine::Ref*) {
  click();
  // Removing the layer can drop its last reference while this method is still running; the guard
  // holds it to the end.
  engine::RefGuard guard(this);
  removeAllChildrenWithCleanup(true);
  // Both pointers refer to widgets that have just been removed, so they are cleared before
  // anything else can use them.
  m_card = nullptr;
  m_left = nullptr;
  removeFromParentAndCleanup(true);
  DataContainer* data = DataContainer::getInstance();
  // Comes after the removal, so whatever the message opens does not share the screen with this
  // pop-up.
  if (data->isPlayerUpLv()) MessageCenter::getInstance()->pushMessage(data->getTestId());
  // Closing a step releases the overlay: each call asks for it again.
  GuideLayer::getInstance()->close(45);
  // The steps go in pairs, 45 to 46 and 57 to 58, with the old one closed before its follower
  // starts. Both pairs are tried on each close; this method does not check which step is active.
  GuideLayer::getInstance()->startGuide(46);
  GuideLayer::getInstance()->close(57);
  GuideLayer::getInstance()->startGuide(58);
}

// Looks at the first gift alone, which is enough because the left button is wired just for
// single-gift cards. It changes the scene without removing the pop-up itself and without pushing
// the message or guide steps that onClose handles.
void ResultLayer::onLeft(engine::Ref*) {
  click();
  if (m_gifts.empty()) return;
  const int type = m_gifts[0].type;
  DataContainer* data = DataContainer::getInstance();
  SceneMgr* scenes = SceneMgr::GetSingletonPtr();
  switch (itemKindOf(type)) {
    case ItemKind::Souls:
      // Stored before the scene change so that the value is in place when the scene starts. Souls
      // use 3 and the hero rune below uses 2 for the same scene.
      data->setWuJiangType(3);
      scenes->changeSceneTo(SS_Wujiang, false);
      break;
    case ItemKind::Skill: scenes->changeSceneTo(SS_WuGong, false); break;
    case ItemKind::Weapon:
    case ItemKind::Armour:
    case ItemKind::Horse:
    case ItemKind::Ornament: scenes->changeSceneTo(SS_Zhuangbei, false); break;
    case ItemKind::Consumable:
      // The one consumable that does not lead to SS_BaoGuo.
      if (type == itemid::kHeroRune) {
        data->setWuJiangType(2);
        scenes->changeSceneTo(SS_Wujiang, false);
      } else {
        scenes->changeSceneTo(SS_BaoGuo, false);
      }
      break;
    case ItemKind::Fragment: scenes->changeSceneTo(SS_Experience, false); break;
    // Currency and lucky envelopes end here; they appear just in the list, which has no left
    // button.
    default:
      break;
  }
}
