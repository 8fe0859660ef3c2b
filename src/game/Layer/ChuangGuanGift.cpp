/*
 * Shows stage rewards as a pop-up layer, in one of two modes chosen by the constructor. Normally
 * it walks the gift list one view at a time: addOther picks a view by item kind, and the view's
 * buttons either jump to the scene for that item or advance m_index and call addOther again. Lucky
 * envelopes are held back during the walk and shown together in one list at its end. In sweep mode
 * a single list shows what each run earned, and building that list also credits coins and hero
 * experience to the player's record. The view builders share m_view, the one view on screen, which
 * has to be removed before the next is added.
 */
#include "game/Layer/ChuangGuanGift.h"
#include "game/Common/ScreenBasics.h"

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ResultGuideLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Defence.h"
#include "core/Record/Ghost.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/ItemKind.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Consumable.h"
#include "core/Record/Skill.h"
#include "core/Record/Weapon.h"
#include "core/Record/cLevel.h"
#include "core/Record/cTables.h"
#include "game/Scene/SceneBase.h"
#include "game/Scene/SceneMgr.h"
#include "core/Net/MessageCenter.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

// One flag for all instances of the layer: once the first reveal has been played, a touch on a
// later pop-up no longer starts it.
bool ChuangGuanGift::s_revealed = false;

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// Callers test the result for null and fall back to empty text, zero values or star 2, so a view
// can still be built without the tables.
CDataManager* data() { return CDataManager::Instance(); }

// Keeps the star within 2..6, because callers build picture file names from it. A value outside
// the range becomes 2 and not the nearest bound: 7 gives 2, and so does 0.
int starOf(int id) {
  int star = data() ? data()->GetStartById(id) : 2;
  return star < 2 || star > 6 ? 2 : star;
}

// Does nothing for a null widget or one that is not a button, so the result of getWidgetByName can
// be passed in unchecked.
void setTitle(engine::Widget* w, const std::string& title, float size) {
  auto* button = dynamic_cast<engine::Button*>(w);
  if (!button) return;
  button->setTitleText(title);
  button->setTitleFontName(kTitleFont);
  button->setTitleFontSize(size);
  if (button->getTitleRenderer()) ViewHelper::addTextBorder(button->getTitleRenderer());
}

// Returns the label so that the caller can go on to change its size or font, or null when the
// widget is missing or is not a label. It sets kTextFont, so a caller that wants another font must
// set it afterwards.
engine::LabelWidget* setText(engine::Widget* w, const std::string& value, bool border) {
  auto* label = dynamic_cast<engine::LabelWidget*>(w);
  if (!label) return nullptr;
  label->setFontName(kTextFont);
  label->setText(value);
  if (border) ViewHelper::addTextBorder(label);
  return label;
}

// Sets font, size and text before returning, because the list builders read the label's getSize()
// at once to place the next element beside or below it.
engine::LabelWidget* rowLabel(engine::Node* parent, const std::string& value, float size) {
  engine::LabelWidget* label = engine::LabelWidget::create();
  label->setFontName(kTextFont);
  label->setFontSize(size);
  label->setText(value);
  parent->addChild(label);
  return label;
}

// Finds a chapter through the id of its first level, chapterIndex * 100 + 1, so chapter 3 is
// looked up as 301. Gives null when the tables, the chapter or the stage are not found.
const subLevel* stageOf(int stageId, int chapterIndex) {
  cLevelItem* chapter = data() ? data()->GetLevel(chapterIndex * 100 + 1) : nullptr;
  if (!chapter) return nullptr;
  for (const subLevel& s : chapter->GetStages())
    if (s.id == stageId) return &s;
  return nullptr;
}

}  // namespace

