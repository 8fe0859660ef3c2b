/*
 * Shows a detail card for one hero or one thing (skill, weapon, armour, horse or ornament) and
 * runs the actions behind its buttons. SetHero() and SetCurrentEquipment() fill the widgets and
 * choose m_lookType, which decides what the left and right buttons do. For skills and equipment
 * the setter runs a first step that lays the card out, and presses on the right button run the
 * later ones. An enhancement finishes when the server's reply arrives as a message. Opening
 * another screen turns the card's touches off, and onEnter() turns them on again.
 */
#include "game/Layer/ItemDetailLayer.h"

#include <cstdio>
#include <vector>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Equipment.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "game.pb.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/AnimationHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "game/Scene/SceneMgr.h"

namespace {

const char* const kTitleFont = "res/hkktl_W9.ttf";
const char* const kTextFont = "res/minijian.ttf";
const char* const kNumberFont = "Microsoft YaHei";
// The platform's round-hand font, named in the GBK encoding.
const char* const kStatFont = "\xBE\xAD\xB5\xE4\xCF\xB8\xD4\xB2\xBC\xF2";
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kActiveFate(255, 138, 92);
const engine::Color3B kValueColour(255, 162, 0);

// Thing kinds as Equipment::GetType gives them.
enum { kSkill = 0, kWeapon = 1, kArmour = 2, kHorse = 3, kOrnament = 4 };

// Picture numbers run one below the star: star 5 with "KP0%d_1.png" gives KP04_1.png. Stars
// outside 2-6 use the star 2 picture.
std::string starPicture(const char* pattern, int star) {
  if (star < 2 || star > 6) star = 2;
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, star - 1);
  return buf;
}

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

// Countries outside 0-3 fall back to the first badge, so the index never leaves the table.
std::string countryBadge(int country) {
  static const char* const kBadges[] = {"KP07.png", "KP09.png", "KP10.png", "KP08.png"};
  return country >= 0 && country < 4 ? kBadges[country] : kBadges[0];
}

// Breaks a name into two lines after its first character (UTF-8 aware).
std::string splitAfterFirstCharacter(const std::string& name) {
  if (name.empty()) return name;
  // The first byte is taken and the loop adds its continuation bytes (10xxxxxx), so a three-byte
  // character ends with n = 3 and is not cut in half.
  size_t n = 1;
  while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
  // A name of one character stays as it is, without a trailing line break.
  if (n >= name.size()) return name;
  return name.substr(0, n) + "\n" + name.substr(n);
}

// The enhancement result widgets, hidden until a reply arrives.
const char* const kResultWidgets[] = {"equ_enhance_type_bg", "equ_hance_result_type", "equ_enhance_level_arrow",
                                      "equ_enhance_effect_arrow", "equ_enhance_level_to", "equ_enhance_effect_to"};

}  // namespace

ItemDetailLayer::ItemDetailLayer() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("ItemDetail.json")) {
  setTouchPriority(kTouchPriority);
  if (auto* drag = Find<engine::ScrollView>("ItemDrag")) {
    drag->setDirection(engine::ScrollDirection::Vertical);
    drag->setInnerContainerSize(engine::Size(596, 721));
    m_innerPos = drag->getInnerContainer()->getPosition();
  }
  // The layout positions are remembered because the enhancement steps move the right button to x
  // 300; the first step of a later thing puts it back from these values.
  if (engine::Widget* w = GetUIWidget("image_card")) m_cardPos = w->getPosition();
  if (engine::Widget* w = GetUIWidget("btn_right")) m_rightPos = w->getPosition();
  Show("img_border", false);
  if (engine::Widget* back = GetUIWidget("img_back")) {
    // The portrait sits inside a clipping node, so art larger than the card is cut to the
    // stencil's shape. Later code only swaps the sprite's texture and position. Without img_back
    // no portrait is made, which is why its users test for null.
    m_clip = engine::ClippingNode::create(engine::Sprite::create("KP01_2.png"));
    m_portrait = engine::Sprite::create();
    m_clip->addChild(m_portrait);
    back->addRenderer(m_clip);
  }
  // Several cards may listen for this message at once; m_awaitingReply tells the handler whether
  // the reply belongs to this one.
  MessageCenter::getInstance()->observe(this, msgkey::kEquipUpdated, &ItemDetailLayer::onRecvEquipUpdate);
  for (const char* name : {"equ_enhance_lv_label", "text_Xu"}) {
    if (auto* l = Find<engine::LabelWidget>(name)) {  // layout-name
      l->setFontName(kTextFont);
      ViewHelper::addTextBorder(l);
    }
  }
  for (const char* name : {"equ_enhance_level_from", "equ_enhance_level_to", "equ_enhance_effect_from",
                           "equ_enhance_effect_to", "NeedGoldNum"}) {  // layout-name
    if (auto* l = Find<engine::LabelWidget>(name)) l->setFontName(kNumberFont);
  }
}

