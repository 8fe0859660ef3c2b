#pragma once
// The line-up screen: one board per line-up hero, in the order the heroes fight. The player picks a
// board, swaps two boards, and confirms the new order or asks to change the hero on a board. Every
// change of order goes to the server as one list; only its reply renumbers the heroes in the player
// record, and the screen then leaves: back to where it came from, or into the slot picker for the
// board whose change button was pressed.

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_teams_update_orders;
}  // namespace game

class LayerBase;

class SC_LineUp : public SceneBase {
 public:
  static constexpr int kBoards = 8;

  static SC_LineUp* create();
  SC_LineUp();
  ~SC_LineUp() override;
  sceneState_t GetSceneState() override { return SS_LineUp; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_LineUp"; }

  const std::vector<int>& getOrders() const { return m_orders; }
  int getSelected() const { return m_selected; }
  int getPrevious() const { return m_previous; }
  LayerBase* getLayout() const { return m_layout.get(); }

 private:
  void InitButtonEvent();
  void UpdateHeroData();
  void showChange(int board, bool shown);
  void OnTouchSelect(engine::Ref* sender);
  void select(int board);
  void OnTouchSwap(engine::Ref* sender);
  void OnTouchChange(engine::Ref* sender);
  void OnTouchSure(engine::Ref* sender);
  void OnTouchClose(engine::Ref* sender);
  void onRecvUpdata(const game::m_teams_update_orders* payload);

  engine::RefPtr<LayerBase> m_layout;
  std::vector<int> m_orders;
  int m_selected = -1;
  int m_previous = -1;
  int m_changeTarget = -1;
};
