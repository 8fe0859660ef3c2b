#pragma once
// The quantity dialog of a store purchase: the player picks how many of one item to buy for gold
// (steps of 1 and 10, never below 1 and never above what the gold pays for), and OK sends the store
// purchase. It covers the running scene, claims every touch and closes itself.

#include "engine/ui/UILayer.h"

namespace engine {
class LabelWidget;
class Panel;
}

// What a market dialog is opened for; 1001 is the store.
typedef int E_ShiJing_State;
enum : E_ShiJing_State { ShiJing_Store = 1001, ShiJing_Gift = 1002 };

class BuyBulkLayer : public engine::UILayer {
 public:
  // The dialog holds its layout's widgets itself: a touch on one of them goes to it, any other touch
  // is claimed and goes nowhere.
  static constexpr int kTouchPriority = -130;

  static BuyBulkLayer* create();
  BuyBulkLayer();
  ~BuyBulkLayer() override;
  bool init() override;
  std::string getDescription() const override { return "BuyBulkLayer"; }
  bool onTouchBegan(engine::Touch* touch) override;

  // What is bought, its unit price in gold and what for; resets the quantity to 1.
  void setBuyInfo(int id, int price, E_ShiJing_State purpose);

  int getQuantity() const { return m_quantity; }
  int getItemId() const { return m_itemId; }
  engine::Panel* getLayout() const { return m_layout; }

 private:
  void step(int delta);
  void setNumber(int n, int price);
  void onAdd(engine::Ref*) { step(1); }
  void onAdd10(engine::Ref*) { step(10); }
  void onSub(engine::Ref*) { step(-1); }
  void onSub10(engine::Ref*) { step(-10); }
  void onBtnOkClick(engine::Ref*);
  void onBtnCloseClick(engine::Ref*);

  engine::Panel* m_layout = nullptr;
  engine::LabelWidget* m_numberLabel = nullptr;
  engine::LabelWidget* m_priceLabel = nullptr;
  engine::LabelWidget* m_textLabel = nullptr;
  int m_itemId = 0;
  int m_quantity = 1;
  int m_price = 0;
  E_ShiJing_State m_purpose = ShiJing_Store;
};
