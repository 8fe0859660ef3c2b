#pragma once
// One row of the arena's exchange tab: the score exchange (milestone 0: every full 200 points of
// score buys one reward) or a rank milestone's gift, offered once the player's best rank reaches it.

#include <string>

#include "engine/ui/Panel.h"
#include "game/Layer/RankItem.h"

namespace game {
class m_ranks_exchange;
}  // namespace game

namespace engine {
class Button;
}

class ExchangeItem : public engine::Panel {
 public:
  static constexpr int kScorePerExchange = 200;
  static ExchangeItem* create();
  ~ExchangeItem() override;
  bool init() override;
  std::string getDescription() const override { return "ExchangeItem"; }

  // The gold a milestone's gift names (0 for a rank outside the milestone table).
  static int milestoneAmount(int milestone);
  void setRankData(int milestone);
  // The arena screen, asked for the score and the best rank reached (set before setRankData).
  void setHost(const RankItem::Host* host) { m_host = host; }
  int getMilestone() const { return m_milestone; }
  engine::Button* getButton() const { return m_button; }
  void onBtnExchangeClick(engine::Ref* sender);

 private:
  void onRecvScoreExchange(const game::m_ranks_exchange* payload);
  void setLabel(const char* name, const std::string& value);
  int m_milestone = 0;
  engine::Button* m_button = nullptr;
  const RankItem::Host* m_host = nullptr;
};
