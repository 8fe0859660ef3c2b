// One frame of a busy scene: 5,000 nodes, 500 running actions, 200 timers.

#include <benchmark/benchmark.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

void BM_FrameOfBusyScene(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::Director::destroyInstance();
  engine::Director* d = engine::Director::getInstance();
  auto* scene = engine::Scene::create();
  d->runWithScene(scene);
  d->step(1.0 / 60);

  // 50 groups of 100 nodes: a tree 3 levels deep.
  std::vector<engine::Node*> nodes;
  // Each group adds itself and 99 children to the list, 50 * 100 = 5000 entries, with group g at
  // index 100 * g.
  for (int g = 0; g < 50; ++g) {
    auto* group = engine::Node::create();
    scene->addChild(group, g % 5);
    nodes.push_back(group);
    for (int i = 0; i < 99; ++i) {
      auto* n = engine::Node::create();
      n->setPosition(engine::Point(static_cast<float>(i), static_cast<float>(g)));
      group->addChild(n, i % 3, i);
      nodes.push_back(n);
    }
  }
  int fired = 0;
  for (int i = 0; i < 500; ++i) {
    auto* move = engine::MoveBy::create(1.0, engine::Point(10, 0));
    // Every tenth node gets an action, up to index 4990, so ten in each group, the group node
    // included. The move is undone by its reverse, so nodes do not drift however long the run is.
    nodes[static_cast<size_t>(i * 10)]->runAction(engine::RepeatForever::create(
        engine::Sequence::create(move, move->reverse(), engine::RotateBy::create(0.5, 30))));
  }
  // Indices run from 3 to 4978 and intervals from 0.1 to 1.0 seconds, so the timers do not all
  // fire on the same frame.
  for (int i = 0; i < 200; ++i)
    nodes[static_cast<size_t>(i * 25 + 3)]->schedule("tick", [&fired](float) { ++fired; }, 0.1 * (1 + i % 10));
  d->step(1.0 / 60);

  for (auto _ : state) d->step(1.0 / 60);
  state.counters["nodes"] = static_cast<double>(nodes.size() + 1);
  benchmark::DoNotOptimize(fired);
  // The timers hold a reference to the local counter, so the director is torn down before this
  // function returns.
  engine::Director::destroyInstance();
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
