/*
 * Paints one hero's panel from a borrowed Hero pointer and its line-up index. SetHero stores both
 * and redraws everything; a line-up message runs it again through refresh, while update rewrites
 * only the level and stats once a card opened from a slot has gone. Slot pictures and boxes carry
 * their slot number as tag, and the touch handler turns that tag back into the number given to
 * GetEquipment. A null hero stops each of these paths early, so the panel then keeps what was last
 * painted.
 */
#include "game/SLayer/HeroInfoLayer.h"

#include <vector>

#include "core/Common/GameReset.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Equipment.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Scene/SceneMgr.h"

// layout-check: HeroInfo.json

const char* const HeroInfoLayer::K_INFO_BOX_NAME[kSlotCount] = {"image_skill_0", "image_skill_1", "image_skill_2",
                                                                "image_skill_3", "image_wuqi",    "image_cloth",
                                                                "image_mapi",    "image_shiping"};

namespace {

// Runs in step with K_INFO_BOX_NAME and kEmptySlot: slots 0 to 3 are skills, 4 to 7 equipment.
// SetHero's test i < 4 depends on this order.
const char* const kSlotPictures[HeroInfoLayer::kSlotCount] = {
    "image_skill_0_c", "image_skill_1_c", "image_skill_2_c", "image_skill_3_c",
    "image_wuqi_c",    "image_cloth_c",   "image_mapi_c",    "image_shiping_c"};
// The empty look of each slot.
const char* const kEmptySlot[HeroInfoLayer::kSlotCount] = {"S_wk26.png", "S_wk26.png", "S_wk26.png", "S_wk21.png",
                                                           "S_wk23.png", "S_wk24.png", "S_wk25.png", "S_wk27.png"};
// This table and the three after it are indexed by starIndex, which returns 0 to 4, so each needs
// five entries.
const char* const kEquipFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
const char* const kSkillFrames[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
const char* const kBackgrounds[] = {"KP01_2.png", "KP02_2.png", "KP03_2.png", "KP04_2.png", "KP05_2.png"};
const char* const kBorders[] = {"KP01_1.png", "KP02_1.png", "KP03_1.png", "KP04_1.png", "KP05_1.png"};
// Indexed by the hero's country, 0 to 3. The file numbers do not follow that order, so the name
// cannot be computed from the country.
const char* const kEmblems[] = {"KP07.png", "KP09.png", "KP10.png", "KP08.png"};
const char* const kFateLabels[] = {"lb_fate0", "lb_fate1", "lb_fate2", "lb_fate3", "lb_fate4", "lb_fate5"};
const char* const kTextFont = "res/minijian.ttf";
// The platform's round-hand font, named in the GBK encoding.
const char* const kStatFont = "\xBE\xAD\xB5\xE4\xCF\xB8\xD4\xB2\xBC\xF2";
const engine::Color3B kActiveFate(255, 138, 92);
const engine::Color3B kGrey(166, 166, 166);
const int kSlotHoldingPicker = 3;  // the fourth skill slot is not open

// Stars 2 to 6 become table positions 0 to 4. Other values fall back to 0, so a star of 1 or 7
// looks like a star of 2 instead of reading past a table.
int starIndex(int star) { return (star < 2 || star > 6) ? 0 : star - 2; }

const char* text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// The card hangs on the running scene and not on this panel, so it is looked up there by tag. With
// no running scene it counts as closed.
bool cardOpen() {
  engine::Scene* running = runningScene();
  return running && running->getChildByTag(ItemDetailLayer::kTag);
}

// Attaches the card to the running scene in place of one already there under the same tag;
// cardOpen later finds it by that tag. UseBtnEvent runs before the card is attached.
void showCard(ItemDetailLayer* card) {
  card->m_keep = false;  // a one-use card
  card->UseBtnEvent();
  engine::Scene* running = runningScene();
  if (!running) return;
  running->removeChildByTag(ItemDetailLayer::kTag);
  running->addChild(card, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
}

}  // namespace

// Prepares the widgets in their empty look; hero data comes only with SetHero. A slot's picture
// and box share one handler and one tag, so it makes no difference which of the two receives the
// touch.
HeroInfoLayer::HeroInfoLayer() : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath("HeroInfo.json")) {
  setTouchPriority(kTouchPriority);
  for (int i = 0; i < kSlotCount; ++i) {
    if (auto* pic = dynamic_cast<engine::ImageView*>(GetUIWidget(kSlotPictures[i]))) {  // layout-name
      pic->setTag(i);
      pic->setZOrder(1);
      pic->loadTexture(kEmptySlot[i]);
    }
    MapRelease(kSlotPictures[i], widget_selector(HeroInfoLayer::OnTouchReleaseSkillAndEquip));
    if (auto* box = dynamic_cast<engine::ImageView*>(GetUIWidget(K_INFO_BOX_NAME[i]))) {  // layout-name
      box->loadTexture("S_wk1.png");
      // An empty equipment slot hides its picture: its box takes the touch then.
      box->setTag(i);
      box->setTouchEnabled(true);
    }
    MapRelease(K_INFO_BOX_NAME[i], widget_selector(HeroInfoLayer::OnTouchReleaseSkillAndEquip));
  }
  if (engine::Widget* holder = GetUIWidget("image_hero")) {
    // The first sprite is the stencil that clips the hero's picture. m_body has no texture until
    // SetHero gives it one, and it stays null when the layout has no image_hero, which is why
    // SetHero tests it.
    m_clip = engine::ClippingNode::create(engine::Sprite::create("KP01_2.png"));
    m_body = engine::Sprite::create();
    m_clip->addChild(m_body);
    holder->addRenderer(m_clip, 0);
  }
  MapRelease("pnl_anim", widget_selector(HeroInfoLayer::OnTouchHero));
  if (engine::Widget* sign = GetUIWidget("image_sign")) {
    m_name = engine::LabelWidget::create();
    m_name->setFontName(kTextFont);
    m_name->setFontSize(36);
    m_name->setColor(engine::Color3B(255, 255, 255));
    m_name->setAnchorPoint(engine::Point(0, 1));
    m_name->setTextAreaSize(engine::Size(48, 140));
    m_name->setPosition(engine::Point(-20, -200));
    sign->addChild(m_name, 9);
  }
  if (engine::Widget* num = GetUIWidget("image_heroNum")) num->setZOrder(9);
  // Needed for update, which watches for the card to close.
  scheduleUpdate();
  // The record is deleted on logout: the shown hero must not outlive it.
  m_resetHook = GameReset::addListener(GameReset::kLoginEnded, [this] {
    // Nothing is repainted here. The null pointer makes later refreshes and touches return early
    // until SetHero brings a new hero.
    m_hero = nullptr;
    m_index = -1;
  });
}

// The listener captured this object, so it has to go before the object does; a later reset would
// otherwise call into freed memory.
HeroInfoLayer::~HeroInfoLayer() {
  GameReset::removeListener(m_resetHook);
}

void HeroInfoLayer::onEnter() {
  ShareLayer::onEnter();
  MessageCenter* hub = MessageCenter::getInstance();
  // Removing first keeps a single subscription even if the panel enters again without having left.
  hub->removeObserver(this, msgkey::kLineUpChanged);
  hub->addObserver(this, msgkey::kLineUpChanged, &HeroInfoLayer::onRefreshKey);
  resumeSchedulerAndActions();
}

// Off the scene the panel gets no line-up messages, and onEnter does not repaint. A change made
// meanwhile appears with the next SetHero or refresh.
void HeroInfoLayer::onExit() {
  MessageCenter::getInstance()->removeAllObservers(this);
  pauseSchedulerAndActions();
  ShareLayer::onExit();
}

void HeroInfoLayer::onRefreshKey(void*) { refresh(); }

void HeroInfoLayer::refresh() { SetHero(m_hero, m_index); }

// Polls each frame while a refresh is pending. Clearing the flag first limits it to one rewrite
// per card.
void HeroInfoLayer::update(float) {
  if (m_refreshPending && !cardOpen()) {
    m_refreshPending = false;
    UpDataNature();  // the card may have enhanced something
  }
}

// Font and size replace those of the layout on each call, so a label's size is decided by the
// caller: 25 for the level, 21 for the stats, 18 for the experience.
void HeroInfoLayer::SetLabel(const char* name, const std::string& value, int size) {
  auto* l = dynamic_cast<engine::LabelWidget*>(GetUIWidget(name));  // layout-name
  ENGINE_FOUND(l, "widget", name);
  l->setText(value);
  l->setFontName(kStatFont);
  l->setFontSize(static_cast<float>(size));
}

void HeroInfoLayer::UpDataNature() {
  Hero* hero = const_cast<Hero*>(m_hero);
  if (!hero) return;
  // The strings read below are a converted copy of the hero's numbers, so the conversion has to
  // come before them.
  hero->ConvertToString();
  const S_HeroData_String& t = hero->GetHeroDataString();
  SetLabel("hero_level", t.level, 25);
  SetLabel("hero_ming", t.life, 21);
  SetLabel("hero_qi", t.power, 21);
  SetLabel("hero_gong", t.attack, 21);
  SetLabel("hero_fang", t.defence, 21);
}

void HeroInfoLayer::SetHero(const Hero* constHero, int index) {
  // Returns before the members are stored, so the former hero and index stay in place.
  if (!constHero) return;
  Hero* hero = const_cast<Hero*>(constHero);
  m_hero = constHero;
  m_index = index;

  if (m_body) {
    // The texture goes first because the content size used for the position comes from it.
    m_body->setTexture(hero->GetImageName());
    const XmlHeroPosition* table = XmlHeroPosition::getInstance();
    if (const st_hero_position* row = table ? table->getHeroPositionByType(hero->GetID()) : nullptr) {
      const engine::Size size = m_body->getContentSize();
      // Works out to x = row x - 210 + half the width and y = 260 - row y - half the height, so
      // the table's y counts downward. A row of (100, 50) with a 200 by 300 picture gives (-10,
      // 60). Without a row the former position stays.
      m_body->setPosition(110 - (static_cast<float>(320 - row->x) - size.width / 2),
                          static_cast<float>(280 - row->y) - size.height / 2 - 20);
    }
  }
  const int star = starIndex(hero->GetStar());
  if (auto* bg = dynamic_cast<engine::ImageView*>(GetUIWidget("image_background"))) bg->loadTexture(kBackgrounds[star]);
  if (auto* border = dynamic_cast<engine::ImageView*>(GetUIWidget("img_border"))) border->loadTexture(kBorders[star]);

  for (int i = 0; i < kSlotCount; ++i) {
    auto* pic = dynamic_cast<engine::ImageView*>(GetUIWidget(kSlotPictures[i]));  // layout-name
    auto* box = dynamic_cast<engine::ImageView*>(GetUIWidget(K_INFO_BOX_NAME[i]));  // layout-name
    const bool skill = i < 4;
    Equipment* thing = hero->GetEquipment(i);
    if (thing) {
      const int thingStar = starIndex(thing->GetStar());
      if (pic) {
        pic->loadTexture(thing->GetSImageName());
        // Needed because an earlier hero with this slot empty may have left the picture hidden.
        pic->setVisible(true);
      }
      if (box) box->loadTexture(skill ? kSkillFrames[thingStar] : kEquipFrames[thingStar]);
    } else {
      // An empty slot shows its empty look: the equipment's picture is hidden, the skill's reset.
      if (pic) {
        if (skill)
          pic->loadTexture(kEmptySlot[i]);
        else
          pic->setVisible(false);
      }
      if (box) box->loadTexture(kEmptySlot[i]);
    }
  }

  UpDataNature();
  // Reads the string that UpDataNature has just converted, so it must stay after that call.
  SetLabel("hero_jingyan", hero->GetHeroDataString().exp, 18);
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(GetUIWidget("bar_exp"))) bar->setPercent(hero->GetHeroExpPercent());