ChuangGuanGift::ChuangGuanGift(bool sweep) : LayerBase(static_cast<const char*>(nullptr)), m_sweep(sweep) {
  setTouchPriority(kTouchPriority);
  // Touches stay off until onEnterTransitionDidFinish turns them on, so the pop-up cannot be
  // pressed while a scene transition is still running.
  setTouchEnabled(false);
  GuideLayer::getInstance()->startGuide(13);
  // The gifts must be in place before either branch below, since both addLianZhaon and addOther
  // read m_gifts while they build their view.
  if (DataContainer* container = DataContainer::getInstance()) m_gifts = container->getGiftData();
  if (m_sweep) {
    addLianZhaon();
  } else {
    m_index = 0;
    addOther();
  }
  // Runs after the first view is built because it hides that view behind the reveal animation. It
  // applies in both modes, but only while getNewbie() is at most 6. The z-order of 50 puts the
  // guide above the view, and onTouchBegan makes the view visible again.
  PlayerRecord* record = PlayerRecord::peekInstance();
  // The reveal needs a reward to reveal: without one the first view shows at once.
  if (record && record->getNewbie() <= 6 && !m_guide && !m_gifts.empty() && m_view) {
    m_view->setVisible(false);
    m_guide = ResultGuideLayer::create();
    m_guide->setItemType(m_gifts.front().type);
    addChild(m_guide, 50);
  }
}

ChuangGuanGift::~ChuangGuanGift() = default;

void ChuangGuanGift::onEnterTransitionDidFinish() {
  LayerBase::onEnterTransitionDidFinish();
  setTouchEnabled(true);
}

bool ChuangGuanGift::onTouchBegan(engine::Touch* touch) {
  LayerBase::onTouchBegan(touch);
  // The first touch plays the reveal and brings back the view that the constructor hid. Clearing
  // m_guide afterwards keeps the layer from using a pointer to a node that will be gone.
  if (!s_revealed && m_guide && GuideLayer::m_current_index <= 16) {
    s_revealed = true;
    m_guide->runAnimation();
    if (m_view) m_view->setVisible(true);
    m_guide = nullptr;  // it removes itself when the reveal ends
  }
  // Claims the touch in every case, whether or not it started the reveal.
  return true;
}

// Maps an item to the scene where it is used; the four equipment kinds share one scene. The result
// is -1 for a kind without a scene, and OnTouchReplace then stays where it is.
int ChuangGuanGift::sceneForItem(int itemId) {
  switch (itemKindOf(itemId)) {
    case ItemKind::Souls: return SS_Wujiang;
    case ItemKind::Skill: return SS_WuGong;
    case ItemKind::Weapon:
    case ItemKind::Armour:
    case ItemKind::Horse:
    case ItemKind::Ornament: return SS_Zhuangbei;
    case ItemKind::Consumable: return SS_BaoGuo;
    case ItemKind::Fragment: return SS_Experience;
    case ItemKind::LuckyEnvelope: return SS_FuLi;
    default: return -1;
  }
}

// The item id travels in the button's tag, so each view builder has to call setTag on a button
// before connecting it to this handler.
void ChuangGuanGift::OnTouchReplace(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button) return;
  const int state = sceneForItem(button->getTag());
  if (state < 0) return;
  // Set before the scene change, so that the value is already there when the new scene is built.
  if (state == SS_Wujiang) DataContainer::getInstance()->setWuJiangType(3);
  SceneMgr::GetSingletonPtr()->changeSceneTo(state, false);
}

// Moves on to the next gift. The old view must go first: addOther reads a null m_view as a layout
// that failed to load, and a view left over from the previous gift would hide that failure.
// addOther comes last because it may remove this layer from its parent.
void ChuangGuanGift::OnTouchClose(engine::Ref*) {
  click();
  GuideLayer::getInstance()->close(16);
  GuideLayer::getInstance()->startGuide(17);
  removeView();
  ++m_index;
  addOther();
}

void ChuangGuanGift::OnClose(engine::Ref*) {
  click();
  // The message goes out before removeFromParent, which can release the layer, so no member may be
  // used after that call.
  if (m_sweep) MessageCenter::getInstance()->pushMessage(DataContainer::getInstance()->getTestId());
  removeFromParent();
}

// Clears m_view as well as removing the widget, so a second call does nothing and addOther's null
// test stays meaningful.
void ChuangGuanGift::removeView() {
  if (!m_view) return;
  removeWidget(m_view);
  m_view = nullptr;
}

// Loads a layout, centres it and records it in m_view. When the layout does not load it returns
// null and leaves m_view as it was. With grow set, the view swells from a tenth of its size to
// full size in half a second; otherwise it appears at full size.
engine::Panel* ChuangGuanGift::addView(const char* layout, bool grow) {
  engine::Panel* view = engine::LayoutReader::widgetFromFile(ResManager::GetSingletonPtr()->GetJsonPath(layout));
  if (!view) return nullptr;
  view->setAnchorPoint(engine::Point(0.5f, 0.5f));
  view->setPosition(320, 480);
  ViewHelper::attachTo(view, ViewHelper::kAttachToCenter);
  addWidget(view);
  if (grow) {
    view->setScale(0.1f);
    view->runAction(engine::ScaleTo::create(0.5, 1.0f));
  }
  m_view = view;
  return view;
}

