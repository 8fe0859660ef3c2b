#pragma once
// The equipment bag: every weapon, armour piece, horse and ornament the player owns, filtered by
// kind, with level, value and the hero wearing it. A piece opens the item card kept in this screen,
// through which it is enhanced. Sell mode turns the list into a choice of the pieces lying in the
// bag, shows their sale prices and sells the marked ones with one request, asking first when a
// marked piece is valuable.

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_equips_sold;
class m_equips_update;
}  // namespace game

class Equipment;
class ItemDetailLayer;
class LayerBase;
namespace engine {
class Button;
class ImageView;
class LabelWidget;
class ScrollView;
class Widget;
}  // namespace engine

typedef int E_Look_Type;
enum : E_Look_Type { Look_All = 1000, Look_Weapon = 1001, Look_Armour = 1002, Look_Horse = 1003, Look_Ornament = 1004 };

// One cell of the list.
struct S_Equ_Data {
  Equipment* piece = nullptr;
  engine::ImageView* background = nullptr;
  engine::LabelWidget* value = nullptr;
  engine::LabelWidget* price = nullptr;
  engine::Button* button = nullptr;
  int finalValue = 0;
};

class SC_Zhuangbei;

// The buttons of the bag, made once and kept across rebuilds.
struct S_Item_Button {
  engine::Button* sellTitle = nullptr;
  engine::Button* filters[5] = {};
  engine::Button* sell = nullptr;
  engine::Button* back = nullptr;
  void SellMode(bool on);
};

class SC_Zhuangbei : public SceneBase {
 public:
  static constexpr int kCardZOrder = 9;
  static constexpr int kCardTouchPriority = 200;
  static constexpr int kCellHeight = 130;

  static SC_Zhuangbei* create();
  SC_Zhuangbei();
  ~SC_Zhuangbei() override;
  sceneState_t GetSceneState() override { return SS_Zhuangbei; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Zhuangbei"; }

  bool LookType(E_Look_Type type);
  E_Look_Type getLookType() const { return m_look; }
  bool isSelling() const { return m_sell; }
  const std::vector<S_Equ_Data>& getCells() const { return m_cells; }
  const std::vector<int>& getSellList() const { return m_sellList; }
  ItemDetailLayer* getCard() const { return m_card.get(); }
  float getInnerHeight() const;
  // The sale price of a piece at a level: its base price and what its enhancement cost.
  static int salePrice(Equipment* piece, int level);
  // What selling the piece pays, as the server credits it: the price of the level below its own,
  // and nothing when its record has no sale price.
  static int salePays(Equipment* piece);
  static std::string cellButtonName(int cell);

 private:
  void AddButton();
  void ButtonMode(engine::Ref* sender);
  void refresh();
  void SellMode(bool on);
  void OnTouchAll(engine::Ref* sender);
  void OnTouchWeapon(engine::Ref* sender);
  void OnTouchDefence(engine::Ref* sender);
  void OnTouchHorse(engine::Ref* sender);
  void OnTouchOrnament(engine::Ref* sender);
  void filter(engine::Ref* sender, E_Look_Type type);
  void OnTouchSelect(engine::Ref* sender);
  void OnTouchExit(engine::Ref* sender);
  void OnTouchSell(engine::Ref* sender);
  void OnTouchSellSure();
  void OnTouchBack(engine::Ref* sender);
  void onRecvSold(const game::m_equips_sold*);
  void onRecvEnhanced(const game::m_equips_update* payload);

  S_Item_Button m_buttons;
  engine::RefPtr<LayerBase> m_layout;
  engine::ScrollView* m_drag = nullptr;
  engine::RefPtr<ItemDetailLayer> m_card;
  E_Look_Type m_look = Look_All;
  int m_selected = -1;
  std::vector<S_Equ_Data> m_cells;
  std::vector<int> m_sellList;
  bool m_sell = false;
};
