/*
 * Books a training's experience into the player's hero record and fills the dialog with the
 * outcome. The constructor loads the layout and sends both closing buttons to OnTouchClose;
 * SetHero then changes the hero and fills the widgets from it. Its order matters: the old level is
 * read first, then experience, level and potential are written, and the attribute texts, bar and
 * fates come last so that they follow the new values. Outside setText, a widget the layout lacks
 * is simply skipped.
 */
#include "game/Layer/ZhiDianReslt.h"

#include <algorithm>
#include <tuple>

#include "core/Common/PlayMusicMgr.h"
#include "core/Common/ResManager.h"
#include "core/Common/StringManager.h"
#include "core/Common/TextFormat.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/cTables.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LoadingBar.h"
#include "game/Common/ViewHelper.h"

const char* const ZhiDianReslt::kSystemFont = "经典细圆简";

namespace {

constexpr const char* kTextFont = "res/minijian.ttf";
constexpr const char* kTitleFont = "res/hkktl_W9.ttf";

// The picture numbers don't follow the country numbers, so each is mapped by hand; an unlisted
// country gets KP07.png.
std::string countryBadge(int country) {
  switch (country) {
    case 1: return "KP09.png";
    case 2: return "KP10.png";
    case 3: return "KP08.png";
    default: return "KP07.png";
  }
}

}  // namespace

ZhiDianReslt::ZhiDianReslt() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("dianhua_result.json")) {
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  MapRelease("btn_ok", widget_selector(ZhiDianReslt::OnTouchClose));
  MapRelease("btn_close_Clone", widget_selector(ZhiDianReslt::OnTouchClose));
  ViewHelper::attachTo(this, ViewHelper::kAttachToCenter);
}

ZhiDianReslt::~ZhiDianReslt() = default;

void ZhiDianReslt::onEnter() { LayerBase::onEnter(); }

// A size of 0, the default, keeps the font size the label already has, as for the stage number;
// the new level passes 30.
void ZhiDianReslt::setText(const char* widget, const std::string& text, float size) {
  auto* label = dynamic_cast<engine::LabelWidget*>(GetUIWidget(widget));
  ENGINE_FOUND(label, "widget", widget);
  if (size > 0) label->setFontSize(size);
  label->setText(text);
}

void ZhiDianReslt::hide(const char* widget) {
  if (engine::Widget* w = GetUIWidget(widget)) w->setVisible(false);
}

void ZhiDianReslt::SetHero(int heroType, int expGain) {
  PlayerRecord* record = PlayerRecord::peekInstance();
  Hero* hero = record ? record->getHeroByType(heroType) : nullptr;
  if (!hero) return;
  m_levelBefore = hero->GetLevel();
  // Clamps the star to 2..6 and shifts it to 0..4; the border name adds 1 again, so a 4-star hero
  // gets KP03_1.png and a star above 6 gets KP05_1.png.
  const int star = std::min(6, std::max(2, hero->GetStar())) - 2;
  if (auto* title = dynamic_cast<engine::ImageView*>(GetUIWidget("image_title"))) title->loadTexture("res/ZD10.png");
  if (auto* body = dynamic_cast<engine::ImageView*>(GetUIWidget("image_content"))) body->loadTexture(hero->GetImageName());
  if (auto* border = dynamic_cast<engine::ImageView*>(GetUIWidget("img_border")))
    border->loadTexture(TextFormat::format("KP0%d_1.png", {star + 1}));
  if (auto* name = dynamic_cast<engine::LabelWidget*>(GetUIWidget("text_name"))) {
    name->setFontName(kTitleFont);
    name->setFontSize(30);
    name->setText(hero->GetHeroName());
    ViewHelper::addTextBorder(name);
  }
  if (auto* badge = dynamic_cast<engine::ImageView*>(GetUIWidget("item_sign"))) badge->loadTexture(countryBadge(hero->GetCountry()));
  setText("qiangliNum", TextFormat::format("+%d", {hero->GetStage()}));

  // The gain goes into the record itself, so a second call would grant it again. The level is then
  // worked out from the new total and the hero's star.
  hero->SetExp(hero->GetExp() + expGain);
  const int level = Helper::getHeroLevelByExp(hero->GetExp(), hero->GetStar());
  // Every level gained adds 15 potential, so going from 7 to 9 adds 30. Otherwise the stored level
  // and potential stay as they are, and the old level is hidden along with the new one and the
  // tips.
  if (level > m_levelBefore) {
    hero->SetLevel(level);
    hero->SetPotential(hero->GetPotential() + 15 * (level - m_levelBefore));
    setText("lvqianHou", TextFormat::format("%d", {level}), 30);
    if (engine::Widget* after = GetUIWidget("lvqianHou")) after->setVisible(true);
  } else {
    for (const char* w : {"lvqianHou", "zd_lab_lvtip", "zd_lab_lvtipdict", "lvqian"}) hide(w);
  }

  // Comes after the writes above because the attribute texts are read right after it; run earlier,
  // they could still show the values from before the training.
  hero->ConvertToString();
  const S_HeroData_String& texts = hero->GetHeroDataString();
  // Filled with or without a level-up; in the second case lvqian gets its text here but stays
  // hidden.
  const std::tuple<const char*, std::string, float> labels[] = {
      {"Label_lv", texts.level, 25},   {"Text_exp", texts.exp, 18},         {"Text_ming", texts.life, 21},
      {"Text_qi", texts.power, 21},    {"Text_gong", texts.attack, 21},     {"Text_fang", texts.defence, 21},
      {"lvqian", TextFormat::format("%d", {m_levelBefore}), 20}, {"addExpLable", TextFormat::format("%d", {expGain}), 25},
  };
  for (const auto& [widget, value, size] : labels) {
    if (auto* label = dynamic_cast<engine::LabelWidget*>(GetUIWidget(widget))) {
      label->setFontName(kSystemFont);
      label->setFontSize(size);
      label->setText(value);
    }
  }
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(GetUIWidget("bar_exp"))) bar->setPercent(hero->GetHeroExpPercent());

  StringManager* strings = StringManager::GetSingletonPtr();
  // A hero with four fates fills message_0 to message_3, while message_4 and message_5 are hidden.
  // A fate whose name has no string leaves its label visible but empty.
  for (int i = 0; i < kFateLabels; ++i) {
    auto* label = dynamic_cast<engine::LabelWidget*>(GetUIWidget(TextFormat::format("message_%d", {i})));
    if (!label) continue;
    const cFateItem* fate = i < hero->GetFateNum() ? hero->GetFateByIndex(i) : nullptr;
    label->setVisible(fate != nullptr);
    if (!fate) continue;
    const char* name = strings->GetString(TextFormat::format("V_%d", {fate->nameNum}).c_str());
    label->setText(name ? name : "");
    label->setFontName(kTextFont);
    label->setFontSize(20);
    label->setColor(hero->GetFateEnabled(i) ? engine::Color3B(255, 138, 92) : engine::Color3B(166, 166, 166));
  }
  if (auto* ok = dynamic_cast<engine::Button*>(GetUIWidget("btn_ok"))) {
    ok->setTitleFontName(kTitleFont);
    ok->setTitleFontSize(28);
    if (ok->getTitleRenderer()) ViewHelper::addTextBorder(ok->getTitleRenderer());
  }
}

void ZhiDianReslt::OnTouchClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  engine::RefPtr<ZhiDianReslt> keep(this);  // the touch that closes it is still being handled
  // The parent may hold the last other reference, so keep must be taken before this call.
  removeFromParent();
  keep.resetLater();
}
