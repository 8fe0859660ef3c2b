/*
 * Lets the player pick one owned skill and raise it by feeding it others, which are used up. The
 * scene switches between two modes held in m_mode: 0 shows the list, which UpdateScene fills one
 * row per call, and 1 shows the upgrade panel for m_selectedSkill. Tapping chips in the panel
 * gathers skills in m_fed and adds to a projected experience that drives the numbers shown. The
 * confirm button sends the ids, by way of a warning if a precious skill is among them, and the
 * reply handler writes the new level, removes the fed skills from the player record and rebuilds
 * list and panel. The skill pointers belong to the record, so they must be gathered afresh after a
 * removal.
 */
#include "game/Scene/SC_WuGong.h"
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
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Skill.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/Layer/CTouchSkill.h"
#include "game/Layer/GuideLayer.h"
#include "game/SLayer/MessageLayer.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";
// Skills of this star count and above go into the left panel. Feed marks the same group for the
// warning with its own test, star > 3, so the two must change together.
constexpr int kPreciousStar = 4;
// The upgrade layer lies under the shared overlays' touches.
constexpr int kUpgradeTouchPriority = 10;

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// Clamps the star count to 2 to 6 and shifts it to 0 to 4. Callers add 1 for the frame picture: 1
// or 2 stars use frame 1, 4 stars frame 3, and 6 or more frame 5.
int starIndex(int star) { return std::min(6, std::max(2, star)) - 2; }

// These effect types have their value shown with a percent sign and take their caption from a text
// key of their own; see DrawNumbers.
bool percentEffect(int type) { return type >= 7002 && type <= 7005; }

// Touch follows visibility, so a widget hidden this way does not take taps either. A widget
// missing from the layout is skipped.
void show(engine::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setTouchEnabled(on);
}

// The anchor is the lower left corner, so positions given to these labels are where the text
// starts, unless the caller changes the anchor as the empty list notice does.
engine::LabelWidget* label(const std::string& textValue, float size, bool outline) {
  engine::LabelWidget* l = engine::LabelWidget::create();
  l->setFontName(kTextFont);
  l->setFontSize(size);
  l->setAnchorPoint(engine::Point(0, 0));
  l->setText(textValue);
  if (outline) ViewHelper::addTextBorder(l);
  return l;
}

void titleButton(engine::Widget* w, const char* key, const char* font, float size, bool outline) {
  auto* b = dynamic_cast<engine::Button*>(w);
  if (!b) return;
  b->setTitleText(text(key));
  b->setTitleFontName(font);
  b->setTitleFontSize(size);
  if (outline && b->getTitleRenderer()) ViewHelper::addTextBorder(b->getTitleRenderer());
}

}  // namespace

// Clearing selectable is what keeps Feed from taking the same skill twice; the lower opacity only
// shows it to the player.
void S_Chip_Data::Gray() {
  selectable = false;
  if (picture) picture->setOpacity(70);
}

SC_WuGong* SC_WuGong::create() { return engine::createAutoreleased<SC_WuGong>(); }

SC_WuGong::SC_WuGong() = default;

SC_WuGong::~SC_WuGong() = default;

bool SC_WuGong::init() { return SceneBase::init(); }

std::string SC_WuGong::rowName(int index) { return TextFormat::format("skill_row_%d", {index}); }

// The buttons live in the upgrade layer, so there is nothing to bind until onEnter has built it.
void SC_WuGong::MapTouchKey() {
  if (!m_upgradeLayer) return;
  const std::pair<const char*, engine::SEL_WidgetEvent> bindings[] = {
      {"btn_Sure", widget_selector(SC_WuGong::OnTouchSure)},
      {"btn_Exit", widget_selector(SC_WuGong::OnTouchExit)},
      {"msg_sure", widget_selector(SC_WuGong::OnTouchMsgSure)},
      {"msg_exit", widget_selector(SC_WuGong::OnTouchMsgExit)}};
  for (const auto& [name, selector] : bindings) m_upgradeLayer->MapRelease(name, selector, this);
}