// Goes through the gifts from m_index until one has a view to show, then returns and waits for a
// button. With envelope, weapon, envelope, the first call gathers index 0 and shows index 1. After
// the weapon is closed, index 2 is gathered, the end is reached and addZhidian lists both
// envelopes.
void ChuangGuanGift::addOther() {
  while (true) {
    if (m_index >= static_cast<int>(m_gifts.size())) {
      // Gathered gifts are shown when the walk ends, whatever kind of gift came after them.
      if (!m_gathered.empty()) {
        addZhidian();
        return;
      }
      // Reached when the walk is over and no envelope was gathered: the pop-up takes itself away.
      removeFromParent();
      return;
    }
    const Gift& gift = m_gifts[static_cast<size_t>(m_index)];
    const ItemKind kind = itemKindOf(gift.type);
    // Gathered gifts advance the index here, while a gift that is shown leaves it alone until
    // OnTouchClose steps past it.
    if (kind == ItemKind::LuckyEnvelope) {
      m_gathered.push_back(gift);
      ++m_index;
      continue;
    }
    if (kind == ItemKind::Souls || kind == ItemKind::Consumable) {
      addWuPing(gift);
    } else if (kind == ItemKind::Skill || isEquipment(kind)) {
      addEquip(gift);
    } else if (kind == ItemKind::Fragment) {
      addPartBook(gift);
    } else {
      // No view shows this kind: pass it by rather than leave the pop-up empty.
      engine::log("stage reward: no view for item %d, passed by", gift.type);
      ++m_index;
      continue;
    }
    // The builders return nothing, so m_view is the only sign of success. This works because it is
    // null on entry, both on the first call and after removeView.
    if (!m_view) {
      ++m_index;  // the view's layout did not load (the reader has logged why)
      continue;
    }
    return;
  }
}

void ChuangGuanGift::addWuPing(const Gift& gift) {
  engine::Panel* view = addView("Reward_Item.json", true);
  if (!view) return;
  engine::Widget* left = view->getWidgetByName("bt_left");
  engine::Widget* right = view->getWidgetByName("bt_Right");
  setTitle(left, text("A366"), 30);
  setTitle(right, text("A58"), 30);
  if (left) {
    left->setTag(gift.type);
    left->setTouchEnabled(true);
    left->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchReplace));
  }
  if (right) {
    right->setTouchEnabled(true);
    right->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchClose));
  }
  if (engine::Widget* close = view->getWidgetByName("ButtonClose")) {
    close->setTouchEnabled(true);
    close->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchClose));
  }
  const std::string name = data() ? data()->GetNameByID(gift.type) : std::string();
  // Starts from the size of the gift and is replaced by the record's own count if an entry of the
  // same type exists. A gift of 5 with 12 in the record shows 12; with no entry it shows 5.
  int owned = gift.count;
  PlayerRecord* record = PlayerRecord::peekInstance();
  if (itemKindOf(gift.type) == ItemKind::Souls) {
    setTitle(left, text("A532"), 32);
    setText(view->getWidgetByName("TextYongTu"), text("E37"), false);
    // The two strings are joined before formatting, so the name and the count fill the
    // placeholders in order across both.
    setText(view->getWidgetByName("TextJieShao"),
            TextFormat::format(text("A639") + text("A640"), {name, gift.count}), false);
    if (record)
      for (Ghost* ghost : record->getGhostList())
        if (ghost->getType() == gift.type) owned = ghost->getCount();
  } else {
    setTitle(left, text("A2"), 32);
    if (engine::Widget* use = view->getWidgetByName("TextYongTu")) use->setVisible(false);
    // Only the count goes through the format; the name is appended afterwards, so a percent sign
    // in it could not be taken for a placeholder.
    setText(view->getWidgetByName("TextJieShao"), TextFormat::format(text("A141"), {gift.count}) + name, false);
    if (record)
      for (Consumable* c : record->getConsumableList())
        if (c->getType() == gift.type) owned = c->getCount();
  }
  setText(view->getWidgetByName("TextDetail"), data() ? data()->GetDesByID(gift.type) : std::string(), false);
  setText(view->getWidgetByName("Item_Name"), name, true);
  setText(view->getWidgetByName("Item_num"), TextFormat::format("%d", {owned}), true);
  if (auto* m = dynamic_cast<engine::LabelWidget*>(view->getWidgetByName("Label_m"))) m->setFontName(kTextFont);
  if (auto* frame = dynamic_cast<engine::ImageView*>(view->getWidgetByName("Item_frame"))) {
    // With starOf limited to 2..6, this names S_wk7.png to S_wk11.png. The frame's z-order of 0
    // keeps it behind the item picture, which gets 1.
    frame->loadTexture(TextFormat::format("S_wk%d.png", {starOf(gift.type) + 5}));
    frame->setZOrder(0);
  }
  if (auto* img = dynamic_cast<engine::ImageView*>(view->getWidgetByName("item_img"))) {
    img->loadTexture(data() ? data()->GetImageSById(gift.type) : std::string());
    img->setZOrder(1);
    if (gift.type >= -999 && gift.type <= 999) img->setScale(0.83f);
  }
}