// A null font or a size of 0 leaves the label's current setting alone, which lets later updates
// change just the text.
void ItemDetailLayer::SetLabel(const char* name, const std::string& value, const char* font, int size,
                               bool outline) {
  auto* l = Find<engine::LabelWidget>(name);
  ENGINE_FOUND(l, "widget", name);
  l->setText(value);
  if (font) l->setFontName(font);
  if (size > 0) l->setFontSize(static_cast<float>(size));
  if (outline) ViewHelper::addTextBorder(l);
}

// Takes a string key, unlike SetLabel(), which takes the finished text. A size of 0 keeps the
// current title size.
void ItemDetailLayer::SetButtonTitle(const char* name, const char* key, int size) {
  auto* b = Find<engine::Button>(name);
  ENGINE_FOUND(b, "widget", name);
  b->setTitleFontName(kTitleFont);
  b->setTitleText(text(key));
  if (size > 0) b->setTitleFontSize(static_cast<float>(size));
  ViewHelper::addTextBorder(b->getTitleRenderer());
}

void ItemDetailLayer::Show(const char* name, bool visible) {
  if (engine::Widget* w = GetUIWidget(name)) w->setVisible(visible);
}

// Switches the hero-only widgets as one group, so a card reused for a thing shows no leftovers of
// a hero's fates and talent.
void ItemDetailLayer::FateVisiable(bool visible) {
  if (auto* l = Find<engine::LabelWidget>("text_Fate1")) l->setFontName(kTextFont);
  for (const char* name : {"text_Fate1", "imageHeroNumFrame", "info_skill", "qiangliBg"}) Show(name, visible);
}

void ItemDetailLayer::setOtherVisiable(bool visible) { Show("Panel_add", visible); }
void ItemDetailLayer::setPanelMessVisiable(bool visible) { Show("PanelMess", visible); }

std::string ItemDetailLayer::GetHeroDes(int id) {
  char key[16];
  // Descriptions are keyed by twice the hero id: id 45 reads "J90".
  std::snprintf(key, sizeof key, "J%d", 2 * id);
  return text(key);
}

// Gives a star that is usable for pictures and prices: anything outside 2-6, or no thing at all,
// counts as 2.
int ItemDetailLayer::ThingStar() const {
  if (!m_equipment) return 2;
  const int star = Thing()->GetStar();
  return star >= 2 && star <= 6 ? star : 2;
}

// The level is a parameter so that the reply handler can still price the level the thing had
// before the upgrade.
int ItemDetailLayer::EnhanceCost(int level) const {
  return m_equipment ? Helper::getEquipUpdateCost(m_equipment->GetID(), level, ThingStar()) : 0;
}

// Needs a current thing, as Thing() is used unchecked.
std::string ItemDetailLayer::ValueText() const {
  Equipment* thing = Thing();
  if (thing->GetType() == kSkill) {
    const cSkillItem* row = CDataManager::Instance() ? CDataManager::Instance()->GetSkill(thing->GetID()) : nullptr;
    // These skill effects are percentages that grow from level 1. With base 5, growth 0.5 and
    // level 11 the value is 5 + 0.5 * 10, shown as "+ 10.00%". Other things show their
    // whole-number value.
    if (row && row->effectType >= 7002 && row->effectType <= 7005)
      return TextFormat::format("+ %.2f%s",
                                {double(row->baseValue + row->growth * static_cast<float>(thing->getLevel() - 1)), "%"});
  }
  return TextFormat::format("+ %d", {thing->GetDstValue()});
}

