#pragma once
// One hero drawn as a collectible card: frame and border by star, the full picture clipped to the
// card, country badge, name, the four final attributes, level, stage, experience bar and up to six
// fates, each lit while active. A passive layer: its owner places it and hands it a hero.

#include "engine/ui/UILayer.h"

class Hero;
namespace engine {
class ClippingNode;
class ImageView;
class LabelWidget;
class LoadingBar;
class Panel;
class Sprite;
}  // namespace engine

class HeroCard_layer : public engine::UILayer {
 public:
  static constexpr int kFateLabels = 6;

  static HeroCard_layer* create();
  ~HeroCard_layer() override;
  bool init() override;
  std::string getDescription() const override { return "HeroCard_layer"; }

  // Not owned: the caller keeps the hero alive while the card shows it.
  void setHero(const Hero* hero);
  // Redraws from the hero set; false when that hero object is the one drawn last.
  bool UpdateContent();

  engine::Panel* getRoot() const { return m_root; }
  engine::Sprite* getPortrait() const { return m_portrait; }

 private:
  engine::LabelWidget* label(const char* name) const;

  const Hero* m_hero = nullptr;
  const Hero* m_lastHero = nullptr;
  engine::Panel* m_root = nullptr;
  engine::ImageView* m_background = nullptr;
  engine::ImageView* m_border = nullptr;
  engine::ImageView* m_country = nullptr;
  engine::LabelWidget* m_name = nullptr;
  engine::LabelWidget* m_life = nullptr;
  engine::LabelWidget* m_power = nullptr;
  engine::LabelWidget* m_attack = nullptr;
  engine::LabelWidget* m_defence = nullptr;
  engine::LabelWidget* m_level = nullptr;
  engine::LabelWidget* m_stage = nullptr;
  engine::LoadingBar* m_expBar = nullptr;
  engine::LabelWidget* m_fates[kFateLabels] = {};
  engine::ClippingNode* m_clip = nullptr;
  engine::Sprite* m_portrait = nullptr;
};
