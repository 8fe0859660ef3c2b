#pragma once
// The result of a market recruitment, over whatever screen runs: a two-stage reveal of the recruited
// hero, then the hero's card with a close button and, when the reply carries a prize row, a
// highlight that runs along the prizes, slowing down, and stops on the one the server chose.
// Takes every touch while shown.

#include <memory>

#include "engine/ui/UILayer.h"

namespace game {
class m_explorations_create;
}
class Hero;
class HeroCard_layer;
namespace engine {
class Button;
class ImageView;
class Panel;
class Touch;
}  // namespace engine

class ZhaomuResultLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -130;
  static constexpr int kZOrder = 99;
  static constexpr int kSlots = 6;
  static constexpr float kSlotY = 870;

  static ZhaomuResultLayer* create();
  ZhaomuResultLayer();
  ~ZhaomuResultLayer() override;
  bool init() override;
  void onEnter() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "ZhaomuResultLayer"; }

  // Keeps its own copy of the reply (the caller's lives only while its key is published).
  void setData(const game::m_explorations_create* reply);
  // Adds the layer to the running screen.
  void show();

  void onClose(engine::Ref* sender);

  // The framed-icon picture of a hero of that star ("S_wk7.png" for 2 to "S_wk11.png" for 6; other
  // stars take the nearest).
  static std::string heroFrame(int star);
  // After a recruit overlay closes: the second-hero tutorial when the line-up holds exactly two
  // heroes and the reserve exactly one.
  static void afterRecruit();

  int getSlotIndex() const { return m_slot; }
  bool isHighlightRunning() const { return m_highlightRunning; }
  engine::Point getSlotPosition(int i) const { return i >= 0 && i < kSlots ? m_slotPos[i] : engine::Point(); }
  engine::ImageView* getHighlight() const { return m_highlight; }
  HeroCard_layer* getCard() const { return m_card; }

 private:
  void reveal();
  void showCard();
  void stepHighlight(float dt);

  std::unique_ptr<game::m_explorations_create> m_reply;
  std::unique_ptr<Hero> m_hero;
  engine::Panel* m_panel = nullptr;
  engine::ImageView* m_centre = nullptr;
  HeroCard_layer* m_card = nullptr;
  float m_clock = 0;
  float m_nextStep = 0.05f;
  engine::ImageView* m_highlight = nullptr;
  int m_slot = 0;
  bool m_highlightRunning = false;
  engine::Point m_slotPos[kSlots];
  engine::ImageView* m_slotFrame[kSlots] = {};
  engine::ImageView* m_slotIcon[kSlots] = {};
};
