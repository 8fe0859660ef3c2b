#pragma once
// The bag's reward list: what an opened box or gift pack gave, or what a gift pack holds. Covers the
// running screen and claims every touch.

#include "engine/ui/UILayer.h"

class Consumable;
class LayerBase;
namespace engine {
class LabelWidget;
class ScrollView;
class Touch;
class Widget;
}  // namespace engine

enum ItemListLayerType { kItemListOpened = 0, kItemListPack = 1 };

class BGItemListLayer : public engine::UILayer {
 public:
  static BGItemListLayer* create();
  bool init() override;
  bool onTouchBegan(engine::Touch* touch) override;
  std::string getDescription() const override { return "BGItemListLayer"; }

  void setType(int type);
  // The contents of a gift pack.
  void setItem(Consumable* pack);
  void setScrollCon(int rows);
  void addOneItemView(engine::Widget* view, int row);

  engine::ScrollView* getList() const { return m_list; }

 private:
  void onOk(engine::Ref*);
  void onClose(engine::Ref*);

  LayerBase* m_layout = nullptr;
  engine::LabelWidget* m_title = nullptr;
  engine::LabelWidget* m_reward = nullptr;
  engine::ScrollView* m_list = nullptr;
  int m_rows = 0;
};