// A slot of -1 makes a card that can only be viewed and closed, 0 makes the left button just hide
// it, and other slots let the left button open the slot picker. Null clears both current pointers
// and leaves the widgets as they were. m_hero is reset because the card shows either a hero or a
// thing.
void ItemDetailLayer::SetCurrentEquipment(const Equipment* constThing, int index, int slot) {
  m_equipment = constThing;
  m_hero = nullptr;
  if (!constThing) return;
  Equipment* thing = Thing();
  if (auto* right = Find<engine::Button>("btn_right")) {
    right->setEnabled(true);
    right->setTouchEnabled(true);
    right->loadTextureNormal("Gy124.png");
  }
  FateVisiable(false);
  setPanelMessVisiable(false);
  Show("item_yuan", false);
  setOtherVisiable(true);

  static const char* const kSigns[] = {"KP18.png", "KP11.png", "KP21.png", "KP20.png", "KP19.png"};
  const int kind = thing->GetType();
  if (kind >= 0 && kind <= 4)
    if (auto* sign = Find<engine::ImageView>("item_sign")) sign->loadTexture(kSigns[kind]);
  // Recalculated before ValueText() reads the thing's value for the label below.
  thing->CalcBaseValue();

  // Value type picture: by kind, for a skill by its effect type.
  std::string typePicture;
  static const char* const kKindType[] = {"", "KP15.png", "KP13.png", "KP12.png", "KP14.png"};
  if (kind == kSkill) {
    const cSkillItem* row = CDataManager::Instance() ? CDataManager::Instance()->GetSkill(thing->GetID()) : nullptr;
    const int effect = row ? row->effectType : 0;
    // Effects 7002-7005 share the pictures of equipment kinds 1-4: effect 7003 gives index 2,
    // KP13.png. Other effects, or a skill without a table row, use KP15_1.png.
    typePicture = effect >= 7002 && effect <= 7005 ? kKindType[effect - 7001] : "KP15_1.png";
  } else if (kind >= 1 && kind <= 4) {
    typePicture = kKindType[kind];
  }
  if (auto* img = Find<engine::ImageView>("ImagType")) img->loadTexture(typePicture);
  SetLabel("LabelAddNum", ValueText(), kTitleFont, 30, true);
  if (auto* l = Find<engine::LabelWidget>("LabelAddNum")) l->setColor(kValueColour);
  SetLabel("otherLvNuum", std::to_string(thing->getLevel()), kTitleFont, 26, false);
  if (auto* title = Find<engine::ImageView>("image_title")) title->loadTexture("Gy88.png");
  // A placeholder until the kind is known. A thing of an unknown kind keeps it, and the right
  // button then does nothing. The step is reset with it so that RunEnhanceStep() below starts with
  // the layout step.
  m_lookType = kLookFilling;
  m_enhanceStep = 0;

  m_index = index;
  m_slot = slot;
  if (m_portrait) {
    m_portrait->setTexture(thing->GetBImageName());
    m_portrait->setPosition(0, 0);
  }
  SetLabel("info_text_des", thing->GetDes(), kTextFont, 24, false);
  std::string name = thing->GetName();
  // This one thing has its name broken over two lines.
  if (thing->GetID() == 1025) name = splitAfterFirstCharacter(name);
  SetLabel("text_name", name, kTitleFont, 35, true);

  const int star = ThingStar();
  if (kind == kSkill) {
    if (auto* title = Find<engine::ImageView>("image_title")) title->loadTexture("Gy24.png");
    m_lookType = kLookSkill;
  } else if (kind >= 1 && kind <= 4) {
    m_lookType = kLookEquipment;
  }
  if (auto* card = Find<engine::ImageView>("image_card")) card->loadTexture(starPicture("KP0%d_1.png", star));
  if (auto* back = Find<engine::ImageView>("img_back")) back->loadTexture(starPicture("KP0%d_2.png", star));
  if (auto* quality = Find<engine::ImageView>("item_Quality")) {
    // Drawn above its siblings, and shown only for skills; SetHero() hides it as well.
    quality->setZOrder(100);
    quality->setVisible(kind == kSkill);
    if (kind == kSkill) quality->loadTexture(starPicture("B_wk%d.png", star));
  }

  if (slot == -1) {
    SetButtonTitle("btn_right", "A58", 30);
    SetButtonTitle("btn_left", "A292", 32);
  } else if (slot == 0) {
    SetButtonTitle("btn_right", "A54", 0);
    SetButtonTitle("btn_left", "A292", 0);
  } else if (kind == kSkill) {
    SetButtonTitle("btn_left", "A748", 0);
    SetButtonTitle("btn_right", "A749", 0);
  } else {
    SetButtonTitle("btn_left", "A679", 0);
    SetButtonTitle("btn_right", "A680", 0);
  }
  // With its counter at 0, the step function only lays out the buttons and panels and moves on to
  // step 2, so nothing is opened or sent here.
  if (m_lookType == kLookSkill) RunSkillStep();
  else if (m_lookType == kLookEquipment) RunEnhanceStep();
  // Set after the step call, which depends on the real look type. From here on both buttons only
  // close the card.
  if (slot == -1) m_lookType = kLookView;

  if (auto* drag = Find<engine::ScrollView>("ItemDrag")) {
    // The inner container gets the size of the view, so nothing scrolls. This undoes the taller
    // container a hero's fates may have left.
    drag->setInnerContainerSize(drag->getSize());
    drag->getInnerContainer()->setPosition(0, 0);
  }
  SetLabel("info_title", text("A724"), kTitleFont, 34, true);
  if (auto* l = Find<engine::LabelWidget>("other_lv")) {
    l->setFontName(kTitleFont);
    l->setFontSize(25);
  }
}

