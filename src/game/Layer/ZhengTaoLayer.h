#pragma once
// The crusade against the boss every player of the server shares: a count-down to the opening, then
// attacks the server resolves (damage, rewards, the boss's life left and one battle round). The
// round is played in the battle scene inside a report built here around it. After an attack the
// player waits 60 seconds, or pays for an attack at once; the blow that fells the boss ends the
// crusade with the final ranking. The panel is the last page of the skill-fragment screen, and at
// most one lives.

#include <memory>
#include <string>

#include "engine/ui/Panel.h"
#include "protobuf/game.pb.h"

namespace engine {
class Button;
class LabelWidget;
class Sprite;
class Widget;
}  // namespace engine

// The wait before the next free attack as the crusade panel last published it (120 when none lives).
extern int g_nwait;

class ZhengTaoLayer : public engine::Panel {
 public:
  static constexpr int kWaitAfterAttack = 60;
  static constexpr int kOverZOrder = 8;
  static constexpr int kRenownZOrder = 9;
  static constexpr int kRenownTouchPriority = -162;
  static constexpr int kRankZOrder = 10;
  static constexpr int kAttackResultZOrder = 11;
  static constexpr int kBossFighter = 224;
  static constexpr int kBossGuard = 8059;
  static constexpr int kBossLife = 100000000;
  static constexpr int kClosingSkill = 1026;
  static constexpr int kClosingDamage = 999999;

  static ZhengTaoLayer* create();
  // The one living panel, or a new one when none lives.
  static ZhengTaoLayer* getInstance();
  static ZhengTaoLayer* peekInstance() { return s_instance; }
  ZhengTaoLayer() = default;
  ~ZhengTaoLayer() override;
  bool init() override;
  std::string getDescription() const override { return "ZhengTaoLayer"; }
  void onEnter() override;
  void onExit() override;

  // Every frame: the start button follows the opening, the count-down runs.
  void update(float dt) override;
  // Every second: the wait runs down and is published.
  void Myupdate(float dt);
  void SetStarBtnShow(bool show);

  void onBtnStartClick(engine::Ref* sender);
  void onBtnRankClick(engine::Ref* sender);
  // Builds the battle report around one attack's round and plays it (nothing while a battle shows).
  void initFightData(const game::BattleRound& round);
  void RePlayFight();
  // The battle report initFightData plays for a round (for the given line-up size and renown).
  static game::BattleReport buildReport(const game::BattleRound& round, int sideRenown);

  const game::m_crusades_top* getRankData() const { return m_top.get(); }
  bool isFinished() const { return m_finished; }
  int getSeconds() const { return m_seconds; }
  int getWait() const { return m_wait; }
  int getLife() const { return m_life; }
  int getAttacks() const { return m_attacks; }
  int getTotalDamage() const { return m_totalDamage; }
  engine::Sprite* getStartAnimation() const { return m_startAnimation; }

 private:
  void onRecvState(const game::m_crusades_index* payload);
  void onRecvTaofa(const game::m_crusades_create* payload);
  void onRecvRank(const game::m_crusades_top* payload);
  void onCheckOtherPlayerHeros(const game::m_users_show* payload);
  engine::Widget* widget(const char* name) const;
  void setLabel(const char* name, const std::string& value) const;

  static ZhengTaoLayer* s_instance;

  engine::Panel* m_layout = nullptr;
  bool m_finished = true;
  int m_seconds = 0;
  int m_wait = 0;
  int m_level = 0;
  int m_life = 0;
  int m_attacks = 0;
  int m_totalDamage = 0;
  int m_sideRenown = 0;
  float m_accumulated = 0;
  bool m_effectsBuilt = false;
  engine::Sprite* m_startAnimation = nullptr;
  game::BattleRound m_round;
  std::unique_ptr<game::m_crusades_top> m_top;
  std::unique_ptr<game::m_ranks_show> m_rival;  // the line-up last shown
};
