#pragma once
// The player's own row on the arena ladder: name, level, rank, the score the rank earns every hour,
// the score gathered so far, and a button that reloads the ladder.

#include <string>

#include "engine/ui/Panel.h"
#include "game/Layer/RankItem.h"

class RankItemSelf : public engine::Panel {
 public:
  static RankItemSelf* create();
  bool init() override;
  std::string getDescription() const override { return "RankItemSelf"; }

  void setRank(int rank);
  void setScore(int score);
  void setIsVaild(bool valid);
  // The arena screen, asked for the player's score (set before setRank).
  void setHost(const RankItem::Host* host) { m_host = host; }
  int getRank() const { return m_rank; }
  int getScore() const { return m_score; }
  void onBtnRefreshClick(engine::Ref* sender);

 private:
  void setLabel(const char* name, const std::string& value);
  int m_rank = 0;
  int m_score = 0;
  const RankItem::Host* m_host = nullptr;
};
