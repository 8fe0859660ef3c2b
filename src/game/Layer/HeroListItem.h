#pragma once
// One card of the main city's line-up strip: a line-up hero's half-body picture, the next line-up slot
// (open or locked), the renown screen, or an empty filler.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

class Hero;
namespace engine {
class Button;
class ImageView;
class LabelWidget;
}  // namespace engine

class HeroListItem : public engine::Widget {
 public:
  typedef int HeroListItemType;
  enum : HeroListItemType { kEmpty = 0, kHero = 1, kSlotLocked = 2, kSlotOpen = 3, kRenown = 4 };

  // Shows a line-up hero's details (the hero info overlay provides it); the card then opens the
  // line-up overview.
  static std::function<void(Hero*, int)> s_showHeroInfo;

  static HeroListItem* create();
  bool init() override;
  void onEnter() override;
  std::string getDescription() const override { return "HeroListItem"; }

  void setType(HeroListItemType type);
  HeroListItemType getType() const { return m_type; }
  void setHero(Hero* hero);
  Hero* getHero() const { return m_hero; }
  // The level that opens the slot a locked card stands for.
  void setOpenLevel(int level) { m_openLevel = level; }
  int getOpenLevel() const { return m_openLevel; }
  engine::Button* getButton() const { return m_button; }
  engine::ImageView* getHalfBody() const { return m_body; }
  engine::LabelWidget* getSlotLabel() const { return m_slotLabel; }

  // The player level that opens the next slot after n line-up heroes.
  static int slotOpenLevel(int heroCount);

 private:
  void onRelease();

  Hero* m_hero = nullptr;
  engine::Button* m_button = nullptr;
  engine::ImageView* m_body = nullptr;
  engine::LabelWidget* m_slotLabel = nullptr;
  HeroListItemType m_type = kEmpty;
  int m_openLevel = 2;
};
