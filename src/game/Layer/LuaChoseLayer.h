#pragma once
// The script-driven hero-choice list: a full-screen list of the player's heroes whose hero record
// carries a linked id (line-up heroes first, with the line-up caption, then reserve heroes), one row
// with a select button each, and a confirm button "btn_LingJiang". Confirming removes the layer; with
// a row selected it then runs the script "res/ZhaoMuLayer.lua" and calls its
// ChoseHeroOk(uniqueId, bodyPicture, linkedId, linkedPicture).
//
// Rows are named "chose_row_<j>" from the top; each holds its select button "btn_select". While open
// the list takes every touch, so nothing of the screen behind it can be pressed.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Common/LayerBase.h"

namespace engine {
class Button;
class ScrollView;
}
class Hero;

class LuaChoseLayer : public LayerBase {
 public:
  static constexpr int kTag = 150;
  static constexpr int kTouchPriority = -129;
  static constexpr float kRowHeight = 130;
  static constexpr const char* kScriptFile = "res/ZhaoMuLayer.lua";

  LuaChoseLayer();
  ~LuaChoseLayer() override;
  std::string getDescription() const override { return "LuaChoseLayer"; }

  bool init() override { return true; }
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  virtual void MapTouchKey();

  void InitItem();
  // A row's select button (its tag is the row).
  void OnTouchSelect(engine::Ref* sender);
  void OnTouchConfirm(engine::Ref* sender);

  int getSelected() const { return m_selected; }
  const std::vector<Hero*>& getCandidates() const { return m_heroes; }
  const std::vector<engine::Button*>& getRowButtons() const { return m_buttons; }
  LayerBase* getList() const { return m_layer.get(); }

 private:
  void AddRow(size_t j, float innerHeight);

  engine::RefPtr<LayerBase> m_layer;
  engine::ScrollView* m_drag = nullptr;
  std::vector<engine::Button*> m_buttons;
  std::vector<Hero*> m_heroes;  // the player record's, read only
  int m_lineUpCount = 0;
  int m_selected = -1;
  bool m_built = false;
};
