#pragma once
// The rows of the hero management screen's hero tabs: a hero's head, name, level and stars, with one
// button. On the inheritance tab (WujiangJichengItem) the button opens the inheritance screen for the
// hero; on the re-roll tab (WujiangDianhuaItem) it opens the attribute re-roll screen.

#include <string>

#include "engine/ui/Widget.h"

class CTouchHeroHead;
class Hero;
namespace engine {
class Panel;
}

class WujiangJichengItem : public engine::Widget {
 public:
  static constexpr float kHeadX = 15, kHeadY = 10, kHeadScale = 0.9f;

  static WujiangJichengItem* create();
  bool init() override;
  std::string getDescription() const override { return "WujiangJichengItem"; }

  virtual void onBtnJichengClick(engine::Ref* sender);

  // Draws the hero (not owned); null draws nothing.
  void setHero(Hero* hero);
  Hero* getHero() const { return m_hero; }
  engine::Widget* find(const char* name) const;

 protected:
  Hero* m_hero = nullptr;
  engine::Panel* m_root = nullptr;
  CTouchHeroHead* m_head = nullptr;
};

class WujiangDianhuaItem : public WujiangJichengItem {
 public:
  static WujiangDianhuaItem* create();
  bool init() override;
  std::string getDescription() const override { return "WujiangDianhuaItem"; }

  void onBtnJichengClick(engine::Ref* sender) override;
};
