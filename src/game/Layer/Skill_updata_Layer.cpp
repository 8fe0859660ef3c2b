/*
 * Runs the screen on which bag skills are fed to one skill. onEnter loads the panel and BuildChips
 * fills two scrolling columns with chips; a tap goes through Feed, which adds the skill to m_fed
 * and raises m_projectedExp, and DrawNumbers shows the level this would reach. OnTouchOk leads to
 * Send, by way of a warning if precious food is chosen, and the reply comes back through
 * MessageCenter to applyReply. Only there do the skill and the player's bag change; until then the
 * numbers are a projection. m_fed is emptied whenever the chips are rebuilt.
 */
#include "game/Layer/Skill_updata_Layer.h"
#include "game/Common/ScreenBasics.h"

#include <algorithm>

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
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/LayerBase.h"
#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Common/ViewHelper.h"
#include "game/SLayer/MessageLayer.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";
// Decides three things that must agree: the column BuildChips puts a chip in, the touch handler
// the chip gets, and whether OnTouchOk warns.
constexpr int kPreciousStar = 4;

using screen::click;

std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }

PlayerRecord* record() { return PlayerRecord::GetSingletonPtr(); }

// Clamps the star to 2..6 and subtracts 1, so the pictures run from S_wk1.png to S_wk5.png: star 4
// gives S_wk3.png, star 1 gives S_wk1.png and star 9 gives S_wk5.png.
std::string frameByStar(int star) { return TextFormat::format("S_wk%d.png", {std::min(6, std::max(2, star)) - 1}); }

bool percentEffect(int type) { return type >= 7002 && type <= 7005; }

// The experience a fed skill gives.
float gainOf(Skill* fed) {
  // With a base of 100, a skill holding 200 experience gives 160, and one holding 100 or less
  // gives the base of 100. This feeds the projection only; the reply brings the real experience.
  const float base = static_cast<float>(fed->GetBaseExp());
  return fed->getExp() > base ? 0.8f * fed->getExp() : base;
}

}  // namespace

// The widgets are kept alive by the panel they are added to, and the chip holds bare pointers to
// them. BuildChips therefore empties the chip lists and the panels together.
SkillChip::SkillChip(Skill* skill, engine::Widget* panel, Skill_updata_Layer* owner, int tag)
    : m_skill(skill), m_tag(tag) {
  m_container = engine::Panel::create();
  m_container->setClippingEnabled(false);
  m_picture = engine::ImageView::create(skill->GetSImageName());
  m_picture->setName(TextFormat::format("skill_%d", {skill->GetID()}));
  m_picture->setScale(0.8f);
  m_picture->setTag(tag);
  m_picture->setTouchEnabled(true);
  // The handler must match the list holding the chip: OnTouchRightChip searches m_right only,
  // OnTouchLeftChip m_left only.
  m_picture->addReleaseEvent(owner, skill->GetStar() < kPreciousStar ? widget_selector(Skill_updata_Layer::OnTouchRightChip)
                                                                     : widget_selector(Skill_updata_Layer::OnTouchLeftChip));
  m_frame = engine::ImageView::create(frameByStar(skill->GetStar()));
  m_frame->setScale(0.9f);
  m_container->addChild(m_picture);
  m_container->addChild(m_frame);
  m_name = engine::LabelWidget::create();
  m_name->setFontName(kTextFont);
  m_name->setFontSize(20);
  m_name->setColor(engine::Color3B(106, 0, 0));
  m_name->setText(skill->GetName());
  m_name->setPosition(0, -65);
  m_container->addChild(m_name);
  if (panel) panel->addChild(m_container);
}

void SkillChip::SetPos(float x, float y) { m_container->setPosition(x, y); }

void SkillChip::SetSelected() {
  if (m_selected) return;
  m_selected = true;
  m_picture->setOpacity(70);
}

Skill_updata_Layer* Skill_updata_Layer::create() { return engine::createAutoreleased<Skill_updata_Layer>(); }

bool Skill_updata_Layer::init() { return engine::UILayer::init(); }

void Skill_updata_Layer::SetUpdataSkill(Skill* skill) {
  m_skill = skill;
  m_projectedExp = skill ? skill->getExp() : 0;
}