void SC_WuGong::onEnter() {
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // The layers are built on the first entry only and kept for later ones. The shared layers and
  // the observer are set up on every entry, because onExit takes them away again.
  const bool first = !m_built;
  if (first) {
    m_built = true;
    if (engine::Sprite* background = engine::Sprite::create("BG2.png")) {
      background->setAnchorPoint(engine::Point(0, 0));
      background->setPosition(0, 0);
      addChild(background, -1);
    }
    m_listLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("XiaoXi.json"));
    addChild(m_listLayer.get());
    m_drag = dynamic_cast<engine::ScrollView*>(m_listLayer->GetUIWidget("XiaoXi_Drag"));
    if (m_drag) {
      m_drag->setDirection(engine::ScrollDirection::Vertical);
      m_drag->setSize(engine::Size(620, 620));
      // A provisional height; ReloadList replaces it once the number of skills is known.
      m_drag->setInnerContainerSize(engine::Size(620, 2000));
      ViewHelper::resetSize(m_drag);
    }
    m_upgradeLayer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("KouJue.json"));
    m_upgradeLayer->setTouchPriority(kUpgradeTouchPriority);
    addChild(m_upgradeLayer.get());
    LayerBase* up = m_upgradeLayer.get();
    if (engine::Widget* w = up->GetUIWidget("img_1")) w->setVisible(false);
    // The widgets switched off in this block belong to the layouts but not to this screen, which
    // uses just the list, the two chip panels, the upgrade panel and the warning.
    for (const char* name : {"Btn_Sel_Ming", "Btn_Sel_Qi", "Btn_Sel_Gong", "Btn_Sel_Fang"})
      if (engine::Widget* w = up->GetUIWidget(name)) w->setTouchEnabled(false);
    for (const char* name : {"Text_Name", "Text_Level"})
      if (engine::Widget* w = up->GetUIWidget(name)) w->setVisible(false);
    for (const char* name : {"SkillUpdataLayer", "skill_info_name_Clone"})
      if (engine::Widget* w = up->GetUIWidget(name)) w->setVisible(true);
    m_levelLabel = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget("txt_level"));
    m_expLabel = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget("txt_exp"));
    for (engine::LabelWidget* l : {m_levelLabel, m_expLabel})
      if (l) l->setFontName(kTextFont);
    for (const char* name : {"skill_info_next_Clone", "skill_info_next_level_Clone", "skill_info_next_hurt_Clone",
                             "skill_info_cur_hurt_Clone", "skill_info_cur_level_Clone"}) {
      if (auto* l = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget(name))) {
        l->setFontName(kTextFont);
        ViewHelper::addTextBorder(l);
      }
    }
    if (m_levelLabel && m_levelLabel->getParent()) {
      engine::ImageView* mark = engine::ImageView::create("JT1.png");
      mark->setPosition(m_levelLabel->getPosition() + engine::Point(3, 200));
      m_levelLabel->getParent()->addChild(mark);
    }
    show(up->GetUIWidget("KouJue_Select"), false);
    for (const char* name : {"btn_LingJiang", "btn_LiuYan", "btn_XiTong"}) show(m_listLayer->GetUIWidget(name), false);
    for (const char* name : {"Ming_Frame", "Fang_Frame", "Qi_Frame", "Gong_Frame", "btn_Fang", "btn_Ming", "btn_Gong", "btn_Qi"})
      show(up->GetUIWidget(name), false);
    for (const char* name : {"btn_Sure", "btn_Exit", "msg_sure", "msg_exit"})
      if (engine::Widget* w = up->GetUIWidget(name)) w->setTouchEnabled(true);

    // Both layers must exist by now, since ShowList also sets the title that sits in the upgrade
    // layer. The scene thus starts in list mode with the upgrade panel and the warning hidden.
    ShowList(true);
    ShowUpgrade(false);
    ShowWarning(false);

    m_bar = dynamic_cast<engine::LoadingBar*>(up->GetUIWidget("Update_Loading"));
    if (m_bar) {
      m_bar->setSize(engine::Size(290, 14));
      // Half of the new height of 14, taken off the bar's position in the layout. It runs once,
      // with the first build, so the shift does not add up on later entries.
      m_bar->setPositionY(m_bar->getPositionY() - 7);
    }
    titleButton(up->GetUIWidget("btn_Sure"), "A174", kTitleFont, 25, true);
    titleButton(up->GetUIWidget("btn_Exit"), "A292", kTitleFont, 25, true);
    if (auto* des = dynamic_cast<engine::LabelWidget*>(m_listLayer->GetUIWidget("text_Des"))) {
      des->setFontName(kTextFont);
      des->setFontSize(25);
      des->setText(text("A129"));
      des->setVisible(true);
      ViewHelper::addTextBorder(des);
    }
    m_success = engine::ImageView::create("Gy85.png");
    m_success->setName("img_success");
    m_success->setPosition(310, 750);
    m_success->setVisible(false);
    up->addWidget(m_success);
  }
  shared->AddLayer(this, ShareLayerManager::kPlayerInfo, engine::Point(0, 0), 0);
  shared->AddLayer(this, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  SceneBase::onEnter();
  MessageCenter::getInstance()->observe(this, msgkey::kSkillUpdated, &SC_WuGong::onRecvSkillUpdate);
  if (first) {
    ViewHelper::attachTo(shared->GetLayer(ShareLayerManager::kPlayerInfo), ViewHelper::kAttachToTop);
    ViewHelper::attachTo(m_listLayer.get(), ViewHelper::kAttachToTop);
    ViewHelper::attachTo(m_upgradeLayer.get(), ViewHelper::kAttachToCenter);
    // The home position is read after attachTo has placed the layer. ShowList(false) moves the
    // layer away to (1000, 1000) and ShowList(true) brings it back here.
    m_listHome = m_listLayer->getPosition();
    GuideLayer::getInstance()->startGuide(49);
  }
}