void ItemDetailLayer::PlacePortrait(int heroId) {
  if (!m_portrait) return;
  const XmlHeroPosition* table = XmlHeroPosition::getInstance();
  const st_hero_position* row = table ? table->getHeroPositionByType(heroId) : nullptr;
  if (!row) return;  // a hero without a row keeps the portrait where it was
  // The table gives the place of the picture's top left corner, while the sprite is placed by its
  // centre, hence the half sizes. With x 320, y 100 and a 200 by 300 picture, the centre lands at
  // (110 + 100, 180 - 150 - 20) = (210, 10).
  const engine::Size size = m_portrait->getContentSize();
  m_portrait->setPosition(static_cast<float>(110 - (320 - row->x)) + size.width / 2,
                          static_cast<float>(280 - row->y) - size.height / 2 - 20);
}

// An index of -1 makes a view-only card; any other index is the line-up place the right button
// later looks up. The thing pointer and slot are reset so that nothing of an earlier thing acts on
// this card.
void ItemDetailLayer::SetHero(const Hero* constHero, int index) {
  m_hero = constHero;
  m_equipment = nullptr;
  m_slot = -1;
  if (!constHero) return;
  // ShowHeroStats() needs a non-const hero because it has the hero rebuild its display strings.
  Hero* hero = const_cast<Hero*>(constHero);
  setOtherVisiable(false);
  if (auto* title = Find<engine::ImageView>("image_title")) title->loadTexture("Gy25.png");
  m_enhanceStep = 0;
  Show("item_Quality", false);

  if (index == -1) {
    SetButtonTitle("btn_right", "A58", 30);
    SetButtonTitle("btn_left", "A292", 32);
  } else {
    SetButtonTitle("btn_right", "A611", 32);
    SetButtonTitle("btn_left", "A722", 32);
  }
  FateVisiable(true);
  setPanelMessVisiable(true);
  Show("item_yuan", true);
  if (auto* yuan = Find<engine::ImageView>("item_yuan")) yuan->loadTexture("KP17.png");

  ShowHeroCard(*hero);
  m_lookType = kLookHero;
  // TouchReleaseRight() and the slot picker read the line-up place from here.
  m_index = index;
  ShowHeroStats(*hero);
  ShowHeroTalent(*hero);
  ShowHeroFates(*hero, index);

  if (index == -1) m_lookType = kLookView;
  // Undoes the greyed look that RefreshRightButtonByLevel() may have left from a thing at its
  // level cap.
  if (auto* right = Find<engine::Button>("btn_right")) {
    right->setEnabled(true);
    right->setTouchEnabled(true);
    right->setTitleColor(kWhite);
    right->loadTextureNormal("Gy124.png");
  }
  SetLabel("info_title", text("A724"), kTitleFont, 34, true);
}

void ItemDetailLayer::ShowHeroCard(const Hero& hero) {
  if (m_portrait) m_portrait->setTexture(hero.GetImageName());
  // Comes after setTexture(), because the placement is computed from the size of the current
  // picture.
  PlacePortrait(hero.GetID());
  const int star = hero.GetStar();
  if (auto* card = Find<engine::ImageView>("image_card")) card->loadTexture(starPicture("KP0%d_1.png", star));
  if (auto* back = Find<engine::ImageView>("img_back")) back->loadTexture(starPicture("KP0%d_2.png", star));
  SetLabel("text_name", hero.GetHeroName(), kTitleFont, 35, true);
  SetLabel("info_text_des", GetHeroDes(hero.GetID()), kTextFont, 24, false);
}

