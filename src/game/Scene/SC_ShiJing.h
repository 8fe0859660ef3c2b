#pragma once
// The market (scene state 13): three tabs. Recruitment has three recruit tiers, each with its price,
// its daily free draws and the countdown to the next free one; a draw goes to the server and its
// reply shows in the recruitment result. The store sells consumables for gold in a chosen quantity,
// the gift-pack tab one-time packs. Touching an item's icon in either opens a detail panel with its
// own buy button. A recharge button opens the shared recharge shop and, once the recharge list has
// arrived, carries the first-recharge highlight.
//
// States: 1000 recruitment <-> 1001 store <-> 1002 gift packs by the page buttons; 1001 or 1002 ->
// 1003 (detail panel) on an item's icon; 1003 -> the previous state on its exit or buy button.

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_explorations_create;
class m_explorations_index;
class m_packages_create;
class m_recharges_index;
class m_stores_create;
}  // namespace game

class LayerBase;
namespace engine {
class Armature;
class Button;
class ImageView;
class LabelWidget;
class Ref;
class ScrollView;
class Widget;
}  // namespace engine

typedef int E_ShiJing_State;

class SC_ShiJing : public SceneBase {
 public:
  enum : E_ShiJing_State {
    kStateXunFang = 1000,  // recruitment
    kStateDaoJu = 1001,    // item store
    kStateLiBao = 1002,    // gift packs
    kStateSure = 1003,     // detail panel over the store or the gift packs
  };
  static constexpr int kTierCount = 3;
  static constexpr int kTier1FreeDraws = 5;
  static constexpr int kTierPrices[kTierCount] = {10, 100, 300};
  // The wait after each tier's free draw (tier 1: between two of its daily free draws).
  static constexpr int kTierWaits[kTierCount] = {600, 86400, 259200};
  static constexpr float kBusySeconds = 5.0f;

  static SC_ShiJing* create();
  SC_ShiJing();
  bool init() override { return true; }
  sceneState_t GetSceneState() override { return SS_ShiJing; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_ShiJing"; }

  // The tab shown on entry (recruitment without a call).
  void setTabIndex(E_ShiJing_State tab) { m_tabIndex = tab; }

  // ---- touches
  void OnTouchBuy(engine::Ref* sender);
  void OnTouchPage(engine::Ref* sender);
  void OnTouchItem(engine::Ref* sender);
  void OnTouchSureBuy(engine::Ref* sender);
  void OnTouchSureExit(engine::Ref* sender);
  void OnTouchRecharge(engine::Ref* sender);

  // ---- tabs and the detail panel
  void DaoJu(bool show);
  void LiBao(bool show);
  void XunFang(bool show);
  void Info(bool show);
  void SureInfo(E_ShiJing_State from);
  int getPriceByID(int id) const;

  // ---- the recruit countdowns
  void setUITimeValue();
  void onTimer(float dt);

  E_ShiJing_State getState() const { return m_state; }
  int getFreeDrawsUsed() const { return m_freeUsed; }
  int getCountdown(int tier) const { return tier >= 1 && tier <= kTierCount ? m_countdown[tier - 1] : 0; }
  int getPendingTier() const { return m_pendingTier; }
  int getSelectedItem() const { return m_selectedItem; }
  bool isTicking() const { return m_ticking; }
  const std::string& getBackground() const { return m_backgroundName; }
  LayerBase* getLayout() const { return m_layout; }
  engine::ScrollView* getListPanel() const { return m_list; }
  engine::LabelWidget* getStatusLabel(int tier) const { return m_status[tier - 1]; }
  engine::LabelWidget* getCountdownLabel(int tier) const { return m_countdownLabel[tier - 1]; }

 private:
  void onRecvExploration(const game::m_explorations_create* payload);
  void onRecvExplorationTime(const game::m_explorations_index* payload);
  void onRecvRechargeList(const game::m_recharges_index* payload);
  void on_recv_buy_item(const game::m_stores_create* payload);
  void on_recv_buy_gift(const game::m_packages_create* payload);

  void ButtonMode(engine::Button* chosen);
  void SceneRevise(int tag);
  void changeStar(float dt);
  void addShine(float dt);
  void showCountdown(engine::LabelWidget* label, int seconds);
  void startTicking(bool on);
  engine::Widget* widget(const char* name) const;
  engine::Button* button(const char* name) const;

  E_ShiJing_State m_state = kStateXunFang;
  E_ShiJing_State m_previousState = kStateXunFang;
  E_ShiJing_State m_tabIndex = kStateXunFang;
  engine::ScrollView* m_list = nullptr;
  engine::RefPtr<LayerBase> m_layout;
  engine::ImageView* m_background = nullptr;
  std::string m_backgroundName;
  float m_rowX = 0;
  engine::LabelWidget* m_countdownLabel[kTierCount] = {};
  engine::LabelWidget* m_status[kTierCount] = {};
  engine::Widget* m_pricePanel[kTierCount] = {};
  engine::Widget* m_freeBadge[kTierCount] = {};
  int m_freeUsed = 0;
  int m_countdown[kTierCount] = {};
  int m_pendingCost = 0;
  int m_pendingTier = 0;
  bool m_ticking = false;
  bool m_rechargeListSeen = false;
  int m_selectedItem = 0;
  std::map<int, int> m_prices;
  int m_starIndex = 0;
  engine::Armature* m_star = nullptr;
};