void SC_WuGong::onExit() {
  m_warning = false;
  MessageCenter::getInstance()->removeAllObservers(this);
  if (ShareLayerManager::peekInstance()) ShareLayerManager::GetSingletonPtr()->RemoveChild(this, -1);
  SceneBase::onExit();
}

// Hiding moves the layer away and also turns its touch off. Showing drops the selection and
// reloads the list, so it shows the record as it is now and forgets skills fed but not sent.
void SC_WuGong::ShowList(bool shown) {
  if (!shown) {
    m_listLayer->setPosition(1000, 1000);
    m_listLayer->setVisible(false);
    m_listLayer->setTouchEnabled(false);
    return;
  }
  if (auto* title = dynamic_cast<engine::Button*>(m_upgradeLayer->GetUIWidget("KouJue_Title"))) {
    title->loadTextures("Gy125.png", "Gy125.png");
    title->setPosition(engine::Point(70, 820));
    title->setScale9Enabled(true);
    title->setSize(engine::Size(128, 55));
    title->setTitleText(text("A264"));
    title->setTitleFontName(kTextFont);
    title->setTitleFontSize(30);
  } else if (auto* caption = dynamic_cast<engine::LabelWidget*>(m_upgradeLayer->GetUIWidget("KouJue_Title"))) {
    caption->setFontName(kTextFont);
    caption->setFontSize(30);
    caption->setText(text("A264"));
  }
  // ReloadList reads the record again, so an index into the former list would no longer be
  // reliable.
  m_selected = -1;
  ReloadList();
  m_listLayer->setPosition(m_listHome);
  m_listLayer->setVisible(true);
  m_listLayer->setTouchEnabled(true);
}

// Gathers the skills from the record and sizes the scroll area, but creates no rows: UpdateScene
// does that on later calls, starting from the reset m_nextRow. The row records are cleared
// together with the widgets they point to.
void SC_WuGong::ReloadList() {
  m_fed.clear();
  m_listed.clear();
  m_rows.clear();
  if (!m_drag) return;
  m_drag->removeAllChildrenWithCleanup(true);
  PlayerRecord* rec = record();
  for (int i = 0; i < rec->GetSkillNum(); ++i)
    if (Skill* s = rec->GetSkillByIndex(i)) m_listed.push_back(s);
  m_count = static_cast<int>(m_listed.size());
  // Rows already built for this list are built again from the first.
  m_nextRow = 0;
  // Each row takes 130 and 120 is left over at the bottom, so 10 skills give a height of 1420.
  // BuildRow measures from the top of this area, so it must be sized before any row is placed.
  m_drag->setInnerContainerSize(
      engine::Size(m_drag->getSize().width, static_cast<float>(130 * m_count + 120)));
  if (m_count == 0) {
    engine::LabelWidget* none = label(text("A396"), 28, true);
    none->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size inner = m_drag->getInnerContainerSize();
    none->setPosition(engine::Point(inner.width / 2, inner.height / 2));
    m_drag->addChild(none);
  }
}

