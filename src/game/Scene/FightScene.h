#pragma once
// The battle screen (scene state 4): plays back a fight the server has already decided. A caller
// creates it, hands it the fight (setFirstFight, setFightData, setRankData) and pushes it; the
// playback starts as soon as the fight is set, and the screen pops itself at the end, so the
// caller's own panels (result, rewards) wait underneath.
//
// Round 1 and round 2 come from the report; the result value says how many are played (|rank| 3
// one round, 2 two, 0 or 1 the third-round horse duel, whose winner is the sign of the value). A
// report that does not fit (a position no fighter has, an event of a fighter that is gone, an empty
// round, a round the report lacks) plays what it can, logs one line, and still ends.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ColorLayer.h"
#include "game/Scene/SceneBase.h"

namespace game {
class Battle;
class BattleEvent;
class BattleFight;
class BattleReport;
class BattleSoldier;
}  // namespace game
namespace engine {
class Armature;
class ColorLayer;
class ImageView;
class LabelWidget;
class Node;
class Sprite;
class Widget;
}  // namespace engine
class FightHpBar;
class FightItemSelf;
class FightRowLayer;
class LayerBase;
class TitleButton;

class FightScene : public SceneBase {
 public:
  // Where a playback is.
  enum State { kStateSet = 0, kStateEntered, kStateRound1, kStateRound2, kStateRound3, kStateEnded };
  // Card light switches.
  enum LightType { kSelfLightOn = 0, kEnemyLightOn = 1, kSelfLightOff = 2, kEnemyLightOff = 3 };

  static constexpr float kSkipAfter = 5.0f;
  static constexpr int kSlots = 8;
  // The next event begins this long after an event began.
  static constexpr double kNormalEventTime = 2.875;
  static constexpr double kSmallEventTime = 0.1 + 1.41;
  static constexpr double kBigEventTime = 5.72;
  // The life given to an enemy target of round 1 whose hit carries no life.
  static constexpr int kUnknownEnemyLife = 100000000;

