// A three-round fight of eight against eight with a skill in every event, played frame by frame at
// 60 frames a second on the shipped resources: the CPU time of each frame (mean and longest) and of
// the whole fight against its frame count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "core/Common/StringManager.h"
#include "core/Net/DataContainer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/storage/FileUtils.h"
#include "game/Scene/FightScene.h"
#include "game/Scene/SceneBase.h"
#include "game/Scene/SceneMgr.h"
#include "protobuf/game.pb.h"

namespace {

// The screen the fight is pushed over.
class CallerScreen : public SceneBase {
 public:
  static CallerScreen* create() { return engine::createAutoreleased<CallerScreen>(); }
  sceneState_t GetSceneState() override { return SS_ChuangGuan; }
  void UpdateScene(float) override {}
  void MapTouchKey() override {}
};

// Reads processor time summed over the threads of the process, so time spent asleep or waiting
// adds nothing to a frame's figure.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Eight heroes against eight fighters; both rounds have sixteen events, each a skill: small and big,
// single and group, so every kind of event is played.
game::Battle eightAgainstEight() {
  const int heroes[] = {28, 97, 168, 244, 1, 3, 258, 41};
  const int skills[] = {1005, 1006, 1007, 1011, 1012, 1020, 1025, 1026};
  game::Battle battle;
  battle.set_rank(1);
  game::BattleReport* report = battle.mutable_report();
  report->mutable_attack()->set_name("player");
  report->mutable_attack()->set_renown(20);
  report->mutable_defense()->set_name("stage");
  report->mutable_defense()->set_renown(10);
  for (int i = 0; i < 8; ++i) {
    game::BattleSoldier* own = report->mutable_attack()->add_soldiers();
    own->set_card_type(heroes[i]);
    // The first side takes the even positions 0 to 14 and the second the odd ones 1 to 15, so the
    // parity of a position tells its side; the events below rely on that.
    own->set_position(2 * i);
    own->set_blood(100000);
    own->set_force(500);
    own->add_skills(1001);
    game::BattleSoldier* enemy = report->mutable_defense()->add_soldiers();
    enemy->set_card_type(8001 + i);
    enemy->set_position(2 * i + 1);
    enemy->set_blood(100000);
    enemy->set_force(400);
  }
  for (int r = 0; r < 2; ++r) {
    game::BattleRound* round = report->add_rounds();
    for (int i = 0; i < 16; ++i) {
      // Both branches give back i itself (i = 5 gives 2 * 2 + 1 = 5), so the sides strike in turn
      // and each of the sixteen positions acts once a round.
      const int actor = i % 2 ? 2 * (i / 2) + 1 : 2 * (i / 2);
      game::BattleEvent* e = round->add_events();
      e->set_position(actor);
      // The two actors of a pair share a skill, and the second round shifts the list by one: i = 6
      // plays skills[3] = 1011 in round 0 and skills[4] = 1012 in round 1.
      e->set_skill_type(skills[(i / 2 + r) % 8]);
      for (int t = 0; t < 8; ++t) {
        game::BattleFight* f = e->add_fights();
        // Targets are the whole opposite side: actor 5 hits 0, 2, ... 14, and actor 4 hits 1, 3,
        // ... 15.
        f->set_position(2 * t + (actor % 2 ? 0 : 1));
        // Blood drops by 1000 with each event across both rounds, from 100000 to 100000 - 1000 *
        // 31 = 69000, so no event brings a fighter to zero.
        f->set_blood(100000 - 1000 * (r * 16 + i));
        f->set_damage(100 + t);
      }
    }
  }
  return battle;
}

void BM_ThreeRoundFight(benchmark::State& state) {
  engine::setLogToStderr(false);
  // The root has to be set before the reads below, which name their files relative to it.
  engine::FileUtils::instance().setResourceRoot(std::string(ZYN_BENCH_BUILD_DIR) + "/");
  StringManager::GetSingletonPtr()->Read("res/CH_string.res");
  CDataManager::Create();
  XmlResource::getInstance()->loadXml();
  XmlHeroFightPosition::getInstance()->loadXml();
  const game::Battle battle = eightAgainstEight();

  double longest = 0, framesTotal = 0, fightCpu = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Director::destroyInstance();
    engine::Director* d = engine::Director::getInstance();
    d->getOpenGLView()->setFrameSize(640, 960);
    d->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedWidth);
    SceneMgr* mgr = SceneMgr::GetSingletonPtr();
    CallerScreen* caller = CallerScreen::create();
    mgr->changeSceneToscene(SS_ChuangGuan, caller, false);
    // This frame runs before the clock is read, so its cost stays out of the fight's figures.
    d->step(1.0 / 60);

    const double start = cpuSeconds();
    FightScene* fight = FightScene::create();
    fight->setFightData(&battle, false, true, false);
    mgr->PushState(fight);
    // The fight is over when the caller is the current scene again. The frame count is never reset
    // between iterations, so the limit of 1,000,000 covers the whole run and keeps a fight that
    // does not end from hanging it.
    while (mgr->getCurrentScene() != caller && frames < 1000000) {
      const double before = cpuSeconds();
      d->step(1.0 / 60);
      const double spent = cpuSeconds() - before;
      longest = std::max(longest, spent);
      framesTotal += spent;
      ++frames;
    }
    // One last frame after the return to the caller: it counts in the fight's CPU time, as
    // creating and pushing the fight does, but not in the frame count, the mean or the longest
    // frame.
    d->step(1.0 / 60);
    fightCpu += cpuSeconds() - start;
    SceneMgr::destroyInstance();
    engine::Director::destroyInstance();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / runs;
  // The mean is taken over the frames of all iterations together, while the frame count and the
  // fight's CPU time are given per fight. At 60 frames a second, 1800 frames would read as 30
  // seconds.
  state.counters["mean_frame_ms"] = framesTotal / static_cast<double>(frames) * 1e3;
  state.counters["longest_frame_ms"] = longest * 1e3;
  state.counters["fight_cpu_ms"] = fightCpu / runs * 1e3;
  state.counters["fight_seconds_at_60fps"] = static_cast<double>(frames) / runs / 60;
  DataContainer::purge();
  CDataManager::Destory();
}
BENCHMARK(BM_ThreeRoundFight)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