// Builds at most one row per call, which spreads the cost of a long list over several frames. The
// counter also moves on while the upgrade panel is open, without building anything; going back to
// the list reloads it and starts again from row 0.
void SC_WuGong::UpdateScene(float) {
  // Tested before the first row is built, so the list jumps once per reload, and only after a
  // skill has been opened. The id is compared rather than the index, because the order may have
  // changed since.
  if (m_nextRow == 0 && !m_lastUniqueId.empty() && m_drag) {
    for (int i = 0; i < m_count; ++i) {
      if (m_listed[static_cast<size_t>(i)]->getUniqueId() != m_lastUniqueId) continue;
      // The remembered row near the top, kept within the list's scroll range (a short list stays put).
      const float wanted = static_cast<float>((i - m_count) * 130 + 500);
      // With 20 skills, index 10 gives (10 - 20) * 130 + 500 = -800. That row lies at 2720 - 65 -
      // 1300 = 1355 in a container 2720 high, so it shows at 555 in the view. The last row gives
      // 370, which is cut to 0, the bottom end of the list.
      m_drag->jumpToPosition(engine::Point(0, std::min(0.0f, std::max(m_drag->getMinContainerPosition().y, wanted))));
      break;
    }
  }
  if (static_cast<int>(m_nextRow) < m_count && m_mode == 0) BuildRow(m_nextRow);
  ++m_nextRow;
}

void SC_WuGong::BuildRow(unsigned index) {
  Skill* s = m_listed[index];
  const float height = m_drag->getInnerContainerSize().height;
  S_Skill_Data row;
  row.background = engine::ImageView::create("Cg008.png");
  row.background->setName(rowName(static_cast<int>(index)));
  // Half a row, 65, puts the middle of row 0 below the top edge, and each further row lies 130
  // lower: in a container 1420 high, row 0 is at 1355 and row 2 at 1095.
  row.background->setPosition(310, height - 65 - 130 * static_cast<float>(index));
  row.icon = CTouchSkill::create();
  if (row.icon) {
    row.icon->setScale(0.9f);
    row.icon->setPosition(-295, -52);
    row.icon->setSkill(s);
    row.background->addChild(row.icon);
  }
  row.name = label(s->GetName(), 20, true);
  row.name->setPosition(-180, 25);
  row.background->addChild(row.name);
  row.caption = label(text("A105"), 20, true);
  row.caption->setPosition(-180, -10);
  row.background->addChild(row.caption);
  // At most six stars are drawn, whatever the skill reports.
  for (int j = 0; j < std::min(6, s->GetStar()); ++j) {
    engine::ImageView* star = engine::ImageView::create("Cg0016.png");
    star->setPosition(static_cast<float>(35 * j - 100), 5);
    row.background->addChild(star);
    row.stars.push_back(star);
  }
  row.wornCaption = label(text("A119"), 20, false);
  row.wornCaption->setPosition(0, 25);
  row.background->addChild(row.wornCaption);
  row.heroName = label("", 20, false);
  row.heroName->setPosition(70, 25);
  row.background->addChild(row.heroName);
  // Position 0 means that no hero wears the skill, and the caption is hidden. Otherwise the wearer
  // is found from the skill's position; if no hero stands there, the caption shows without a name.
  if (s->getPosition() != 0) {
    ViewHelper::addTextBorder(row.wornCaption);
    if (Hero* wearer = record()->getHeroByPosition(Helper::getHeroPositionBySkillPosition(s->getPosition()))) {
      row.heroName->setText(wearer->GetHeroName());
      ViewHelper::addTextBorder(row.heroName);
    }
  } else {
    row.wornCaption->setVisible(false);
  }
  row.level = label(TextFormat::format("%s%d", {text("A591"), s->getLevel()}), 20, true);
  row.level->setPosition(0, -50);
  row.background->addChild(row.level);
  row.select = engine::Button::create();
  row.select->setName("btn_select");
  row.select->loadTextures("Gy125.png", "Gy124.png");
  row.select->setScale9Enabled(true);
  row.select->setSize(engine::Size(117, 55));
  row.select->setTitleText(text("A248"));
  row.select->setTitleFontName(kTitleFont);
  row.select->setTitleFontSize(25);
  if (row.select->getTitleRenderer()) ViewHelper::addTextBorder(row.select->getTitleRenderer());
  row.select->setTouchEnabled(true);
  // The tag carries the index into m_listed, which OnTouchSelect reads back.
  row.select->setTag(static_cast<int>(index));
  row.select->setPosition(230, -5);
  row.select->addReleaseEvent(this, widget_selector(SC_WuGong::OnTouchSelect));
  row.background->addChild(row.select);
  m_drag->addChild(row.background);
  m_rows.push_back(row);
}

