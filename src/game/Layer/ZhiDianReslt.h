#pragma once
// The hero-training result dialog (layout "dianhua_result.json"): SetHero gives the experience to
// the player's first hero of that type at once and shows the hero's card (picture, border by star,
// country badge, stage), the gain, the level before and, when the hero levels up, the new level,
// the hero's attribute texts and experience bar, and its fates lit when active. "btn_ok" and
// "btn_close_Clone" close it.

#include "game/Common/LayerBase.h"

class Hero;

class ZhiDianReslt : public LayerBase {
 public:
  static constexpr int kTouchPriority = -129;
  static constexpr int kFateLabels = 6;
  // The system font family of the attribute texts (the engine falls back when it is missing).
  static const char* const kSystemFont;

  ZhiDianReslt();
  ~ZhiDianReslt() override;
  void onEnter() override;
  std::string getDescription() const override { return "ZhiDianReslt"; }

  // Nothing is shown or changed when the player has no hero of that type.
  void SetHero(int heroType, int expGain);
  void OnTouchClose(engine::Ref* sender);

  int getLevelBefore() const { return m_levelBefore; }

 private:
  void setText(const char* widget, const std::string& text, float size = 0);
  void hide(const char* widget);
  int m_levelBefore = 0;
};