void Skill_updata_Layer::onEnter() {
  engine::UILayer::onEnter();
  if (!m_panel) {
    m_panel = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("skill_update.json"));
    addChild(m_panel.get());
    ViewHelper::attachTo(m_panel.get(), ViewHelper::kAttachToCenter);
    const std::pair<const char*, engine::SEL_WidgetEvent> bindings[] = {
        {"btn_ok", widget_selector(Skill_updata_Layer::OnTouchOk)},
        {"btn_exit", widget_selector(Skill_updata_Layer::OnTouchExit)},
        {"warning_msg_sure", widget_selector(Skill_updata_Layer::OnTouchWarningSure)},
        {"wanning_msg_exit", widget_selector(Skill_updata_Layer::OnTouchWarningExit)}};
    for (const auto& [name, selector] : bindings) {
      if (engine::Widget* w = m_panel->GetUIWidget(name)) {
        w->setTouchEnabled(true);
        w->addReleaseEvent(this, selector);
      }
    }
    for (const char* name : {"btn_ok_label", "btn_exit_label"}) {
      if (auto* label = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget(name))) {
        label->setFontName(kTitleFont);
        ViewHelper::addTextBorder(label);
      }
    }
    for (const char* name : {"skill_info_next", "skill_info_next_level", "skill_info_next_hurt", "skill_info_cur_hurt",
                             "skill_info_cur_level"}) {
      if (auto* label = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget(name))) {
        label->setFontName(kTextFont);
        ViewHelper::addTextBorder(label);
      }
    }
    if (engine::Widget* bar = m_panel->GetUIWidget("skill_update_progress_bar")) {
      bar->setSize(engine::Size(290, 14));
      // The offset is relative to the current position, so it belongs in the block that runs once;
      // repeated on each entry it would move the bar a further (1, -8) every time.
      bar->setPosition(bar->getPosition() + engine::Point(1, -8));
    }
    m_success = engine::ImageView::create("Gy85.png");
    m_success->setName("img_success");
    m_success->setPosition(310, 750);
    m_success->setVisible(false);
    m_panel->addWidget(m_success);
  }
  if (m_skill) {
    if (auto* name = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget("skill_info_name"))) {
      name->setFontName(kTextFont);
      name->setText(m_skill->GetName());
      ViewHelper::addTextBorder(name);
    }
    if (auto* picture = dynamic_cast<engine::ImageView*>(m_panel->GetUIWidget("skill_img")))
      picture->loadTexture(m_skill->GetSImageName());
    if (auto* frame = dynamic_cast<engine::ImageView*>(m_panel->GetUIWidget("Skill_Frame")))
      frame->loadTexture(frameByStar(m_skill->GetStar()));
  }
  // BuildChips empties m_fed, so the projection has to go back to the skill's own experience
  // before DrawNumbers reads it. Food picked during an earlier visit is dropped.
  BuildChips();
  MessageCenter::getInstance()->observe(this, msgkey::kSkillUpdated, &Skill_updata_Layer::onRecvSkillUpdate);
  if (m_skill) m_projectedExp = m_skill->getExp();
  DrawNumbers();
  ShowWarning(false);
}

void Skill_updata_Layer::onExit() {
  // Ends both possible subscriptions, so a reply arriving after the layer has left the scene does
  // not call into it.
  MessageCenter::getInstance()->removeAllObservers(this);
  engine::UILayer::onExit();
}

void Skill_updata_Layer::BuildChips() {
  m_left.clear();
  m_right.clear();
  m_fed.clear();
  auto* left = dynamic_cast<engine::ScrollView*>(m_panel->GetUIWidget("Drag_Left"));
  auto* right = dynamic_cast<engine::ScrollView*>(m_panel->GetUIWidget("Drag_Right"));
  for (engine::ScrollView* drag : {left, right}) {
    if (!drag) continue;
    drag->removeAllChildrenWithCleanup(true);
    drag->setDirection(engine::ScrollDirection::Vertical);
  }
  PlayerRecord* rec = record();
  // The list index serves as the chip's tag: it is unique across both columns, and Feed compares
  // it without looking the skill up again.
  for (int i = 0; i < rec->GetSkillNum(); ++i) {
    Skill* s = rec->GetSkillByIndex(i);
    // Worn skills are not food, nor is the skill being raised.
    if (!s || s->getPosition() != 0 || s == m_skill) continue;
    const bool precious = s->GetStar() >= kPreciousStar;
    (precious ? m_left : m_right).emplace_back(s, precious ? left : right, this, i);
  }
  if (m_left.empty() && m_right.empty()) ToastLayer::show(text("A588"));
  const std::pair<engine::ScrollView*, std::vector<SkillChip>*> panels[] = {{left, &m_left}, {right, &m_right}};
  for (const auto& [drag, chips] : panels) {
    if (!drag) continue;
    const int n = static_cast<int>(chips->size());
    // Two chips share a row of 130, and an odd one still needs a row. Five chips give 3 rows and a
    // height of 390; chips 0 and 1 sit at y 340 and chip 4 at y 80, with x 65 for even and 180 for
    // odd positions.
    const float height = static_cast<float>(130 * ((n + 1) / 2));
    drag->setInnerContainerSize(engine::Size(drag->getSize().width, height));
    for (int i = 0; i < n; ++i)
      (*chips)[static_cast<size_t>(i)].SetPos(i % 2 == 0 ? 65.0f : 180.0f, height - 50 - static_cast<float>(130 * (i / 2)));
  }
}

