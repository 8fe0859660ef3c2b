/*
 * Checks the test harness on a single scene: time stepping, node lookup, the text dump,
 * conditional runs and log capture.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Point;
using engine::testing::Harness;

TEST(Harness, StepsTimeLooksUpNodesAndDumpsTheScene) {
  Harness h;
  EXPECT_EQ(h.director()->getWinSize(), engine::Size(640, 960));
  auto* scene = engine::Scene::create();
  h.start(scene);
  EXPECT_EQ(h.runFor(1.0), 60);
  // A frame lasts 1/60 s, about 0.0167 s, so 0.01 s is rounded up to one whole frame.
  EXPECT_EQ(h.runFor(0.01), 1);

  auto* panel = engine::Node::create();
  panel->setName("panel");
  panel->setPosition(Point(10, 20));
  panel->setContentSize(engine::Size(100, 50));
  scene->addChild(panel, 3, 42);
  auto* title = engine::Label::create("Hello", "res/minijian.ttf", 20);
  title->setName("title");
  title->setVisible(false);
  panel->addChild(title);

  EXPECT_EQ(h.findByName("title"), title);
  EXPECT_EQ(h.findByTag(42), panel);
  EXPECT_EQ(h.findByName("none"), nullptr);
  // Children are indented by two spaces per level, and a hidden node is still listed and found by
  // name. Five letters at size 20 measure 50 by 20.
  EXPECT_EQ(h.dump(),
            "Scene z=0 pos=(0,0) size=(640,960)\n"
            "  Node name=\"panel\" tag=42 z=3 pos=(10,20) size=(100,50)\n"
            "    Label name=\"title\" z=0 pos=(0,0) size=(50,20) hidden text=\"Hello\"\n");

  int frames = 0;
  scene->schedule("count", [&](float) { ++frames; }, 0);
  EXPECT_TRUE(h.runUntil([&] { return frames == 5; }, 10));
  EXPECT_FALSE(h.runUntil([] { return false; }, 3));
  // The first run stops as soon as the count is 5, and the failed one uses up its 3 frames: 5 + 3
  // = 8.
  EXPECT_EQ(frames, 8);

  engine::log("captured %d", 7);
  EXPECT_TRUE(h.log().hasLine("captured 7"));
}

}  // namespace