// One layout serves skills and all equipment. The kind decides the record class, the table to
// read, the pictures and whether the value is a percentage, and the same layout widgets are then
// filled for both.
void ChuangGuanGift::addEquip(const Gift& gift) {
  engine::Panel* view = addView("ItemDetail.json", false);
  if (!view) return;
  const ItemKind kind = itemKindOf(gift.type);
  const bool skill = kind == ItemKind::Skill;
  if (auto* drag = dynamic_cast<engine::ScrollView*>(view->getWidgetByName("ItemDrag"))) {
    drag->setDirection(engine::ScrollDirection::Vertical);
    drag->setTouchEnabled(false);
  }
  engine::Widget* left = view->getWidgetByName("btn_left");
  setTitle(left, text(skill ? "A532" : "A80"), 32);
  if (left) {
    left->setTag(gift.type);
    left->setTouchEnabled(true);
    left->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchReplace));
  }
  engine::Widget* right = view->getWidgetByName("btn_right");
  setTitle(right, text("A292"), 32);
  // Both buttons advance to the next gift. Either may be absent from the layout, which the null
  // test allows for.
  for (engine::Widget* next : {right, view->getWidgetByName("btn_close")}) {
    if (!next) continue;
    next->setTouchEnabled(true);
    next->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchClose));
  }
  // The layer owns this temporary record and uses it for the picture, name and description.
  // Assigning a new one frees the record of the previous gift.
  switch (kind) {
    case ItemKind::Skill: m_item = std::make_unique<Skill>(gift.type); break;
    case ItemKind::Weapon: m_item = std::make_unique<Weapon>(gift.type); break;
    case ItemKind::Armour: m_item = std::make_unique<Defence>(gift.type); break;
    case ItemKind::Horse: m_item = std::make_unique<Horse>(gift.type); break;
    default: m_item = std::make_unique<Ornament>(gift.type); break;
  }
  // These parts of the shared layout are not used for a reward, so they are hidden instead of
  // being left with the layout's own contents.
  for (const char* hidden : {"qiangliBg", "imageHeroNumFrame", "PanelMess", "info_skill", "item_yuan", "text_Fate1",
                             "info_equ_enhance_panel"})
    if (engine::Widget* w = view->getWidgetByName(hidden)) w->setVisible(false);
  if (engine::Widget* add = view->getWidgetByName("Panel_add")) add->setVisible(true);

  // The pictures below use star - 1, which lies in 1..5: a star of 4 gives B_wk3.png, KP03_2.png
  // and KP03_1.png.
  const int star = starOf(gift.type);
  if (auto* quality = dynamic_cast<engine::ImageView*>(view->getWidgetByName("item_Quality")))
    quality->loadTexture(m_item->GetBImageName());
  if (auto* content = dynamic_cast<engine::ImageView*>(view->getWidgetByName("image_content"))) {
    content->setVisible(skill);
    if (skill) content->loadTexture(TextFormat::format("B_wk%d.png", {star - 1}));
  }
  if (engine::LabelWidget* name = setText(view->getWidgetByName("text_name"), m_item->GetName(), true))
    name->setFontSize(30);
  if (auto* back = dynamic_cast<engine::ImageView*>(view->getWidgetByName("img_back")))
    back->loadTexture(TextFormat::format("KP0%d_2.png", {star - 1}));
  if (auto* border = dynamic_cast<engine::ImageView*>(view->getWidgetByName("img_border")))
    border->loadTexture(TextFormat::format("KP0%d_1.png", {star - 1}));

  // The picture of the value's kind, the picture of the item's kind and the item's main value.
  std::string typePicture, signPicture, value;
  float base = 0;
  CDataManager* d = data();
  if (skill) {
    // A skill without a table row gets base 0 and effect 0, and so shows "+ 0" with the plain
    // picture.
    const cSkillItem* row = d ? d->GetSkill(gift.type) : nullptr;
    base = row ? row->baseValue : 0;
    const int effect = row ? row->effectType : 0;
    static const char* const kByEffect[] = {"KP15.png", "KP13.png", "KP12.png", "KP14.png"};
    // The four effects 7002..7005 are percentages and also index kByEffect from 0, so 7004 selects
    // KP12.png. The range test must stay in step with the array's length, since any other effect
    // would read outside it.
    const bool percent = effect >= 7002 && effect <= 7005;
    typePicture = percent ? kByEffect[effect - 7002] : "KP15_1.png";
    signPicture = "KP18.png";
    // The percent sign is passed as an argument so that the formatter does not read it as the
    // start of a placeholder. The cast drops the fraction: 12.7 becomes "+ 12%".
    value = percent ? TextFormat::format("+ %d%s", {static_cast<int>(base), "%"})
                    : TextFormat::format("+ %d", {static_cast<int>(base)});
  } else {
    const int type = equipmentTypeOf(kind);  // 1 weapon .. 4 ornament
    const cEquipItem* row = nullptr;
    if (d) {
      if (type == 1) row = d->GetWeapon(gift.type);
      if (type == 2) row = d->GetArmor(gift.type);
      if (type == 3) row = d->GetHorse(gift.type);
      if (type == 4) row = d->GetOrnament(gift.type);
    }
    base = row ? row->baseValue : 0;
    static const char* const kTypes[] = {"KP15.png", "KP13.png", "KP12.png", "KP14.png"};
    static const char* const kSigns[] = {"KP11.png", "KP21.png", "KP20.png", "KP19.png"};
    // The type runs from 1 and the arrays from 0. A horse is type 3 and gets KP12.png and
    // KP20.png. A type outside 1..4 would index past the arrays, so only equipment kinds may come
    // this way.
    typePicture = kTypes[type - 1];
    signPicture = kSigns[type - 1];
    value = TextFormat::format("+ %d", {static_cast<int>(base)});
  }
  if (auto* type = dynamic_cast<engine::ImageView*>(view->getWidgetByName("ImagType"))) type->loadTexture(typePicture);
  if (auto* sign = dynamic_cast<engine::ImageView*>(view->getWidgetByName("item_sign"))) sign->loadTexture(signPicture);
  // Set up by hand because setText would apply kTextFont, while the main value uses the title
  // font.
  if (auto* add = dynamic_cast<engine::LabelWidget*>(view->getWidgetByName("LabelAddNum"))) {
    add->setFontName(kTitleFont);
    add->setFontSize(30);
    add->setColor(engine::Color3B(255, 162, 0));
    add->setText(value);
    ViewHelper::addTextBorder(add);
  }
  if (engine::LabelWidget* lv = setText(view->getWidgetByName("otherLvNuum"), "1", false)) {
    lv->setFontName(kTitleFont);
    lv->setFontSize(26);
  }
  if (engine::LabelWidget* des = setText(view->getWidgetByName("info_text_des"), m_item->GetDes(), false))
    des->setFontSize(28);
  if (auto* title = dynamic_cast<engine::ImageView*>(view->getWidgetByName("image_title"))) title->loadTexture("Gy28.png");
  if (auto* other = dynamic_cast<engine::LabelWidget*>(view->getWidgetByName("other_lv"))) {
    other->setFontName(kTitleFont);
    other->setFontSize(25);
  }
  if (auto* infoTitle = dynamic_cast<engine::LabelWidget*>(view->getWidgetByName("info_title"))) {
    infoTitle->setFontName(kTitleFont);
    infoTitle->setFontSize(34);
    ViewHelper::addTextBorder(infoTitle);
  }
}

