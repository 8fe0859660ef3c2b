/*
 * Declares the rules pop-up and its row widget. The layer keeps the chosen tab and plain pointers
 * to the rows that its scroll list holds; choosing a tab replaces all the rows.
 */
#pragma once
// The siege reward rules: for each number of heroes fielded (5 to 8, one tab each) the gold and
// silver paid to the first ranks, read from the shipped siege rule table.

#include <string>
#include <vector>

#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

class LayerBase;
namespace engine {
class ScrollView;
class Touch;
}  // namespace engine

class WJRewardRuleItem : public engine::Widget {
 public:
  // Also the distance between two rows, so it has to fit the height of the row layout.
  static constexpr float kHeight = 130.0f;

  static WJRewardRuleItem* create();
  bool init() override;
  std::string getDescription() const override { return "WJRewardRuleItem"; }

  void setUIData(int rank, int yuanbao, int coin);
  int getRank() const { return m_rank; }

 private:
  engine::Widget* m_root = nullptr;
  int m_rank = 0;
};

class WJRewardRuleLayer : public engine::UILayer {
 public:
  // The values are the numbers of heroes themselves and serve as the key into the rule table.
  enum TabIndex { kTab5 = 5, kTab6 = 6, kTab7 = 7, kTab8 = 8 };
  static constexpr int kTouchPriority = -130;
  // Upper limit of the rows; the list ends earlier where the table does.
  static constexpr int kMaxRanks = 20;

  static WJRewardRuleLayer* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "WJRewardRuleLayer"; }

  void setTabIndex(TabIndex tab);
  TabIndex getTabIndex() const { return m_tab; }
  // Fills the list for the given tab without changing m_tab or the tab buttons; setTabIndex does
  // all three.
  void refreshList(TabIndex tab);
  const std::vector<WJRewardRuleItem*>& getRows() const { return m_rows; }
  engine::ScrollView* getList() const { return m_list; }
  LayerBase* getLayout() const { return m_layout; }

  void onBtn5Click(engine::Ref* sender);
  void onBtn6Click(engine::Ref* sender);
  void onBtn7Click(engine::Ref* sender);
  void onBtn8Click(engine::Ref* sender);
  void onBtnCloseClick(engine::Ref* sender);

 private:
  void onTab(TabIndex tab);

  LayerBase* m_layout = nullptr;
  engine::ScrollView* m_list = nullptr;
  TabIndex m_tab = kTab5;
  // Best rank first, so the row of rank r is at index r - 1.
  std::vector<WJRewardRuleItem*> m_rows;
};