  if (m_name) {
    m_name->setText(hero->GetHeroName());
    ViewHelper::addTextBorder(m_name);
  }
  // A country outside 0 to 3 shows the first emblem.
  const int country = hero->GetCountry();
  if (auto* sign = dynamic_cast<engine::ImageView*>(GetUIWidget("image_sign")))
    sign->loadTexture(kEmblems[country >= 0 && country < 4 ? country : 0]);

  // The list stays empty without a data manager, and all six labels are then hidden. With four
  // fates, labels 0 to 3 are filled and 4 and 5 hidden; fates after the sixth are not shown.
  std::vector<cFateItem> fates;
  if (CDataManager* data = CDataManager::Instance()) data->GetFateByHero(hero->GetID(), fates);
  for (int i = 0; i < 6; ++i) {
    auto* l = dynamic_cast<engine::LabelWidget*>(GetUIWidget(kFateLabels[i]));  // layout-name
    if (!l) continue;
    if (i >= static_cast<int>(fates.size())) {
      l->setVisible(false);
      continue;
    }
    // The name is looked up by number: a nameNum of 12 reads the text "V_12".
    l->setText(text(TextFormat::format("V_%d", {static_cast<int>(fates[static_cast<size_t>(i)].nameNum)}).c_str()));
    l->setFontName(kTextFont);
    // Takes the position in the list, not the fate's number, so it relies on both using the same
    // order.
    l->setColor(hero->GetFateEnabled(i) ? kActiveFate : kGrey);
    l->setVisible(true);
  }
}

