#pragma once
// One other player's row on the arena ladder: rank, name, level, the score the rank earns every hour,
// up to three line-up heads and an action button chosen by the row's kind (challenge, view the
// line-up, or none). A tap on the row's background opens a menu: add friend, and for rows
// that can be viewed, the line-up. While the exchange tab shows, the row takes no touch.

#include <string>

#include "engine/ui/Panel.h"

namespace game {
class Rank;
}
namespace engine {
class Button;
class ImageView;
class LabelWidget;
}  // namespace engine

class RankItem : public engine::Panel {
 public:
  // What the ladder's rows ask of the arena screen that lists them (it sets itself on each row it
  // builds): the challenges left today (-1 before the first ladder reply), whether the exchange tab
  // shows, the player's score and best rank reached.
  class Host {
   public:
    virtual int challengesLeft() const = 0;
    virtual bool exchangeShown() const = 0;
    virtual int getScore() const = 0;
    virtual int getBestRank() const = 0;

   protected:
    ~Host() = default;
  };

  // Row kinds by the server's type: 0 -> kNone, 1 -> kChallenge, 3 -> kChallengeAlt, 2 -> kView.
  enum RankType { kNone = 1, kChallenge = 2, kChallengeAlt = 3, kView = 4 };
  static constexpr float kRowHeight = 130.0f;
  static constexpr int kMenuZOrder = 10;
  static constexpr int kMenuTouchPriority = -169;
  static constexpr int kBuyZOrder = 10;

  static RankItem* create();
  bool init() override;
  std::string getDescription() const override { return "RankItem"; }

  // The row kind a ladder entry's server type gives.
  static RankType typeOf(int serverType);
  void setPlayer(const game::Rank* entry, RankType kind);
  void setIsVaild(bool valid);
  void setHost(const Host* host) { m_host = host; }

  const std::string& getPlayerId() const { return m_id; }
  const std::string& getPlayerName() const { return m_name; }
  int getRank() const { return m_rank; }
  RankType getKind() const { return m_kind; }
  engine::Button* getActionButton() const { return m_action; }
  engine::Widget* getBack() const { return m_back; }

  void onBtnFightClick(engine::Ref* sender);
  void onBtnViewClick(engine::Ref* sender);

  // Loads a row layout ("res/CH_<name>.json.ljs") into a row and sizes the row to it; the layout's
  // root, or null when it did not load.
  static engine::Panel* loadRow(engine::Panel* row, const char* layoutName);
  static engine::Widget* find(engine::Widget* row, const char* name);

 private:
  void onBackTouch(engine::Ref* sender, engine::TouchEventType phase);
  void onMenuFriend(engine::Ref* sender);
  void onMenuView(engine::Ref* sender);
  bool exchangeShown() const { return m_host && m_host->exchangeShown(); }

  std::string m_id;
  std::string m_name;
  int m_rank = 0;
  RankType m_kind = kChallenge;
  int m_lastPhase = -1;
  engine::Widget* m_back = nullptr;
  engine::Button* m_action = nullptr;
  const Host* m_host = nullptr;
};
