/*
 * Applies a training gain to a stored hero and fills the dialog from the result. The constructor
 * loads the layout and wires both buttons to one close handler. SetHero changes the hero record
 * itself, so calling it twice adds the gain twice.
 */
#include "Game/Layer/ZhiDianReslt.h"

#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Game/Record/Helper.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "engine/ui/LabelWidget.h"

ZhiDianReslt::ZhiDianReslt() : LayerBase(ResManager::GetSingletonPtr()->GetJsonPath("dianhua_result.json")) {
  setTouchPriority(kTouchPriority);
  MapRelease("btn_ok", widget_selector(ZhiDianReslt::OnTouchClose));
  MapRelease("btn_close_Clone", widget_selector(ZhiDianReslt::OnTouchClose));
  ViewHelper::attachTo(this, ViewHelper::kAttachToCenter);
}

ZhiDianReslt::~ZhiDianReslt() = default;

void ZhiDianReslt::setText(const char* widget, const std::string& text) {
  // A widget that is missing or is not a label is skipped silently.
  if (auto* label = dynamic_cast<engine::LabelWidget*>(GetUIWidget(widget))) label->setText(text);
}

void ZhiDianReslt::hide(const char* widget) {
  if (engine::Widget* w = GetUIWidget(widget)) w->setVisible(false);
}

void ZhiDianReslt::SetHero(int heroType, int expGain) {
  PlayerRecord* record = PlayerRecord::peekInstance();
  Hero* hero = record ? record->getHeroByType(heroType) : nullptr;
  if (!hero) return;
  // Saved before SetLevel runs, because the comparison and the "lvqian" text need the old level.
  m_levelBefore = hero->GetLevel();
  setText("text_name", hero->GetHeroName());

  hero->SetExp(hero->GetExp() + expGain);
  const int level = Helper::getHeroLevelByExp(hero->GetExp(), hero->GetStar());
  if (level > m_levelBefore) {
    hero->SetLevel(level);
    // Each level gained is worth 15 potential: going from level 4 to 6 adds 30.
    hero->SetPotential(hero->GetPotential() + 15 * (level - m_levelBefore));
    setText("lvqianHou", std::to_string(level));
  } else {
    // Without a level-up these widgets are hidden; "lvqian" still gets its text below but stays
    // hidden.
    for (const char* w : {"lvqianHou", "zd_lab_lvtip", "zd_lab_lvtipdict", "lvqian"}) hide(w);
  }
  setText("lvqian", std::to_string(m_levelBefore));
  setText("addExpLable", std::to_string(expGain));
  setText("Label_lv", std::to_string(hero->GetLevel()));
}

void ZhiDianReslt::OnTouchClose(engine::Ref*) {
  if (PlayMusicMgr::peekInstance()) PlayMusicMgr::GetSingletonPtr()->PlayEffectByType(3);
  removeFromParent();
}
