#pragma once
// The bottom menu bar (shared overlay 100): main city, campaign, trials, line-up, market and welfare
// buttons. Pushed notices put a looping hint mark on the button concerned; the main city's timers
// put one on later. A press within half a second of an overlay moving is ignored (the manager's
// touch-ready flag), except for the tutorial steps it closes first.

#include "game/SLayer/ShareLayer.h"

namespace engine {
class Widget;
}

class MainLabelLayer : public ShareLayer {
 public:
  static constexpr int kTouchPriority = -128;
  static constexpr int kHintTag = 20;

  static MainLabelLayer* create() { return new MainLabelLayer(); }

  void OnChuangGuan(engine::Ref* sender);  // campaign
  void OnMainPage(engine::Ref* sender);    // main city
  void OnLiLian(engine::Ref* sender);      // trials
  void OnBuZheng(engine::Ref* sender);     // line-up overview
  void OnStreet(engine::Ref* sender);      // market
  void OnReward(engine::Ref* sender);      // welfare

  // Timers the main city sets on this layer: each fires once and publishes its hint key.
  void onTimeNotifyDrink(float dt);
  void onTimeNotifyShijing(float dt);
  void onTimeNotifyTaofa(float dt);

  // True when the named button carries the hint mark.
  bool isMarked(const char* button) const;
  std::string getDescription() const override { return "MainLabelLayer"; }

 private:
  MainLabelLayer();
  void mark(const char* button);
  void unmark(const char* button);
  void onMarkReward(void*);
  void onMarkStreet(void*);
  void onMarkLiLian(void*);
  void onMarkChuangGuan(void*);
};
