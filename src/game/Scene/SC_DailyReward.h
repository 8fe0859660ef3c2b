#pragma once
// The daily login reward (scene state 0). Nine face-down cards: the player turns as many as awards
// are pending, each turn asking the server for the reward. When the last allowed card has turned, the
// other cards flip over to show prizes drawn from a fixed pool (shown only, never granted) and a
// close button leads to the main city.
//
// Picking (cards enabled) -> waiting for the award (cards disabled) -> turning (1.5 s) -> picking
// again while picks remain, else revealing the others -> closed.

#include <random>
#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"

namespace game {
class m_error;
class m_users_get_award;
}  // namespace game

class LayerBase;
namespace engine {
class ImageView;
class Ref;
}  // namespace engine

class SC_DailyReward : public SceneBase {
 public:
  static constexpr int kCardCount = 9;
  static constexpr double kTurnSeconds = 1.5;

  static SC_DailyReward* create();
  SC_DailyReward();
  sceneState_t GetSceneState() override { return SS_DailyReward; }
  void UpdateScene(float) override {}
  void MapTouchKey() override;
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_DailyReward"; }

  // One identifier from the pool of prizes for the cards not picked.
  static int drawPoolId(std::mt19937& random);

  void onCardPicked(engine::Ref* sender);
  void onClose(engine::Ref* sender);
  // The shared failure handling, then: when the award asked for failed (an error reply to it, or a
  // failed request while it is awaited), the pick is not counted, the cards not picked take touches
  // again and the close button shows, so the player may pick again or leave.
  void onRecvErrorMsg(const game::m_error* payload) override;
  void onRecvNetError(void* payload) override;

  engine::ImageView* getCard(int i) const { return i >= 0 && i < kCardCount ? m_cards[i] : nullptr; }
  int getAllowedPicks() const { return m_allowed; }
  const std::vector<int>& getPicked() const { return m_picked; }
  const std::set<int>& getShownPrizes() const { return m_drawn; }
  int getLastAwardCount() const { return m_lastCount; }
  LayerBase* getLayout() const { return m_layout; }

 private:
  void onRecvAward(const game::m_users_get_award* payload);
  void turn(engine::ImageView* card, std::function<void()> middle, std::function<void()> end);
  void showOnCard(engine::ImageView* card, int id, bool tinted);
  void finishTurn();
  void showClose();
  void setAllCardsEnabled(bool enabled);
  void awardFailed();
  // Every card takes touches again but the ones picked.
  void enableUnpicked();

  engine::RefPtr<LayerBase> m_layout;
  engine::ImageView* m_cards[kCardCount] = {};
  int m_lastPicked = -1;
  int m_allowed = 0;
  std::vector<int> m_picked;
  std::set<int> m_drawn;
  int m_lastCount = 0;
  int m_lastType = 0;
  bool m_othersShown = false;
  bool m_awaiting = false;  // an award request is on its way
  std::mt19937 m_random;
};
