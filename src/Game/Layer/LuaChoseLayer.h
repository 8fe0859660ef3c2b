#pragma once
// The script-driven hero-choice list: the player's heroes whose hero record carries a linked id
// (line-up heroes first, then reserve heroes), one row with a select button each, and a confirm
// button "btn_LingJiang". Confirming removes the layer; with a row selected it then runs the script
// "res/ZhaoMuLayer.lua" and calls its ChoseHeroOk(uniqueId, bodyPicture, linkedId, linkedPicture).
//
// This is the list's core (rows and the script call); the list's own screen work (board, frames,
// captions) comes with the hero screens.

#include <string>
#include <vector>

#include "Common/LayerBase.h"

namespace engine {
class Button;
}
class Hero;

class LuaChoseLayer : public LayerBase {
 public:
  static constexpr int kTag = 150;
  static constexpr const char* kScriptFile = "res/ZhaoMuLayer.lua";

  LuaChoseLayer();
  ~LuaChoseLayer() override;
  std::string getDescription() const override { return "LuaChoseLayer"; }

  void onEnter() override;
  virtual void MapTouchKey();

  void InitItem();
  // A row's select button (its tag is the row).
  void OnTouchSelect(engine::Ref* sender);
  void OnTouchConfirm(engine::Ref* sender);

  int getSelected() const { return m_selected; }
  const std::vector<Hero*>& getCandidates() const { return m_heroes; }
  const std::vector<engine::Button*>& getRowButtons() const { return m_buttons; }
  // Whether row j shows a line-up hero.
  bool isLineUpRow(int j) const { return j >= 0 && j < m_lineUpCount; }

 private:
  std::vector<engine::Button*> m_buttons;
  std::vector<Hero*> m_heroes;  // the player record's, read only
  int m_lineUpCount = 0;
  int m_selected = -1;
};
