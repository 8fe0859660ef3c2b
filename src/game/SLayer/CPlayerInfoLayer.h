#pragma once
// The compact player strip (shared overlay 108): name, level, silver and gold, for screens that do
// not show the full info board. It refreshes on entry and on key 177 for its whole life.

#include "game/SLayer/ShareLayer.h"

class SelfInfoBoardLayer;

class CPlayerInfoLayer : public ShareLayer {
 public:
  static CPlayerInfoLayer* create() { return new CPlayerInfoLayer(); }

  void refresh();
  // Records the info board (the strip only keeps it).
  void SetData(SelfInfoBoardLayer* board) { m_board = board; }
  SelfInfoBoardLayer* GetData() const { return m_board; }

  void onEnter() override;
  std::string getDescription() const override { return "CPlayerInfoLayer"; }

 private:
  CPlayerInfoLayer();
  void onPlayerChanged(void*) { refresh(); }

  SelfInfoBoardLayer* m_board = nullptr;
};
