#pragma once
// The hero management screen: one scrolling list with three tabs. The inheritance tab lists every
// owned hero with a button to the inheritance screen, the re-roll tab the same heroes with a button to
// the attribute re-roll screen, and the souls tab the player's soul stacks, each with a recruit button
// (the hero is not owned yet) or an awaken button. Rows are built one per frame. The tab to open on
// is kept in the data container, so screens pushed over this one come back to the same tab.

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_card_ghosts_destroy;
}  // namespace game

class Ghost;
class Hero;
class LayerBase;
namespace engine {
class ScrollView;
}

class SC_Wujiang : public SceneBase {
 public:
  enum TabIndex { kTabInherit = 1, kTabReroll = 2, kTabSouls = 3 };
  static constexpr float kRowHeight = 126;
  static constexpr float kInnerWidth = 618;

  static SC_Wujiang* create();
  SC_Wujiang();
  ~SC_Wujiang() override;
  bool init() override;
  sceneState_t GetSceneState() override { return SS_Wujiang; }
  void UpdateScene(float dt) override;
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Wujiang"; }

  void setTabIndex(TabIndex tab);
  TabIndex getTabIndex() const { return m_tab; }
  void onRecvYuanshenZhaomu(const game::m_card_ghosts_destroy* payload);

  // The name of the list's row at a position from 0 at the top.
  static std::string rowName(TabIndex tab, int index);
  engine::ScrollView* getList() const { return m_list; }
  const std::vector<Hero*>& getHeroSource() const { return m_heroes; }
  const std::vector<Ghost*>& getGhostSource() const { return m_ghosts; }

 private:
  void onTab(TabIndex tab);
  // Draws the current tab again, keeping the list where it was scrolled to.
  void redrawKeepingScroll();

  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_list = nullptr;
  TabIndex m_tab = kTabInherit;
  std::vector<Hero*> m_heroes;
  std::vector<Ghost*> m_ghosts;
  unsigned m_next = 0;
};