void ChuangGuanGift::addPartBook(const Gift& gift) {
  engine::Panel* view = addView("fight_pskill_result_get.json", true);
  if (!view) return;
  engine::Widget* use = view->getWidgetByName("close_btn");
  setTitle(use, text("A366"), 30);
  if (use) {
    use->setTag(gift.type);
    use->setTouchEnabled(true);
    use->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchReplace));
  }
  engine::Widget* share = view->getWidgetByName("share_btn");
  setTitle(share, text("A58"), 30);
  for (engine::Widget* next : {share, view->getWidgetByName("skillclsoeBtn")}) {
    if (!next) continue;
    next->setTouchEnabled(true);
    next->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchClose));
  }
  CDataManager* d = data();
  // A fragment's row leads to the skill it belongs to, which supplies the star, the skill name and
  // the description key. Without a row the skill id is 0 and the needed number is 0.
  const cPartSkillItem* fragment = d ? d->GetPartSkill(gift.type) : nullptr;
  const int skill = fragment ? fragment->skillId : 0;
  const std::string name = d ? d->GetNameByID(gift.type) : std::string();
  if (auto* img = dynamic_cast<engine::ImageView*>(view->getWidgetByName("pskill_img")))
    img->loadTexture(d ? d->GetImageSById(gift.type) : std::string());
  // Here the frame number is star - 1, giving S_wk1.png to S_wk5.png, while addWuPing takes star +
  // 5 from the same series.
  if (auto* box = dynamic_cast<engine::ImageView*>(view->getWidgetByName("pskill_box")))
    box->loadTexture(TextFormat::format("S_wk%d.png", {starOf(skill) - 1}));
  setText(view->getWidgetByName("info"),
          TextFormat::format(text("D117"), {name, name, d ? d->GetNameByID(skill) : std::string(),
                                            fragment ? static_cast<int>(fragment->needNum) : 0}),
          false);
  // Description keys are spaced two apart, counted from 999: skill 1000 reads K2 and skill 1001
  // reads K4.
  const std::string desKey = TextFormat::format("K%d", {2 * (skill - 999)});
  setText(view->getWidgetByName("pskill_des"), StringManager::GetSingletonPtr()->GetString(desKey.c_str()), false);
  setText(view->getWidgetByName("pskill_name"), name, false);
  // Shows the size of this gift; unlike addWuPing, it does not look up a count in the player's
  // record.
  setText(view->getWidgetByName("pskill_own"), TextFormat::format(text("D124"), {gift.count}), false);
}