// The mode test ignores a further tap once the upgrade panel is open, and the range test guards
// the lookup in m_listed that ShowUpgrade makes with m_selected.
void SC_WuGong::OnTouchSelect(engine::Ref* sender) {
  click();
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button || m_mode != 0) return;
  const int index = button->getTag();
  if (index < 0 || index >= m_count) return;
  m_selected = index;
  m_mode = 1;
  ShowList(false);
  ShowUpgrade(true);
  GuideLayer::getInstance()->close(49);
  GuideLayer::getInstance()->startGuide(50);
}

// Hiding ends early, before the title is touched, so the title set by ShowList stays when the two
// are called one after the other on the way back. Showing expects m_selected to be set already.
void SC_WuGong::ShowUpgrade(bool shown) {
  LayerBase* up = m_upgradeLayer.get();
  show(up->GetUIWidget("KouJue_Update"), shown);
  for (const char* name : {"Drag_Right", "Drag_Left"}) {
    auto* drag = dynamic_cast<engine::ScrollView*>(up->GetUIWidget(name));
    if (!drag) continue;
    drag->setDirection(engine::ScrollDirection::Vertical);
    show(drag, shown);
  }
  if (!shown) return;
  if (auto* title = dynamic_cast<engine::Button*>(up->GetUIWidget("KouJue_Title"))) {
    title->loadTextures("Gy125.png", "Gy125.png");
    title->setPosition(engine::Point(90, 820));
    title->setScale9Enabled(true);
    title->setSize(engine::Size(166, 64));
    title->setTitleText(text("A53"));
    title->setTitleFontName(kTextFont);
    title->setTitleFontSize(30);
  } else if (auto* caption = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget("KouJue_Title"))) {
    caption->setText(text("A53"));
  }
  if (m_selected < 0 || m_selected >= m_count) return;
  m_selectedSkill = m_listed[static_cast<size_t>(m_selected)];
  // Kept as text rather than as a pointer, so that UpdateScene can find the row again after the
  // list has been rebuilt.
  m_lastUniqueId = m_selectedSkill->getUniqueId();
  DrawPanel();
  // The projection starts from the skill's own experience and must be set before DrawNumbers,
  // which computes level and bar from it. Feed then adds to it chip by chip.
  m_projectedExp = m_selectedSkill->getExp();
  DrawNumbers();
}

