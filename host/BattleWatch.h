#pragma once
// The battle as the desktop host shows it: one line per round, per event (actor, skill, each
// target's damage and the life it has left), per fighter that falls, and the result; and the `skip`
// command, which presses the battle's skip button the way a finger does once it is active. The
// `fight FILE` command plays a battle kept in a file (one encoded game::Battle, as the opening fights
// are shipped) the way the arena plays a reply's: the result panel first, then the battle over it.

#include <functional>
#include <string>

#include "game/Scene/FightScene.h"

namespace engine {
class Scene;
}

namespace host {

class ScreenDriver;

class BattleWatch : public FightScene::Listener {
 public:
  using Sink = std::function<void(const std::string& line)>;
  // Listens to every battle while it lives.
  explicit BattleWatch(Sink sink);
  ~BattleWatch() override;
  BattleWatch(const BattleWatch&) = delete;
  BattleWatch& operator=(const BattleWatch&) = delete;

  void onFightRound(const FightScene& scene, int round) override;
  void onFightEvent(const FightScene& scene, const game::BattleEvent& event) override;
  void onFightDeath(const FightScene& scene, int position) override;
  void onFightEnd(const FightScene& scene, int rank) override;

  // Where the running screen stands for a skip.
  enum class SkipState { NoBattle, Ended, Impossible, NotYet, Ready };
  static SkipState skipState(engine::Scene* running);
  // Reveals the skip button when it is hidden (a tap on the field) and taps it. "" on success,
  // else why nothing was skipped; `touched` receives what was tapped.
  static std::string skip(engine::Scene* running, ScreenDriver& driver, std::string* touched = nullptr);

  // "" on success, else why no battle was started.
  static std::string playFile(engine::Scene* running, const std::string& path);

  // "<name>" of the fighter at a position ("#<position>" when the report has none).
  static std::string fighterName(const FightScene& scene, int position);

 private:
  Sink sink_;
};

}  // namespace host