void ItemDetailLayer::ShowHeroStats(Hero& hero) {
  // Run first, since the labels below take their texts from GetHeroDataString().
  hero.ConvertToString();
  if (auto* sign = Find<engine::ImageView>("item_sign")) sign->loadTexture(countryBadge(hero.GetCountry()));
  const S_HeroData_String& texts = hero.GetHeroDataString();
  SetLabel("Label_lv", texts.level, kStatFont, 25, false);
  SetLabel("Text_exp", texts.exp, kStatFont, 18, false);
  SetLabel("Text_ming", texts.life, kStatFont, 21, false);
  SetLabel("Text_qi", texts.power, kStatFont, 21, false);
  SetLabel("Text_gong", texts.attack, kStatFont, 21, false);
  SetLabel("Text_fang", texts.defence, kStatFont, 21, false);
  SetLabel("qiangliNum", TextFormat::format("+%d", {hero.GetStage()}), kStatFont, 18, false);
  if (auto* bar = Find<engine::LoadingBar>("bar_exp")) bar->setPercent(hero.GetHeroExpPercent());
}

void ItemDetailLayer::ShowHeroTalent(const Hero& hero) {
  // The talent is the hero's own skill.
  CDataManager* data = CDataManager::Instance();
  const cHeroItem* heroRow = data ? data->GetHero(hero.GetID()) : nullptr;
  ENGINE_FOUND(heroRow, "hero", hero.GetID());
  // A temporary skill built from the hero's table row, used only to look up the talent's icon,
  // frame and name.
  Skill talent(heroRow->skillId);
  if (auto* icon = Find<engine::ImageView>("item_tianfu")) {
    icon->loadTexture(talent.GetSImageName());
    icon->setScale(0.8f);
  }
  if (auto* frame = Find<engine::ImageView>("info_skill")) frame->loadTexture(starPicture("S_wk%d.png", talent.GetStar()));
  SetLabel("tianfu_name", talent.GetName(), kTextFont, 26, true);
}

void ItemDetailLayer::ShowHeroFates(const Hero& hero, int index) {
  CDataManager* data = CDataManager::Instance();
  std::vector<cFateItem> fates;
  // Without the data tables the list stays empty, so the labels are hidden and FateLine() is never
  // reached.
  if (data) data->GetFateByHero(hero.GetID(), fates);
  // One name label per fate, lit when the fate is active on a line-up hero.
  static const char* const kMessages[] = {"message_0", "message_1", "message_2", "message_3", "message_4", "message_5"};
  for (int i = 0; i < 6; ++i) {
    auto* l = Find<engine::LabelWidget>(kMessages[i]);  // layout-name
    if (!l) continue;
    // Labels beyond the hero's fates are hidden, and used ones are shown again below, as an
    // earlier hero may have had fewer. Fates past the sixth get no label but still appear in the
    // text block.
    if (i >= static_cast<int>(fates.size())) {
      l->setVisible(false);
      continue;
    }
    l->setVisible(true);
    l->setText(FateName(fates[static_cast<size_t>(i)]));
    l->setFontName(kTextFont);
    l->setFontSize(18);
    // On a view-only card the fates stay grey even if the hero has them enabled.
    l->setColor(index == -1 || !hero.GetFateEnabled(i) ? kGrey : kActiveFate);
  }
  const int fateCount = static_cast<int>(fates.size());
  if (auto* drag = Find<engine::ScrollView>("ItemDrag")) {
    const engine::Size own = drag->getSize();
    // Each fate adds 22 units of scroll height, so four fates add 88.
    drag->setInnerContainerSize(engine::Size(own.width, own.height + 22.0f * static_cast<float>(fateCount)));
    drag->getInnerContainer()->setPosition(0, 0);
  }

  std::string fateLines;
  // FateLine() ends with the bare number of the bonus; the percent sign and line break are added
  // here.
  for (const cFateItem& fate : fates) fateLines += FateLine(fate) + "%\n";
  if (auto* l = Find<engine::LabelWidget>("text_Fate1")) {
    l->setTextAreaSize(engine::Size(580, 300));
    l->setText(fateLines);
  }
}

std::string ItemDetailLayer::FateName(const cFateItem& fate) {
  // Fate names are strings keyed by number: nameNum 12 reads "V_12".
  return text(TextFormat::format("V_%d", {static_cast<int>(fate.nameNum)}).c_str());
}

