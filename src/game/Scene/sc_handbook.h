#pragma once
// The collection book (scene state 31): three tabs (heroes, equipment, skills) over the screen's copy of
// the book, laid out four cells to a row in a scrolling panel. Tapping a cell opens the detail card,
// view only, for a fresh hero, skill or piece of that identifier. The player leaves through the main
// menu bar.

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

class Equipment;
class Hero;
class ItemDetailLayer;
class LayerBase;
class handbook_cells;
class handbook_data;
namespace engine {
class Button;
class Ref;
class ScrollView;
}  // namespace engine

class sc_handbook : public SceneBase {
 public:
  static constexpr int kCardZOrder = 2;

  static sc_handbook* create();
  sc_handbook();
  ~sc_handbook() override;
  sceneState_t GetSceneState() override { return SS_Handbook; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  std::string getDescription() const override { return "sc_handbook"; }

  // The scrolling panel the cells are laid out in.
  engine::ScrollView* get_hb_drag() const { return m_drag; }
  // The tab buttons (their tag is the tab).
  void on_touch_tag(engine::Ref* sender);
  // The cells' pictures (their tag is the cell's index in the current tab).
  void on_touch_item(engine::Ref* sender);

  int get_select() const { return m_select; }
  ItemDetailLayer* get_card() const { return m_card.get(); }
  const Hero* get_shown_hero() const { return m_hero.get(); }
  const Equipment* get_shown_skill() const { return m_skill.get(); }
  const Equipment* get_shown_equipment() const { return m_equipment.get(); }
  handbook_data* get_data() const { return m_data.get(); }
  const handbook_cells* get_cells() const { return m_cells.get(); }

 private:
  void Build();

  std::unique_ptr<handbook_data> m_data;
  std::unique_ptr<handbook_cells> m_cells;
  engine::RefPtr<LayerBase> m_layer;
  engine::ScrollView* m_drag = nullptr;
  engine::Button* m_tabs[3] = {nullptr, nullptr, nullptr};
  int m_select = 0;
  engine::RefPtr<ItemDetailLayer> m_card;
  // What the card shows; each is replaced by the next of its kind.
  std::unique_ptr<Hero> m_hero;
  std::unique_ptr<Equipment> m_equipment;
  std::unique_ptr<Equipment> m_skill;
};
