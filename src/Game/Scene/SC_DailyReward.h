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

#include "Game/Scene/SceneBase.h"
#include "engine/base/RefPtr.h"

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
  ~SC_DailyReward() override;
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

  engine::ImageView* getCard(int i) const { return i >= 0 && i < kCardCount ? m_cards[i] : nullptr; }
  int getAllowedPicks() const { return m_allowed; }
  const std::vector<int>& getPicked() const { return m_picked; }
  const std::set<int>& getShownPrizes() const { return m_drawn; }
  int getLastAwardCount() const { return m_lastCount; }
  LayerBase* getLayout() const { return m_layout; }

 protected:
  // A failed award request: the box of every screen, and the pick given back to the player.
  void onRecvNetError(void* payload) override;

 private:
  void onRecvAward(void* payload);
  void turn(engine::ImageView* card, std::function<void()> middle, std::function<void()> end);
  void showOnCard(engine::ImageView* card, int id, bool tinted);
  void finishTurn();
  void showClose();
  void setAllCardsEnabled(bool enabled);

  engine::RefPtr<LayerBase> m_layout;
  engine::ImageView* m_cards[kCardCount] = {};
  int m_lastPicked = -1;
  bool m_awaiting = false;  // an award request is under way for the last pick
  int m_allowed = 0;
  std::vector<int> m_picked;
  std::set<int> m_drawn;
  int m_lastCount = 0;
  int m_lastType = 0;
  bool m_othersShown = false;
  std::mt19937 m_random;
};
