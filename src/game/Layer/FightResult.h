#pragma once
// The panel the player sees when a battle pops: victory or defeat, up to three stars, the experience
// and coins gained, and the line-up heroes with their experience. It is built before the battle is
// pushed, so it already waits underneath; a stage fight also applies the stage's rewards here.
// Close hands over to the next queued key; replay plays the stored fight again.
//
// Created with a plain constructor call (handed to the automatic release), then addHero(stageFight),
// then added to a screen.

#include <vector>

#include "game/Common/LayerBase.h"

namespace engine {
class ProgressTimer;
}

class FightResult : public LayerBase {
 public:
  static constexpr int kTouchPriority = -180;
  // Places of the hero cards, in the panel's coordinates.
  static const engine::Point posit[8];

  FightResult();
  std::string getDescription() const override { return "FightResult"; }
  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;

  // Fills the panel from the fight's result value: a stage fight takes the stage's experience and
  // coins, any other the skill-book experience of the player's level and no coins.
  void addHero(bool stageFight);

  void onClose(engine::Ref* sender);
  void onReplay(engine::Ref* sender);

  int getPlayerExp() const { return m_playerExp; }
  int getHeroExp() const { return m_heroExp; }
  int getCoins() const { return m_coins; }
  bool isTripled() const { return m_tripled; }
  const std::vector<engine::ProgressTimer*>& getExpBars() const { return m_expBars; }
  const std::vector<int>& getExpPercents() const { return m_percents; }

  // The experience bar's percent of a hero: the part of its star's share of the level reached.
  static int expPercent(int exp, int level, int star);

 private:
  void addHeroCard(int index, int heroExp);

  std::vector<engine::ProgressTimer*> m_expBars;
  std::vector<int> m_percents;
  int m_rank = 0;
  int m_playerExp = 0;
  int m_heroExp = 0;
  int m_coins = 0;
  bool m_tripled = false;
  bool m_entered = false;
};
