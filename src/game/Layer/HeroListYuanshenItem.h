#pragma once
// A row of the hero management screen's souls tab: one stack of a hero's souls with its count and
// either a recruit button (the hero is not owned yet) or an awaken button (the hero is owned), each
// shown only when the stack holds enough souls; otherwise a tip says how many are missing.

#include <string>

#include "engine/ui/Widget.h"

class Ghost;
namespace engine {
class Panel;
}

class HeroListYuanshenItem : public engine::Widget {
 public:
  static HeroListYuanshenItem* create();
  bool init() override;
  std::string getDescription() const override { return "HeroListYuanshenItem"; }

  // Draws the stack (not owned); null draws nothing.
  void setGhost(Ghost* ghost);
  Ghost* getGhost() const { return m_ghost; }
  // Draws the same stack again.
  void refresh() { setGhost(m_ghost); }
  engine::Widget* find(const char* name) const;

  // The stack whose recruit or awaken button was pressed last (null once it is gone).
  static Ghost* getSelectedGhost() { return m_selected_ghost; }
  static void clearSelectedGhost() { m_selected_ghost = nullptr; }

  // Souls a hero of a star needs to be recruited (0 for other stars).
  static int recruitCost(int star);
  // Souls an owned hero of a star needs to awaken from a stage 0-9 (0 otherwise).
  static int awakenCost(int star, int stage);

 private:
  void onRecruit(engine::Ref* sender);
  void onAwaken(engine::Ref* sender);

  Ghost* m_ghost = nullptr;
  engine::Panel* m_root = nullptr;
  static Ghost* m_selected_ghost;
};