std::string ItemDetailLayer::FateLine(const cFateItem& fate) {
  // Used without a check: ShowHeroFates() passes only rows it read from this same instance.
  CDataManager* data = CDataManager::Instance();
  std::string line;
  // Kinds 0-2 begin with the fate's name and partners; kind 0 can list several, while 1 and 2 name
  // just the first id. A higher kind yields only the bonus part.
  if (fate.kind <= 2) {
    std::string partners;
    if (fate.kind == 0) {
      std::string names[cFateItem::kMaxIds];
      // The count is held between 1 and kMaxIds because it picks the sentence below. The loop also
      // stops at idCount, so a fate without ids reads none and leaves the name blank.
      const int count = fate.idCount < 1 ? 1 : (fate.idCount > cFateItem::kMaxIds ? cFateItem::kMaxIds : fate.idCount);
      for (int k = 0; k < count && k < fate.idCount; ++k) names[k] = data->GetNameByID(fate.ids[k]);
      // There is one sentence per number of partners: one partner uses A446, three use A448.
      const std::string key = TextFormat::format("A%d", {445 + count});
      // Names past the count are passed as empty strings. Since names[6] is read, kMaxIds must not
      // drop below 7.
      partners = TextFormat::format(text(key.c_str()),
                                    {names[0], names[1], names[2], names[3], names[4], names[5], names[6]});
    } else if (fate.idCount > 0) {
      partners = data->GetNameByID(fate.ids[0]);
    }
    static const char* const kKindKeys[] = {"A434", "A435", "A436"};
    line = TextFormat::format(text(kKindKeys[fate.kind]), {FateName(fate), partners});
  }
  static const char* const kAttrKeys[] = {"A439", "A440", "A437", "A438"};
  // Attributes from 4 up have no text and add nothing to the line.
  if (fate.attribute < 4) line += TextFormat::format(text(kAttrKeys[fate.attribute]), {static_cast<int>(fate.percent)});
  return line;
}

// The constructor does not connect the buttons, so this has to be called before presses reach the
// handlers.
void ItemDetailLayer::UseBtnEvent() {
  MapRelease("btn_close", widget_selector(ItemDetailLayer::TouchReleaseClose));
  MapRelease("btn_right", widget_selector(ItemDetailLayer::TouchReleaseRight));
  MapRelease("btn_left", widget_selector(ItemDetailLayer::TouchReleaseLeft));
}

// The flag records that touches went off for a pushed screen and not because the card was hidden.
// onEnter() needs the difference, or it could not tell when to turn them on again.
void ItemDetailLayer::StopTouch() {
  setTouchEnabled(false);
  m_touchStoppedForScreen = true;
}

void ItemDetailLayer::onEnter() {
  LayerBase::onEnter();
  // Back from a screen this card pushed: the card takes touches again so it can be closed.
  if (m_touchStoppedForScreen && GetVisible()) setTouchEnabled(true);
  m_touchStoppedForScreen = false;
}

// Only hides the card; its contents and place in the tree stay, so a kept card can be filled and
// shown again.
void ItemDetailLayer::HideCard() {
  SetVisible(false);
  setTouchEnabled(false);
}

void ItemDetailLayer::Close() {
  // removeFromParent() may release the last reference while this method is still running, so the
  // card holds itself until the end.
  engine::RefGuard keep(this);
  HideCard();
  m_equEnhance = false;
  // Back to 0 so that the next skill shown on a kept card is laid out first instead of opening the
  // skill screen at once.
  m_skillStep = 0;
  GuideLayer::getInstance()->startGuide(16);
  // A kept card remains attached, hidden and without touches.
  if (!m_keep) removeFromParent();
}

// Step 0 restores the layout and moves to step 2; in step 2 a press opens the skill's screen. The
// step then stays at 2, so after coming back another press opens it again.
void ItemDetailLayer::RunSkillStep() {
  if (engine::Widget* w = GetUIWidget("btn_right")) w->setPosition(m_rightPos);
  if (engine::Widget* w = GetUIWidget("image_card")) w->setPosition(m_cardPos);
  Show("info_skill", false);
  if (m_skillStep == 0) {
    Show("info_board", true);
    if (engine::Widget* left = GetUIWidget("btn_left")) {
      left->setVisible(true);
      left->setEnabled(true);
      left->setTouchEnabled(true);
    }
    m_skillStep = 2;
  } else if (m_skillStep == 2) {
    auto* skill = dynamic_cast<Skill*>(Thing());
    SceneBase* screen = SceneMgr::createSkill(skill, m_skillHero);
    // Without a screen the card keeps its touches; they are stopped only once something has been
    // pushed over it.
    if (!screen) return;
    SceneMgr::GetSingletonPtr()->PushState(screen);
    StopTouch();
  }
}

void ItemDetailLayer::RefreshRightButtonByLevel() {
  auto* right = Find<engine::Button>("btn_right");
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  if (!right || !m_equipment) return;
  // The cap is three times the player's level: at player level 20 a thing can be enhanced up to
  // level 60, where the button turns grey. Touch is not switched off in that case, so that a press
  // can still explain the cap.
  if (m_equipment->getLevel() < 3 * rec->getLevel()) {
    right->setTouchEnabled(true);
    right->loadTextures("Gy124.png", "Gy128.png");
    right->setTitleColor(kWhite);
  } else {
    right->loadTextures("Gy127.png", "Gy127.png");
    right->setTitleColor(kGrey);
  }
}

