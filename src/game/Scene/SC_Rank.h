#pragma once
// The arena: the ladder of players around the player's rank, challenges (the server fights and the
// battle scene plays the report back), the player's own row and score, the count-down to the next
// full hour when the scores are paid, and a second tab where score and reached rank milestones are
// exchanged for rewards. One screen lives at a time.

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/Scene/SceneBase.h"
#include "protobuf/game.pb.h"

#include "game/Layer/RankItem.h"

class LayerBase;
class RankItemSelf;
namespace engine {
class Button;
class LabelWidget;
class ScrollView;
class Widget;
}  // namespace engine

class SC_Rank : public SceneBase, public RankItem::Host {
 public:
  enum TabIndex { kTabRank = 1, kTabExchange = 2 };
  static constexpr float kRowHeight = 130.0f;
  static constexpr float kListWidth = 618.0f;
  static constexpr int kRenownTag = 1010;
  static constexpr int kRenownZOrder = 10;
  static constexpr int kRenownTouchPriority = -170;
  static constexpr int kResultZOrder = 20;
  static constexpr int kExchangeZOrder = 10;
  static constexpr int kGiftZOrder = 19;
  static constexpr int kBuyCombatZOrder = 10;

  static SC_Rank* create();
  // The one living instance, or a new one when none lives.
  static SC_Rank* getInstance();
  // The living instance or null.
  static SC_Rank* peekInstance() { return s_instance; }
  SC_Rank();
  ~SC_Rank() override;
  bool init() override;

  sceneState_t GetSceneState() override { return SS_PaiWei; }
  void UpdateScene(float dt) override;
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;
  std::string getDescription() const override { return "SC_Rank"; }

  void setTabIndex(TabIndex tab);
  void onBtnRankClick(engine::Ref* sender);
  void onBtnExchangeClick(engine::Ref* sender);
  void onBtnRefreshClick(engine::Ref* sender);
  void setUITime();
  void onTimer(float dt);

  // The day's challenges: VIP 3 to 13 add their level to 4, any other level gives 6.
  static int dailyChallenges(int vipLevel);
  // "hh:mm:ss" left to the next full hour at a local minute and second.
  static std::string timeToFullHour(int minute, int second);
  // Challenges left today (-1 until a ladder reply has been applied) and whether the exchange tab
  // shows; the ladder rows read both.
  static int getChallengesLeft() { return s_challengesLeft; }
  static bool isExchangeShown() { return s_exchangeShown; }
  int challengesLeft() const override { return s_challengesLeft; }
  bool exchangeShown() const override { return s_exchangeShown; }
  // The clock the count-down reads (the system's by default).
  using Clock = std::time_t (*)();
  static void setClock(Clock clock);

  TabIndex getTabIndex() const { return m_tab; }
  int getOwnRank() const { return m_ownRank; }
  int getBestRank() const override { return m_bestRank; }
  int getScore() const override { return m_score; }
  bool hasPendingFight() const { return m_pending != nullptr; }
  bool isTimerRunning() const { return m_timerRunning; }
  const std::vector<game::Rank>& getEntries() const { return m_entries; }
  const std::vector<RankItem*>& getRows() const { return m_rows; }
  RankItem* rowOfRank(int rank) const;
  RankItemSelf* getSelfRow() const { return m_self; }
  const std::vector<int>& getMilestones() const { return m_awards; }
  LayerBase* getLayout() const { return m_layout.get(); }
  engine::ScrollView* getRankList() const { return m_rankList; }
  engine::ScrollView* getExchangeList() const { return m_exchangeList; }
  float ladderHeight() const { return m_height; }

 private:
  void onRecvRanks(const game::m_ranks_index* payload);
  void onRecvRank(const game::m_ranks_create* payload);
  void onRecvScoreExchange(const game::m_ranks_exchange* payload);
  void onRecvRankExchange(const game::m_ranks_gift* payload);
  void onRecvNeedGold(const game::m_combats_need* payload);
  void onCheckOtherPlayerHeros(const game::m_ranks_show* payload);
  void playFight(const game::m_ranks_create& reply);
  void buildExchangeList();
  void setLabel(engine::LabelWidget* label, const std::string& value);
  void setRowsValid(bool valid);

  static SC_Rank* s_instance;
  static int s_challengesLeft;
  static bool s_exchangeShown;

  engine::RefPtr<LayerBase> m_layout;
  engine::Button* m_btnRank = nullptr;
  engine::Button* m_btnExchange = nullptr;
  engine::Widget* m_pnlRank = nullptr;
  engine::Widget* m_pnlExchange = nullptr;
  engine::LabelWidget* m_txtTip = nullptr;
  engine::LabelWidget* m_txtRankNum = nullptr;
  engine::LabelWidget* m_txtTimes = nullptr;
  engine::LabelWidget* m_txtScore = nullptr;
  engine::LabelWidget* m_txtTime = nullptr;
  engine::ScrollView* m_rankList = nullptr;
  engine::ScrollView* m_exchangeList = nullptr;
  TabIndex m_tab = kTabRank;
  std::vector<game::Rank> m_entries;
  std::vector<RankItem*> m_rows;
  size_t m_built = 0;
  RankItemSelf* m_self = nullptr;
  int m_bestRank = 0;
  int m_ownRank = 0;
  int m_score = 0;
  float m_height = 0;
  std::vector<int> m_awards;
  bool m_timerRunning = false;
  std::unique_ptr<game::m_ranks_create> m_pending;
  std::unique_ptr<game::m_ranks_show> m_rival;  // the line-up last shown
};