void Skill_updata_Layer::DrawNumbers() {
  if (!m_skill || !m_panel) return;
  auto setLabel = [this](const char* name, const std::string& value, bool outline) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget(name))) {
      label->setText(value);
      if (outline) {
        label->setFontName(kTextFont);
        ViewHelper::addTextBorder(label);
      }
    }
  };
  const int star = m_skill->GetStar();
  const int projected = Helper::getSkillLevelByExp(m_projectedExp, star);
  const int current = m_skill->getLevel();
  const int type = m_skill->GetEffectType();
  if (percentEffect(type)) {
    // Types 7002 to 7005 map to the texts A16 to A19; 7003, for instance, gives 7003 - 6986 = 17.
    const std::string caption = TextFormat::format("%s:", {text(TextFormat::format("A%d", {type - 6986}).c_str())});
    setLabel("skill_info_next_hurt", caption, true);
    setLabel("skill_info_cur_hurt", caption, true);
  }
  // While the food does not yet raise the level, the next-level fields preview the level after the
  // current one. At level 5 a projection of 5 shows 6, and a projection of 8 shows 8.
  const int shownNext = projected == current ? current + 1 : projected;
  setLabel("skill_info_cur_level_value", TextFormat::format("%d", {current}), false);
  setLabel("skill_info_next_level_value", TextFormat::format("%d", {shownNext}), false);
  const char* valueFormat = percentEffect(type) ? "%d%%" : "%d";
  setLabel("skill_info_cur_hurt_value", TextFormat::format(valueFormat, {m_skill->GetDstValue()}), false);
  setLabel("skill_info_next_hurt_value", TextFormat::format(valueFormat, {m_skill->GetDstValueByLv(shownNext)}), false);

  setLabel("skill_process_cur_level", TextFormat::format("%d", {projected}), false);
  const int low = Helper::getExpForSkillLevel(projected, star);
  const int high = Helper::getExpForSkillLevel(projected + 1, star);
  // If the projected level started at 1000 and the next at 1400, a projection of 1100 would show
  // 100/ and 400, with the bar at 25 percent.
  const int inside = static_cast<int>(m_projectedExp - static_cast<float>(low));
  setLabel("skill_process_cur_exp", TextFormat::format("%d/", {inside}), true);
  setLabel("skill_process_next_exp", TextFormat::format("%d", {high - low}), true);
  // Equal thresholds leave nothing to fill, so the bar is drawn full and a division by zero is
  // avoided. Otherwise it shows at least 5 percent: 8 of 400 would be 2 and is drawn as 5.
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(m_panel->GetUIWidget("skill_update_progress_bar")))
    bar->setPercent(low == high ? 100 : std::max(5, inside * 100 / (high - low)));
}

void Skill_updata_Layer::Feed(std::vector<SkillChip>& chips, engine::Ref* sender) {
  click();
  auto* picture = dynamic_cast<engine::Widget*>(sender);
  if (!picture) return;
  for (SkillChip& chip : chips) {
    // Chosen chips are passed over, so a second tap on one finds no match and its skill enters
    // m_fed only once.
    if (chip.GetSelected() || chip.GetTag() != picture->getTag()) continue;
    chip.SetSelected();
    m_projectedExp += gainOf(chip.GetSkill());
    DrawNumbers();
    m_fed.push_back(chip.GetSkill());
    return;
  }
}

void Skill_updata_Layer::OnTouchLeftChip(engine::Ref* sender) { Feed(m_left, sender); }

void Skill_updata_Layer::OnTouchRightChip(engine::Ref* sender) { Feed(m_right, sender); }

// Reached from OnTouchOk or, for precious food, from the warning's confirm button. m_fed is left
// as it is, because applyReply needs it to take the skills out of the bag.
void Skill_updata_Layer::Send() {
  if (m_fed.empty()) {
    MessageLayer::show(text("A453"), MessageLayer::kMessageNormal);
    return;
  }
  if (!m_skill) return;
  std::vector<std::string> ids;
  ids.reserve(m_fed.size());
  for (Skill* s : m_fed) ids.push_back(s->getUniqueId());
  LoadingLayer::show(1);
  m_awaitingReply = true;
  // A skill without a unique id is taken as the hero's own, provided a hero is set; the request
  // then names the hero in place of the skill.
  m_talentRequest = m_skill->getUniqueId().empty() && m_hero;
  // The key carries the reply of the request sent: a bag skill's or a hero's own skill's.
  MessageCenter* hub = MessageCenter::getInstance();
  // onEnter has subscribed to this key already, so it is dropped before being observed again or
  // replaced by the talent key.
  hub->removeObserver(this, msgkey::kSkillUpdated);
  if (m_talentRequest)
    hub->observe(this, msgkey::kSkillTalentUpdated, &Skill_updata_Layer::onRecvTalentUpdate);
  else
    hub->observe(this, msgkey::kSkillUpdated, &Skill_updata_Layer::onRecvSkillUpdate);
  // Sent after the observer is in place, so the reply cannot arrive unheard.
  if (m_talentRequest)
    Client::getInstance()->request_skill_talent_update(m_hero->GetUniqueId(), ids);
  else
    Client::getInstance()->request_skill_update(m_skill->getUniqueId(), ids);
}