// Lists all gathered gifts in one view and ends the walk: the close button leads to OnClose, which
// removes the layer instead of looking for another gift.
void ChuangGuanGift::addZhidian() {
  engine::Panel* view = addView("ItemList.json", true);
  if (!view) return;
  if (engine::Widget* close = view->getWidgetByName("btClose")) {
    close->setTouchEnabled(true);
    close->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnClose));
  }
  engine::Widget* sure = view->getWidgetByName("bt_sure");
  setTitle(sure, text("A532"), 28);
  if (sure) {
    // No single row stands behind this button, so it carries the general envelope id, from which
    // OnTouchReplace finds the scene.
    sure->setTag(itemid::kLuckyEnvelope);
    sure->setTouchEnabled(true);
    sure->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnTouchReplace));
  }
  auto* drag = dynamic_cast<engine::ScrollView*>(view->getWidgetByName("DragItems"));
  ENGINE_FOUND(drag, "widget", "DragItems");
  // Reserves 135 per row while the rows are 130 apart, so some space remains at the bottom.
  // Positions count down from the top: three gifts give a height of 405 and frames at 344, 214 and
  // 84.
  const float height = 135.0f * static_cast<float>(m_gathered.size());
  drag->setInnerContainerSize(engine::Size(570, height));
  DataContainer* container = DataContainer::getInstance();
  PlayerRecord* record = PlayerRecord::peekInstance();
  CDataManager* d = data();
  for (size_t i = 0; i < m_gathered.size(); ++i) {
    const Gift& gift = m_gathered[i];
    const float y0 = height - 61 - 130.0f * static_cast<float>(i);
    engine::ImageView* frame = engine::ImageView::create("S_wk11.png");
    frame->setName(TextFormat::format("row%d_frame", {static_cast<int>(i)}));
    frame->setPosition(60, y0);
    drag->addChild(frame);
    engine::ImageView* rim = engine::ImageView::create("S_wk13.png");
    // The rim and the picture are both children of the frame; z-order 1 keeps the rim over the
    // picture at 0.
    frame->addChild(rim, 1);
    engine::ImageView* picture = engine::ImageView::create(d ? d->GetImageSById(gift.type) : std::string());
    picture->setScale(0.8f);
    frame->addChild(picture, 0);
    if (gift.type == itemid::kLuckyEnvelope) {
      engine::LabelWidget* level = rowLabel(rim, TextFormat::format("%d", {gift.level}), 22);
      ViewHelper::addTextBorder(level);
      level->setPosition(-0.28f * rim->getSize().width, -0.3f * rim->getSize().height);
      // The heading changes only if the stage just passed is the one directly before the next
      // task: with a next task of 305, passing 304 sets it. The chapter's text comes from its
      // first level, as in stageOf.
      if (record && container->getpassLv() == Helper::getNextTaskByTaskType(record->getTaskType()) - 1) {
        cLevelItem* chapter = d ? d->GetLevel(container->getpassMaxLv() * 100 + 1) : nullptr;
        if (engine::LabelWidget* title =
                setText(view->getWidgetByName("Label_titel"),
                        TextFormat::format(text("A495"), {chapter ? chapter->GetText() : std::string()}), false))
          title->setFontSize(23);
      }
    }
    engine::LabelWidget* name = rowLabel(drag, d ? d->GetNameByID(gift.type) : std::string(), 28);
    name->setColor(engine::Color3B(0, 0, 0));
    // Anchored at the left edge, so names of different lengths all start at x = 150.
    name->setAnchorPoint(engine::Point(0, 0.5f));
    name->setPosition(150, height - 25 - 130.0f * static_cast<float>(i));
    engine::LabelWidget* countTitle = rowLabel(drag, text("A117"), 28);
    countTitle->setColor(engine::Color3B(0, 0, 0));
    countTitle->setAnchorPoint(engine::Point(0, 0.5f));
    // Placed relative to the name by the label's own height, so the name has to be positioned
    // first; the count then takes its position from this label.
    countTitle->setPosition(150, name->getPositionY() - 1.8f * countTitle->getSize().height);
    engine::LabelWidget* count = rowLabel(drag, TextFormat::format("%d", {gift.count}), 28);
    count->setColor(engine::Color3B(0, 0, 0));
    count->setAnchorPoint(engine::Point(0, 0.5f));
    count->setPosition(countTitle->getPositionX() + 100, countTitle->getPositionY());
  }
}

