#pragma once
// The hero-training result dialog (layout "dianhua_result.json"): SetHero gives the experience to
// the player's first hero of that type at once and shows the hero's name, the gain and, when the
// hero levels up, the new level. "btn_ok" and "btn_close_Clone" close it.
//
// This is the dialog's core (the record change and its texts); the card pictures and the attribute
// texts come with the hero screens.

#include "Common/LayerBase.h"

class Hero;

class ZhiDianReslt : public LayerBase {
 public:
  static constexpr int kTouchPriority = -129;

  ZhiDianReslt();
  ~ZhiDianReslt() override;
  std::string getDescription() const override { return "ZhiDianReslt"; }

  // Nothing is shown or changed when the player has no hero of that type.
  void SetHero(int heroType, int expGain);
  void OnTouchClose(engine::Ref* sender);

  int getLevelBefore() const { return m_levelBefore; }

 private:
  void setText(const char* widget, const std::string& text);
  void hide(const char* widget);
  int m_levelBefore = 0;
};
