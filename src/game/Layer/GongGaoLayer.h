#pragma once
// The announcement board and, behind it, the top-up activity page. Closing the board only reveals the
// activity page; the page's own close button, a go button or a recharge action removes the whole
// layer. Both pages are copies of the layout "HuoDong.json".

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/UILayer.h"

class LayerBase;
namespace engine {
class Button;
class ScrollView;
class Widget;
}  // namespace engine
namespace game {
class Gift;
class RechargeGiftEvent;
class m_alerts_index;
class m_recharges_events;
class m_recharges_get_award;
}

class GongGaoLayer : public engine::UILayer {
 public:
  static constexpr int kTouchPriority = -130;
  static constexpr int kZOrder = 100;

  static GongGaoLayer* create();
  ~GongGaoLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch*) override { return true; }
  std::string getDescription() const override { return "GongGaoLayer"; }

  // Reports the board's event, centres the layer on the screen and adds it to the running scene.
  void show();
  void setData(const game::m_alerts_index* alerts);

  LayerBase* getBoard() const { return m_board; }
  LayerBase* getActivity() const { return m_activity; }
  engine::ScrollView* getBoardList() const { return m_boardList; }

  void onCloseBoard(engine::Ref* sender);
  void onCloseAll(engine::Ref* sender);
  void onClaim(engine::Ref* sender);
  void onRecharge(engine::Ref* sender);

 private:
  void onRecvAlerts(const game::m_alerts_index* payload);
  void onRecvShop(const game::m_recharges_events* payload);
  void onRecvShopGift(const game::m_recharges_get_award* payload);
  // The steps of onRecvShop: the page's close button and banner, then one row per top-up event with
  // its claim button and its gifts (a hero's souls fill the row's hero picture, anything else gets a
  // framed picture of its own).
  void dressActivityPage();
  void fillEventRow(engine::Widget* row, const game::RechargeGiftEvent& event, int i);
  void showGiftHero(engine::Widget* row, int id);
  void addGiftPicture(engine::Widget* row, const game::Gift& gift, int k);

  engine::RefPtr<LayerBase> m_board;
  engine::RefPtr<LayerBase> m_activity;
  engine::ScrollView* m_boardList = nullptr;
  engine::Button* m_lastClaim = nullptr;
};