  // Told what a playback shows: the desktop host prints it. Calls come from the frame loop.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void onFightRound(const FightScene& scene, int round) = 0;
    virtual void onFightEvent(const FightScene& scene, const game::BattleEvent& event) = 0;
    virtual void onFightDeath(const FightScene& scene, int position) = 0;
    virtual void onFightEnd(const FightScene& scene, int rank) = 0;
  };
  static void setListener(Listener* listener) { s_listener = listener; }
  static Listener* getListener() { return s_listener; }

  static FightScene* create();
  FightScene();
  ~FightScene() override;
  bool init() override;
  std::string getDescription() const override { return "FightScene"; }

  sceneState_t GetSceneState() override { return SS_Fight; }
  // The skip clock.
  void UpdateScene(float dt) override;
  void MapTouchKey() override {}
  void onEnter() override;
  void onExit() override;

  // True: the skip button answers with a toast (a stage fought for the first time).
  void setFirstFight(bool forbidSkip) { m_skipForbidden = forbidSkip; }
  // Sets the fight and starts its playback; a battle without a report plays the empty report.
  void setFightData(const game::Battle* battle, bool freezeSkipClock, bool skipPossible, bool storyName);
  void setFightData(const game::BattleReport* report, bool freezeSkipClock, bool skipPossible, bool storyName);
  // The result value: its sign is the winner, its size how many rounds are played.
  void setRankData(int rank) { m_rank = rank; }

  // Ends the playback: the screen pops itself (once). A hit that has begun is written first: the
  // end waits until every damage in flight has landed (a skip ends at once).
  void fightOver();
  // Damage shown but not yet written to its fighter.
  int getHitsInFlight() const { return m_hitsInFlight; }
  // The round driver's next step, called by every event when it has finished.
  void runFightAnimation();

  // ---- Event playback ----
  void runNormalFightAnimation(const game::BattleEvent& event);
  void runSmallFightAnimation(const game::BattleEvent& event);
  void runBigFightAnimation(const game::BattleEvent& event);
  // One hit on its target card, and the target soldier's new life 0.5 s after the delay.
  void runDamageAnimation(const game::BattleFight& fight, float delay);
  void SetCardMoveLight(FightItemSelf* card, int type);
  void runSelfEnterAnimation(FightItemSelf* card, float delay);
  void runEnemyEnterAnimation(FightItemSelf* card, float delay);
  // Effect armatures: on a card widget, in general form (the spare int is not read), and with the
  // file and armature both `name`, index 0, no loop. Null parent: nothing.
  engine::Armature* playAnimation(engine::Widget* widget, const std::string& name, bool mirror,
                                  const engine::Point& point);
  engine::Armature* playAnimation(engine::Node* node, const std::string& file, const std::string& armatureName,
                                  int spare, int index, bool loop, bool mirror, const engine::Point& point);
  engine::Armature* playAnimation(engine::Node* node, const std::string& name, bool mirror, const engine::Point& point);

  // ---- Look-ups ----
  // The card at a position: the enemy list for an odd position, the own list for an even one.
  FightItemSelf* getCardByPosition(int position) const;
  // The soldier record at a position (its life follows the hits), or null.
  const game::BattleSoldier* getSoldierByPosition(int position) const;
  // A soldier's head picture by position, through the report's teams ("" when absent).
  std::string getHeadImageName(int position) const;

  // ---- What the playback shows ----
  State getState() const { return m_state; }
  int getRound() const { return m_round; }
  int getRank() const { return m_rank; }
  bool isOver() const { return m_over; }
  float getSkipClock() const { return m_skipClock; }
  bool isSkipArmed() const { return m_skipArmed; }
  bool isSkipPossible() const { return m_skipPossible; }
  bool isSkipForbidden() const { return m_skipForbidden; }
  bool isSkipClockFrozen() const { return m_freezeSkipClock; }
  // The skip button can end the playback now (shown, possible, armed, past 5 s, not forbidden).
  bool isSkipActive() const;
  TitleButton* getSkipButton() const { return m_skipButton; }
  LayerBase* getFieldLayer() const { return m_field; }
  const game::BattleReport* getReport() const { return m_report.get(); }
  const std::vector<FightItemSelf*>& getSelfCards() const { return m_selfCards; }
  const std::vector<FightItemSelf*>& getEnemyCards() const { return m_enemyCards; }
  FightRowLayer* getRow(int side) const { return m_rows[side & 1]; }
  engine::Node* getDuelLayer() const { return m_duelLayer; }
  bool isLoading() const { return m_loading; }
  double getCardPosY1() const { return fCard_Pos_Y_1; }
  double getCardPosY2() const { return fCard_Pos_Y_2; }

  // The eight card slots of a row; enemy card i goes to slot i ^ 1.
  static const engine::Point fCardPos[kSlots];

 private:
  struct DuelRecord;

  void onBackTouch(engine::Ref* sender);
  void onSkip(engine::Ref* sender);
  void buildRows();
  // Lays the cards of both sides out in fresh rows; round 1 delays arrivals by position and gives a
  // missing enemy life the boss value, later rounds by list index with the protocol default.
  void layoutCards(bool firstRound);
  void preloadDamage(int roundIndex, bool firstRound);
  void playStarLight();
  void playAddBufAnimation();
  void startRound1();
  void playRound2EnterAnimation();
  void onRound2Enter();
  // Adds the banner of a round and runs `then` when it has gone.
  void showRoundBanner(unsigned round, std::function<void()> then);
  // Forgets the soldiers without life.
  void dropFallen();
  void runEnterAnimation(FightItemSelf* card, float delay, bool enemy);
  void onHeroDamage(const game::BattleFight& fight);
  // The next event after the fixed time when an event's actor has no card to carry it.
  void continueAfter(double seconds);
  void logBadEvent(const game::BattleEvent& event, const char* what);
  void removeRows();

  // Third-round duel.
  void playRound3EnterAnimation();
  void playThirdRoundAnimation();
  void onRound3EnterOver();
  void onFlyHorseEnterOver();
  void onDuelEnterOver(std::shared_ptr<DuelRecord> duel);
  void onDuelFinish(std::shared_ptr<DuelRecord> duel);
  void replaceHorse(engine::Armature*& horse, const char* name, bool mirror, const engine::Point& place);

  game::BattleSoldier* soldierAt(int position);
  std::vector<game::BattleSoldier>& sideOf(int position);

  static Listener* s_listener;

  LayerBase* m_field = nullptr;
  engine::ImageView* m_back = nullptr;
  engine::Widget* m_plateSelf = nullptr;
  engine::Widget* m_plateEnemy = nullptr;
  TitleButton* m_skipButton = nullptr;
  engine::Sprite* m_fightMark = nullptr;
  engine::ColorLayer* m_duelLayer = nullptr;

  std::unique_ptr<game::BattleReport> m_report;
  int m_rank = 0;
  int m_round = 0;
  int m_eventIndex = 0;
  int m_lastActor = -1;
  State m_state = kStateSet;
  bool m_over = false;
  bool m_entered = false;
  int m_hitsInFlight = 0;
  bool m_endAfterHits = false;  // the fight is over, its last hits still landing
  bool m_skipping = false;

  FightRowLayer* m_rows[2] = {nullptr, nullptr};
  std::vector<FightItemSelf*> m_selfCards;
  std::vector<FightItemSelf*> m_enemyCards;
  std::vector<game::BattleSoldier> m_selfSoldiers;
  std::vector<game::BattleSoldier> m_enemySoldiers;
  int m_selfRenown = 0;
  int m_enemyRenown = 0;

  double fCard_Pos_Y_1 = 0;
  double fCard_Pos_Y_2 = 0;

  float m_skipClock = 0;
  bool m_freezeSkipClock = false;
  bool m_skipPossible = false;
  bool m_skipArmed = false;
  bool m_skipForbidden = false;
  bool m_skipLit = false;
  bool m_loading = false;
  float m_clashUnit = 0;
  std::set<int> m_toldDeaths;
};