// Builds the sweep result, one block per run, then credits the total. Both buttons go to OnClose,
// since there is no next gift to move to.
void ChuangGuanGift::addLianZhaon() {
  engine::Panel* view = addView("ItemList.json", true);
  if (!view) return;
  for (engine::Widget* close : {view->getWidgetByName("btClose"), view->getWidgetByName("bt_sure")}) {
    if (!close) continue;
    close->setTouchEnabled(true);
    close->addReleaseEvent(this, widget_selector(ChuangGuanGift::OnClose));
  }
  DataContainer* container = DataContainer::getInstance();
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  CDataManager* d = data();
  const int n = container->getLianNum();
  const subLevel* stage = stageOf(container->getpassLv(), container->getpassMaxLv());
  // A stage that cannot be found counts as 0 experience and 0 coins, so the rows still appear.
  const int exp = stage ? stage->exp : 0;
  const int coins = stage ? stage->coin : 0;
  const cPairItem* lord = d ? d->GetLordExp(record->getLevel()) : nullptr;
  // Looked up by the player's level, which does not change while the rows are built, so each run
  // shows the same figure.
  const int playerExp = lord ? lord->value : 0;

  auto* drag = dynamic_cast<engine::ScrollView*>(view->getWidgetByName("DragItems"));
  if (drag) {
    // Reserves 216 per run with blocks 200 apart: three runs give a height of 648 and tops at 648,
    // 448 and 248. Touch is off while the list is filled and comes back on at the end.
    const float height = 216.0f * static_cast<float>(n);
    drag->setInnerContainerSize(engine::Size(520, height));
    drag->setTouchEnabled(false);
    const float width = drag->getInnerContainerSize().width;
    for (int j = 0; j < n; ++j) {
      const float top = height - 200.0f * static_cast<float>(j);
      engine::LabelWidget* number = rowLabel(drag, TextFormat::format("%d", {j + 1}), 30);
      number->setName(TextFormat::format("sweep_row%d", {j}));
      ViewHelper::addTextBorder(number);
      number->setPosition(width / 2, top - number->getSize().height);
      engine::ImageView* picture = engine::ImageView::create("Cg0015.png");
      picture->setAnchorPoint(engine::Point(0, 0.5f));
      picture->setPosition(picture->getSize().width / 2, number->getPositionY() - picture->getSize().height);
      drag->addChild(picture);
      // Everything on this line shares one height, and each x position is worked out from the
      // element before it, so these elements must be created and placed in this order.
      const float line = picture->getPositionY();
      engine::LabelWidget* expLabel = rowLabel(drag, TextFormat::format("%d", {playerExp}), 25);
      ViewHelper::addTextBorder(expLabel);
      expLabel->setAnchorPoint(engine::Point(0, 0.5f));
      expLabel->setPosition(picture->getPositionX() + picture->getSize().width + expLabel->getSize().width / 2, line);
      engine::ImageView* coin = engine::ImageView::create("TB6.png");
      coin->setPosition(expLabel->getPositionX() + expLabel->getSize().width + 2 * coin->getSize().width, line);
      drag->addChild(coin);
      engine::LabelWidget* coinLabel = rowLabel(drag, TextFormat::format("%d", {coins}), 25);
      ViewHelper::addTextBorder(coinLabel);
      coinLabel->setAnchorPoint(engine::Point(0, 0.5f));
      coinLabel->setPosition(coin->getPositionX() + coinLabel->getSize().width / 2, line);
      engine::LabelWidget* gained = rowLabel(drag, text("A846"), 25);
      ViewHelper::addTextBorder(gained);
      gained->setPosition(picture->getPositionX(), line - 1.1f * gained->getSize().height);
      std::string heroes;
      for (int h = 0; h < record->GetHeroNum(); ++h) {
        Hero* hero = record->GetHero(h);
        if (!hero) continue;
        // A hero gains experience only below three times the player's level. With the player at
        // level 10, a hero at 29 shows the stage's experience and a hero at 30 shows +0.
        const int heroExp = hero->GetLevel() < 3 * record->getLevel() ? exp : 0;
        // Tests the text and not the index, so a null hero skipped at the start leaves no stray
        // comma.
        if (!heroes.empty()) heroes += ", ";
        heroes += TextFormat::format("%s +%d", {hero->GetHeroName(), heroExp});
      }
      engine::LabelWidget* heroLine = rowLabel(drag, heroes, 25);
      heroLine->setName(TextFormat::format("sweep_heroes%d", {j}));
      ViewHelper::addTextBorder(heroLine);
      heroLine->setTextAreaSize(engine::Size(550, 93));
      heroLine->setTextHorizontalAlignment(engine::text_renderer::HAlign::Left);
      heroLine->setTextVerticalAlignment(engine::text_renderer::VAlign::Center);
      heroLine->setPosition(gained->getPositionX(), gained->getPositionY() - 46);
      // Gift j is shown under run j. With five runs and three gifts, the last two blocks have no
      // gift line.
      if (j < static_cast<int>(m_gifts.size())) {
        const Gift& gift = m_gifts[static_cast<size_t>(j)];
        engine::LabelWidget* found = rowLabel(
            drag, text("A28") + TextFormat::format("%s x%d", {d ? d->GetNameByID(gift.type) : std::string(), gift.count}),
            25);
        found->setName(TextFormat::format("sweep_gift%d", {j}));
        ViewHelper::addTextBorder(found);
        found->setPosition(heroLine->getPositionX(), heroLine->getPositionY() - 46);
      }
    }
  }
  // Credits all runs at once, even if the scroll widget is missing: five runs at 120 coins add
  // 600. It comes after the rows because they compare hero levels, which the added experience
  // could raise. Calling this method twice would pay twice.
  record->setCoinNum(record->getCoinNum() + n * coins);
  record->addHeroExp(n * exp);
  if (drag) drag->setTouchEnabled(true);
}