void Skill_updata_Layer::OnTouchOk(engine::Ref*) {
  click();
  if (m_fed.empty()) {
    MessageLayer::show(text("A453"), MessageLayer::kMessageNormal);
    return;
  }
  for (Skill* s : m_fed) {
    if (s->GetStar() >= kPreciousStar) {
      ShowWarning(true);
      return;
    }
  }
  Send();
}

void Skill_updata_Layer::ShowWarning(bool shown) {
  engine::Widget* warning = m_panel->GetUIWidget("skill_update_warning");
  if (warning) {
    warning->setPosition(shown ? engine::Point(0, 0) : engine::Point(1000, 1000));
    warning->setVisible(shown);
    warning->setTouchEnabled(shown);
  }
  if (shown) {
    const std::pair<const char*, const char*> labels[] = {{"warning_msg_title", "A256"}, {"warning_msg_content", "A257"}};
    for (const auto& [name, key] : labels) {
      if (auto* label = dynamic_cast<engine::LabelWidget*>(m_panel->GetUIWidget(name))) {
        label->setFontName(kTextFont);
        label->setFontSize(30);
        label->setText(text(key));
      }
    }
    const std::pair<const char*, const char*> buttons[] = {{"warning_msg_sure", "A174"}, {"wanning_msg_exit", "A360"}};
    for (const auto& [name, key] : buttons) {
      if (auto* button = dynamic_cast<engine::Button*>(m_panel->GetUIWidget(name))) {
        button->setTitleFontName(kTitleFont);
        button->setTitleFontSize(25);
        button->setTitleText(text(key));
      }
    }
  }
  // The confirm and leave buttons are dead while the warning is up, so the player must answer it
  // first.
  for (const char* name : {"btn_ok", "btn_exit"})
    if (engine::Widget* b = m_panel->GetUIWidget(name)) b->setTouchEnabled(!shown);
}

void Skill_updata_Layer::OnTouchWarningSure(engine::Ref*) {
  click();
  Send();
  ShowWarning(false);
}

void Skill_updata_Layer::OnTouchWarningExit(engine::Ref*) {
  click();
  ShowWarning(false);
}

void Skill_updata_Layer::OnTouchExit(engine::Ref*) {
  click();
  // removeFromParent can drop the last reference while this handler is still running; the guard
  // holds the layer until it returns.
  engine::RefGuard keep(this);
  removeFromParent();
  SceneMgr::GetSingletonPtr()->PopState(true);
}

void Skill_updata_Layer::onRecvSkillUpdate(const game::m_skills_update* payload) {
  applyReply(payload != nullptr, payload ? payload->level() : 0, payload ? payload->exp() : 0.0f);
}

void Skill_updata_Layer::onRecvTalentUpdate(const game::m_skills_talent* payload) {
  applyReply(payload != nullptr, payload ? payload->level() : 0, payload ? payload->exp() : 0.0f);
}

// The shared end of both replies. The loading layer closes in every case; a null reply changes
// nothing else, so m_fed stays as it was and the player can confirm again.
void Skill_updata_Layer::applyReply(bool replied, int level, float exp) {
  LoadingLayer::close();
  if (!replied || !m_awaitingReply || !m_skill) return;
  m_awaitingReply = false;
  // A hero's own skill: the hero keeps its skill's level and experience too.
  if (m_hero && m_hero->GetSkill(0) == m_skill) {
    m_hero->SetSkillLevel(level);
    // The hero takes whole experience, so a fraction is cut: 1234.5 becomes 1234.
    m_hero->SetSkillExp(static_cast<int>(exp));
  }
  m_skill->setLevel(level);
  m_skill->setExp(exp);
  PlayerRecord* rec = record();
  // The chips still point at these skills, so they must be rebuilt before the player can tap
  // again; BuildChips at the end does it.
  for (Skill* s : m_fed) rec->RemoveSkill(s);
  m_fed.clear();
  if (m_success) {
    m_success->setVisible(true);
    // The last fade left the picture at opacity 0, so it is restored before the next two-second
    // fade.
    m_success->setOpacity(255);
    m_success->runAction(engine::FadeOut::create(2.0));
  }
  DrawNumbers();
  BuildChips();
}