void HeroInfoLayer::OnTouchReleaseSkillAndEquip(engine::Ref* sender) {
  GuideLayer::getInstance()->close(18);
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  auto* w = dynamic_cast<engine::Widget*>(sender);
  if (!w) return;
  const int t = w->getTag();
  // Tested before the hero, so this slot answers with the notice even when no hero is shown.
  if (t == kSlotHoldingPicker) {
    ToastLayer::show(text("A467"), true);
    return;
  }
  if (t < 0 || t >= kSlotCount || !m_hero) return;
  Hero* hero = const_cast<Hero*>(m_hero);
  Equipment* thing = hero->GetEquipment(t);
  if (thing) {
    auto* card = new ItemDetailLayer();
    card->SetCurrentEquipment(thing, m_index, t);
    if (t == 0) card->setHeroForSkillUpdate(hero);
    showCard(card);
    // Set only for cards opened from a slot; update clears it once the card is gone.
    m_refreshPending = true;
    return;
  }
  engine::log("HeroInfoLayer: slot picker for hero %d slot %d", m_index, t);
  SceneMgr::GetSingletonPtr()->PushState(SceneMgr::createSlotPicker(m_index, t));
  // The panel gives up its touches once the picker has been pushed over it.
  UnRegisterTouchDispatch();
}

// Leaves m_refreshPending alone, so closing this card does not rewrite the stats.
void HeroInfoLayer::OnTouchHero(engine::Ref*) {
  PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(PlayMusicMgr::EFFECT_CLICK);
  if (!m_hero) return;
  auto* card = new ItemDetailLayer();
  card->SetHero(m_hero, m_index);
  showCard(card);
}