// Rebuilds the picture, the name and both chip panels from the current record. Each chip is tagged
// with a record index, so this must run again whenever skills are removed, or the tags would point
// at the wrong skills.
void SC_WuGong::DrawPanel() {
  LayerBase* up = m_upgradeLayer.get();
  Skill* skill = m_selectedSkill;
  if (!skill) return;
  if (auto* picture = dynamic_cast<engine::ImageView*>(up->GetUIWidget("Title_Image"))) {
    picture->loadTexture(skill->GetSImageName());
    picture->setScale(0.8f);
  }
  if (auto* frame = dynamic_cast<engine::ImageView*>(up->GetUIWidget("Skill_Frame"))) {
    frame->loadTexture(TextFormat::format("B_wk%d.png", {starIndex(skill->GetStar()) + 1}));
    frame->setScale(0.7f);
    frame->setVisible(true);
  }
  if (auto* name = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget("skill_info_name_Clone"))) {
    name->setFontName(kTextFont);
    name->setText(skill->GetName());
    ViewHelper::addTextBorder(name);
  }
  for (int i = 1; i <= 6; ++i)
    if (engine::Widget* star = up->GetUIWidget(TextFormat::format("ImgStar%d", {i}))) star->setVisible(false);

  auto* left = dynamic_cast<engine::ScrollView*>(up->GetUIWidget("Drag_Left"));
  auto* right = dynamic_cast<engine::ScrollView*>(up->GetUIWidget("Drag_Right"));
  for (engine::ScrollView* drag : {left, right})
    if (drag) drag->removeAllChildrenWithCleanup(true);
  m_left.clear();
  m_right.clear();
  PlayerRecord* rec = record();
  std::vector<std::pair<Skill*, int>> leftSkills, rightSkills;
  for (int i = 0; i < rec->GetSkillNum(); ++i) {
    Skill* s = rec->GetSkillByIndex(i);
    // The skill being upgraded and those worn by a hero are not offered. This also ensures that
    // m_selectedSkill is never among the skills removed after an upgrade.
    if (!s || s->getUniqueId() == skill->getUniqueId() || s == skill || s->getPosition() >= 1) continue;
    (s->GetStar() >= kPreciousStar ? leftSkills : rightSkills).emplace_back(s, i);
  }
  const std::tuple<engine::ScrollView*, std::vector<std::pair<Skill*, int>>*, std::vector<S_Chip_Data>*, bool> panels[] = {
      {left, &leftSkills, &m_left, true}, {right, &rightSkills, &m_right, false}};
  for (const auto& [drag, skills, chips, isLeft] : panels) {
    if (!drag) continue;
    const int n = static_cast<int>(skills->size());
    // Chips stand in two columns, so 5 chips need (5 + 1) / 2 = 3 rows and a height of 390.
    drag->setInnerContainerSize(engine::Size(drag->getSize().width, static_cast<float>(130 * ((n + 1) / 2))));
    // Chips are placed from the top of the inner container, which is at least as tall as the panel.
    const float height = drag->getInnerContainerSize().height;
    for (int k = 0; k < n; ++k) {
      Skill* s = (*skills)[static_cast<size_t>(k)].first;
      S_Chip_Data chip;
      chip.star = s->GetStar();
      chip.background = engine::ImageView::create("sdimian.png");
      chip.background->setScale(0.8f);
      // Even chips go left and odd ones right. In a container 390 high, chip 4 is in row 2 and
      // lies at 390 - 50 - 260 = 80.
      chip.background->setPosition(k % 2 == 0 ? 65.0f : 170.0f, height - 50 - static_cast<float>(130 * (k / 2)));
      chip.picture = engine::ImageView::create(s->GetSImageName());
      chip.picture->setScale(0.9f);
      chip.background->addChild(chip.picture);
      chip.frame = engine::ImageView::create(TextFormat::format("S_wk%d.png", {starIndex(chip.star) + 1}));
      chip.frame->setName(TextFormat::format("skill_%d", {s->GetID()}));
      // This is the index in the player record, not the place within the panel, because Feed looks
      // the skill up there.
      chip.frame->setTag((*skills)[static_cast<size_t>(k)].second);
      chip.frame->setTouchEnabled(true);
      chip.frame->addReleaseEvent(this, isLeft ? widget_selector(SC_WuGong::OnTouchLeftChip)
                                               : widget_selector(SC_WuGong::OnTouchRightChip));
      chip.background->addChild(chip.frame);
      chip.name = engine::LabelWidget::create();
      chip.name->setFontName(kTextFont);
      chip.name->setFontSize(20);
      chip.name->setColor(engine::Color3B(106, 0, 0));
      chip.name->setText(s->GetName());
      chip.name->setPosition(0, -75);
      chip.background->addChild(chip.name);
      drag->addChild(chip.background);
      chips->push_back(chip);
    }
  }
  if (m_left.empty() && m_right.empty()) ToastLayer::show(text("A588"));
}