// Goes through 0 (lay out the card), 2 (open the enhancement panel) and 3 (send a request). Step 4
// is set only by the reply handler and means a result is on show; a press there sends the next
// request.
void ItemDetailLayer::RunEnhanceStep() {
  if (engine::Widget* w = GetUIWidget("image_card")) w->setPosition(m_cardPos);
  Equipment* thing = Thing();
  if (!thing) return;
  if (m_enhanceStep == 0) {
    Show("info_board", true);
    if (engine::Widget* left = GetUIWidget("btn_left")) {
      left->setVisible(true);
      left->setEnabled(true);
      left->setTouchEnabled(true);
    }
    if (engine::Widget* w = GetUIWidget("btn_right")) w->setPosition(m_rightPos);
    m_enhanceStep = 2;
    Show("info_skill", false);
  } else if (m_enhanceStep == 2) {
    m_enhanceStep = 3;
    Show("info_skill", false);
    Show("info_text_des", false);
    Show("info_equ_enhance_panel", true);
    for (const char* name : kResultWidgets) Show(name, false);
    // The left button disappears in this step, so the right one is moved to a place of its own.
    if (engine::Widget* w = GetUIWidget("btn_right")) w->setPositionX(300);
    if (engine::Widget* left = GetUIWidget("btn_left")) {
      left->setVisible(false);
      left->setEnabled(false);
    }
    SetLabel("info_title", text("A689"), nullptr, 0, true);
    static const char* const kFonts[] = {"", "Gy81.png", "Gy82.png", "Gy83.png", "Gy80.png"};
    const int kind = thing->GetType();
    if (kind >= 1 && kind <= 4)
      if (auto* img = Find<engine::ImageView>("equ_enhance_effect_img_font")) img->loadTexture(kFonts[kind]);
    SetLabel("equ_enhance_level_from", std::to_string(thing->getLevel()), nullptr, 0, true);
    SetLabel("equ_enhance_effect_from", std::to_string(thing->GetDstValue()), nullptr, 0, true);
    SetLabel("NeedGoldNum", std::to_string(EnhanceCost(thing->getLevel())), nullptr, 0, true);
  } else if (m_enhanceStep == 3 || m_enhanceStep == 4) {
    // The coins are only compared here. They are taken off when the reply arrives, so a request
    // without a reply costs nothing locally.
    const int cost = EnhanceCost(thing->getLevel());
    if (PlayerRecord::GetSingletonPtr()->getCoinNum() < cost) {
      MessageLayer::show(text("AA_9900"));
    } else {
      // After a result the "from" labels still show the level before it, so they are brought up to
      // the current one before the next request.
      if (m_enhanceStep == 4) {
        SetLabel("equ_enhance_level_from", std::to_string(thing->getLevel()), nullptr, 0, true);
        SetLabel("equ_enhance_effect_from", std::to_string(thing->GetDstValue()), nullptr, 0, true);
      }
      LoadingLayer::show(LoadingLayer::kLoadingGirl);
      // Set before the request is sent, so that the reply finds this card waiting for it.
      m_awaitingReply = true;
      Client::getInstance()->request_equip_update(thing->getUniqueId());
    }
  }
  RefreshRightButtonByLevel();
}

// The picker gets the line-up place and the slot, so both must be set before this call. If no
// picker is made, the card stays usable.
void ItemDetailLayer::OpenSlotPicker() {
  SceneBase* picker = SceneMgr::createSlotPicker(m_index, m_slot);
  if (!picker) return;
  SceneMgr::GetSingletonPtr()->PushState(picker);
  StopTouch();
}

void ItemDetailLayer::TouchReleaseRight(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  switch (m_lookType) {
    case kLookHero: {
      Hero* lineUp = rec->GetHero(m_index);
      // Heroes obey the same cap of three times the player's level. An empty line-up place gives
      // the same message as a hero at the cap.
      if (lineUp && lineUp->GetLevel() < 3 * rec->getLevel()) {
        SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createInheritanceOfSlot(m_index));
        StopTouch();
      } else {
        MessageLayer::show(text("A473"));
      }
      break;
    }
    case kLookSkill:
      RunSkillStep();
      break;
    case kLookEquipment:
      if (m_equipment && m_equipment->getLevel() >= 3 * rec->getLevel()) {
        MessageLayer::show(text("AA_9051"));
      } else {
        // Off while the step runs; RefreshRightButtonByLevel() at its end turns touch on again for
        // a thing below the cap.
        if (engine::Widget* right = GetUIWidget("btn_right")) right->setTouchEnabled(false);
        RunEnhanceStep();
        GuideLayer::getInstance()->close(30);
        GuideLayer::getInstance()->startGuide(31);
      }
      break;
    case kLookView:
      Close();
      break;
    default:
      break;
  }
}

