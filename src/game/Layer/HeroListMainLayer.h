#pragma once
// The main city's line-up strip: half-body hero cards slide in one a frame, then a card for the next
// line-up slot, one for the renown screen and empty fillers. Every 10 s a bubble over one of the
// visible heroes names a partner that would wake one of its inactive fates.

#include <functional>
#include <string>

#include "engine/ui/UILayer.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine
class HeroListItem;

class HeroListMainLayer : public engine::UILayer {
 public:
  static constexpr float kCardWidth = 108.0f;
  static constexpr double kRemindInterval = 10.0;

  static HeroListMainLayer* create();
  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "HeroListMainLayer"; }

  // Sizes the panel for the current line-up and starts adding cards.
  void updateUI();
  void update(float dt) override;
  void showHeroRemind(float dt);

  engine::ScrollView* getPanel() const { return m_panel; }
  int getHeroCount() const { return m_heroCount; }
  int getCardsAdded() const { return m_added; }
  bool isAddingCards() const { return m_adding; }

  // The random draw in [0, 1) behind the bubble choices (lrand48 scaled by 2^-31); tests replace it.
  static std::function<double()> s_random;

 private:
  void addCard(HeroListItem* card);
  void stopAdding();
  void scrollTo(bool left);

  engine::ScrollView* m_panel = nullptr;
  engine::Button* m_lineupButton = nullptr;
  engine::Button* m_left = nullptr;
  engine::Button* m_right = nullptr;
  int m_heroCount = 1;
  int m_added = 0;
  bool m_adding = false;
};