// Compares the skill as it is with what the projected experience would make of it. It sends and
// stores nothing, so it can be called after each fed chip.
void SC_WuGong::DrawNumbers() {
  Skill* skill = m_selectedSkill;
  if (!skill) return;
  LayerBase* up = m_upgradeLayer.get();
  auto set = [up](const char* name, const std::string& value) {
    if (auto* l = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget(name))) {
      l->setFontName(kTextFont);
      l->setText(value);
      ViewHelper::addTextBorder(l);
    }
  };
  const int star = skill->GetStar();
  const int current = skill->getLevel();
  const int projected = Helper::getSkillLevelByExp(m_projectedExp, star);
  const int type = skill->GetEffectType();
  // Types 7002 to 7005 map to the keys A16 to A19, for example 7003 to A17; other types share one
  // caption.
  const std::string key = percentEffect(type) ? TextFormat::format("A%d", {type - 6986}) : std::string("A850");
  const std::string caption = TextFormat::format("%s:", {text(key.c_str())});
  set("skill_info_next_hurt_Clone", caption);
  set("skill_info_cur_hurt_Clone", caption);
  // As long as the fed experience does not reach another level, the next level is shown as a
  // preview: a level 5 skill shows 6. If the projection reaches level 8, it shows 8 instead.
  const int shownNext = projected == current ? current + 1 : projected;
  const char* valueFormat = percentEffect(type) ? "%d%%" : "%d";
  set("skill_info_cur_level_value_Clone", TextFormat::format("%d", {current}));
  set("skill_info_next_level_value_Clone", TextFormat::format("%d", {shownNext}));
  set("skill_info_cur_hurt_value_Clone", TextFormat::format(valueFormat, {skill->GetDstValue()}));
  set("skill_info_next_hurt_value_Clone", TextFormat::format(valueFormat, {skill->GetDstValueByLv(shownNext)}));
  const int low = Helper::getExpForSkillLevel(projected, star);
  const int high = Helper::getExpForSkillLevel(projected + 1, star);
  // Level text and bar count within the projected level. With thresholds of 100 and 300 and a
  // projection of 150, the label reads 50 of 200 and the bar stands at 25 percent.
  const int inside = static_cast<int>(m_projectedExp - static_cast<float>(low));
  if (m_levelLabel) m_levelLabel->setText(TextFormat::format("%d", {projected}));
  if (m_expLabel) {
    m_expLabel->setText(TextFormat::format("%d /%d", {inside, high - low}));
    ViewHelper::addTextBorder(m_expLabel);
  }
  // Equal thresholds fill the bar and avoid a division by zero. Otherwise at least 5 percent is
  // drawn, so the bar does not look empty.
  if (m_bar) m_bar->setPercent(low == high ? 100 : std::max(5, inside * 100 / (high - low)));
}

// Finds the tapped chip by its tag, greys it and adds its worth to the projection. A chip already
// used is skipped, so a second tap has no effect. There is no way to take back a single chip;
// leaving the panel drops them all.
void SC_WuGong::Feed(std::vector<S_Chip_Data>& chips, engine::Ref* sender) {
  auto* frame = dynamic_cast<engine::Widget*>(sender);
  if (!frame) return;
  for (S_Chip_Data& chip : chips) {
    if (!chip.selectable || !chip.frame || chip.frame->getTag() != frame->getTag()) continue;
    Skill* fed = record()->GetSkillByIndex(frame->getTag());
    if (!fed) return;
    // The mark stays set while further chips are fed, so one precious skill is enough to make
    // OnTouchSure ask first.
    if (chip.star > 3) m_warning = true;
    chip.Gray();
    const float base = static_cast<float>(fed->GetBaseExp());
    // A skill whose experience is above its base value yields 80 percent of that experience,
    // otherwise the base value. With a base of 100, an experience of 50 yields 100 and one of 200
    // yields 160.
    m_projectedExp += fed->getExp() > base ? 0.8f * fed->getExp() : base;
    DrawNumbers();
    m_fed.push_back(fed);
    return;
  }
}

void SC_WuGong::OnTouchLeftChip(engine::Ref* sender) {
  click();
  Feed(m_left, sender);
}

// The right panel holds the skills of fewer stars, and feeding from it moves the guide from step
// 50 to 51; the left panel leaves the guide as it is.
void SC_WuGong::OnTouchRightChip(engine::Ref* sender) {
  click();
  Feed(m_right, sender);
  GuideLayer::getInstance()->close(50);
  GuideLayer::getInstance()->startGuide(51);
}

// Sends at once unless Feed has marked a precious skill; then the warning opens and the request
// waits for its own confirm button.
void SC_WuGong::OnTouchSure(engine::Ref*) {
  GuideLayer::getInstance()->close(51);
  click();
  if (m_mode != 1) return;
  if (m_warning)
    ShowWarning(true);
  else
    SendUpgrade();
}