void ItemDetailLayer::TouchReleaseLeft(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  // Checked before the look type, so a card opened with slot 0 is only hidden, whatever it shows,
  // and stays attached even when it is not a kept one.
  if (m_slot == 0) {
    HideCard();
    m_skillStep = 0;
    return;
  }
  switch (m_lookType) {
    case kLookHero:
      // SetHero() leaves the slot at -1, so the slot number for a hero is filled in here, before
      // OpenSlotPicker() reads it.
      m_slot = 8;
      OpenSlotPicker();
      break;
    case kLookSkill:
    case kLookEquipment:
      OpenSlotPicker();
      break;
    case kLookView: {
      // Closes much as Close() does but does not start guide 16. The guard is needed for the same
      // reason: removal may release the card.
      engine::RefGuard keep(this);
      HideCard();
      m_skillStep = 0;
      if (!m_keep) removeFromParent();
      break;
    }
    default:
      break;
  }
}

void ItemDetailLayer::TouchReleaseClose(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  Close();
}

void ItemDetailLayer::onRecvEquipUpdate(const game::m_equips_update* payload) {
  // A kept card that holds a piece must not apply the reply to another card's request.
  if (!m_awaitingReply || !m_equipment || !payload) return;
  // Cleared straight away, so each request applies one reply and a later message for another card
  // is ignored.
  m_awaitingReply = false;
  engine::RefGuard keep(this);
  Equipment* thing = Thing();
  const auto* reply = payload;
  // Saved before setLevel() because both the number of levels gained and the price depend on the
  // old level.
  const int oldLevel = thing->getLevel();
  const int gained = reply->level() - oldLevel;
  AnimationHelper::getInstance()->playEquipUpdateAnimation(gained);
  m_enhanceStep = 4;
  for (const char* name : kResultWidgets) Show(name, true);
  if (engine::Widget* w = GetUIWidget("btn_right")) w->setPositionX(300);

  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  // The price is that of the old level, matching the amount checked before the request. It is
  // taken off before the player-changed message goes out, so observers reading the coins get the
  // new sum.
  rec->setCoinNum(rec->getCoinNum() - EnhanceCost(oldLevel));
  // Player data changed: the info board and the compact player strip refresh on it.
  MessageCenter::getInstance()->pushMessage(msgkey::kPlayerChanged, nullptr);
  thing->setLevel(reply->level());

  RefreshRightButtonByLevel();
  static const char* const kResults[] = {"Qh_4.png", "Qh_1.png", "Qh_1_1.png", "Qh_2.png", "Qh_2_1.png", "Qh_3.png"};
  // The picture follows the levels gained: a gain of 3 uses Qh_1_1.png. A gain outside 1-6 keeps
  // the picture already loaded.
  if (gained >= 1 && gained <= 6)
    if (auto* img = Find<engine::ImageView>("equ_hance_result_type")) img->loadTexture(kResults[gained - 1]);
  // Filled after setLevel(), so these labels show the new level and value next to the old ones in
  // the "from" labels.
  SetLabel("equ_enhance_level_to", std::to_string(thing->getLevel()), nullptr, 0, false);
  SetLabel("otherLvNuum", std::to_string(thing->getLevel()), nullptr, 0, false);
  SetLabel("equ_enhance_effect_to", std::to_string(thing->GetDstValue()), nullptr, 0, true);
  SetLabel("LabelAddNum", ValueText(), nullptr, 0, true);
  SetButtonTitle("btn_right", "A703", 0);
  SetLabel("NeedGoldNum", std::to_string(EnhanceCost(thing->getLevel())), nullptr, 0, true);
  // Turned on even at the cap, where RefreshRightButtonByLevel() only greys the button; a press
  // then shows the cap message.
  if (engine::Widget* right = GetUIWidget("btn_right")) right->setTouchEnabled(true);
  GuideLayer::getInstance()->close(31);
  // Removes the loading layer that was put up when the request was sent.
  LoadingLayer::close();
}
