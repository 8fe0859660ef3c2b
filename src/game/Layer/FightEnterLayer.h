#pragma once
// The round banner of the battle: two plates slide in, lightning, the seal and the round's name;
// it removes itself after 2 s.

#include "engine/ui/UILayer.h"

class FightEnterLayer : public engine::UILayer {
 public:
  static constexpr double kLifetime = 2.0;

  static FightEnterLayer* create();
  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "FightEnterLayer"; }

  // Picks the round picture (1 to 3; no picture for other numbers).
  void setRoundNum(unsigned round) { m_round = round; }
  unsigned getRoundNum() const { return m_round; }
  // The picture of a round ("" for other numbers).
  static const char* roundPicture(unsigned round);

 private:
  void build();
  unsigned m_round = 0;
  bool m_built = false;
};