// Both refusals come before the loading layer is shown, since only a reply closes it. m_fed is
// left filled, because the reply handler needs it to know which skills to remove.
void SC_WuGong::SendUpgrade() {
  if (m_fed.empty()) {
    MessageLayer::show(text("A453"), MessageLayer::kMessageNormal);
    return;
  }
  if (!m_selectedSkill) return;
  std::vector<std::string> ids;
  ids.reserve(m_fed.size());
  for (Skill* s : m_fed) ids.push_back(s->getUniqueId());
  LoadingLayer::show(1);
  // Set before the request goes out, so that onRecvSkillUpdate accepts the reply; a skill update
  // that nobody here asked for changes nothing.
  m_awaitingReply = true;
  Client::getInstance()->request_skill_update(m_selectedSkill->getUniqueId(), ids);
}

void SC_WuGong::ShowWarning(bool shown) {
  LayerBase* up = m_upgradeLayer.get();
  engine::Widget* panel = up->GetUIWidget("KouJue_Message");
  show(panel, shown);
  // The panel is moved to its place when shown and far off when hidden, in addition to the change
  // of visibility and touch.
  if (panel) panel->setPosition(shown ? engine::Point(327, 534) : engine::Point(1000, 1000));
  if (shown) {
    const std::pair<const char*, const char*> labels[] = {{"text_msg_title", "A256"}, {"text_msg", "A257"}};
    for (const auto& [name, key] : labels) {
      if (auto* l = dynamic_cast<engine::LabelWidget*>(up->GetUIWidget(name))) {
        l->setFontName(kTextFont);
        l->setFontSize(30);
        l->setText(text(key));
      }
    }
    titleButton(up->GetUIWidget("msg_sure"), "A174", kTitleFont, 25, false);
    titleButton(up->GetUIWidget("msg_exit"), "A360", kTitleFont, 25, false);
  }
  // While the warning is open, the buttons beneath it are switched off, so the upgrade can be
  // neither sent again nor left until the question is answered.
  for (const char* name : {"btn_Sure", "btn_Exit"})
    if (engine::Widget* b = up->GetUIWidget(name)) b->setTouchEnabled(!shown);
}

void SC_WuGong::OnTouchMsgSure(engine::Ref*) {
  click();
  SendUpgrade();
  ShowWarning(false);
}

void SC_WuGong::OnTouchMsgExit(engine::Ref*) {
  click();
  // Declining only closes the warning. The fed skills and the mark stay, so pressing confirm again
  // brings the question back.
  ShowWarning(false);
}

// Mode 0 must be set for UpdateScene to build rows again. ShowList(true) empties m_fed, and the
// mark is cleared with it, so the next skill opened starts with nothing fed.
void SC_WuGong::OnTouchExit(engine::Ref*) {
  click();
  if (m_mode != 1) return;
  m_warning = false;
  m_mode = 0;
  ShowList(true);
  ShowUpgrade(false);
  m_nextRow = 0;
  if (m_drag) m_drag->setInnerContainerSize(engine::Size(m_drag->getSize().width, static_cast<float>(130 * m_count + 120)));
}

void SC_WuGong::onRecvSkillUpdate(const game::m_skills_update* payload) {
  // Closed before the payload is looked at, so a reply without one does not leave the screen
  // blocked.
  LoadingLayer::close();
  if (payload && m_awaitingReply && m_selectedSkill) {
    m_awaitingReply = false;
    const auto& reply = *payload;
    m_selectedSkill->setLevel(reply.level());
    m_selectedSkill->setExp(reply.exp());
    PlayerRecord* rec = record();
    // The fed skills must leave the record before ReloadList, which empties m_fed and reads the
    // record anew. The panel is drawn after that, so its tags match the shortened record.
    for (Skill* s : m_fed) rec->RemoveSkill(s);
    m_fed.clear();
    ReloadList();
    if (m_mode == 1) {
      DrawPanel();
      DrawNumbers();
    }
    if (m_success) {
      m_success->setVisible(true);
      // The last fade left the picture transparent, so the opacity is restored before it fades out
      // again over two seconds.
      m_success->setOpacity(255);
      m_success->runAction(engine::FadeOut::create(2.0));
    }
  }
  GuideLayer::getInstance()->startGuide(52);
}
