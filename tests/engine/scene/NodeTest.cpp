/*
 * Checks how a node orders its children, passes stage events down, pauses or drops its timers and
 * actions, and converts between its own space and the window's. The tests build small trees under
 * a Harness, and those about stage events start a scene first. Nodes from create() begin with a
 * reference held by the autorelease pool, which a later frame gives up, so a node that must
 * outlive a frame without a parent is retained first.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"
#include "Probe.h"

namespace {

using engine::Point;
using engine::testing::Harness;

std::vector<std::string> childNames(engine::Node* n) {
  std::vector<std::string> out;
  for (auto* c : n->getChildren()) out.push_back(c->getName());
  return out;
}

engine::Node* named(const std::string& name) {
  auto* n = engine::Node::create();
  n->setName(name);
  return n;
}

TEST(Node, ChildrenOrderedByZThenInsertion) {
  Harness h;
  auto* parent = engine::Node::create();
  parent->addChild(named("a"), 1);
  parent->addChild(named("b"), -1);
  parent->addChild(named("c"), 1);
  // The arguments are child, z and tag: d lands between b at -1 and the two at 1.
  parent->addChild(named("d"), 0, 7);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
  EXPECT_EQ(parent->getChildByTag(7)->getName(), "d");
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  // Reordering moves a child behind the others of its new z.
  parent->getChildByName("a")->setZOrder(1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
  parent->getChildByName("b")->setZOrder(2);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "c", "a", "b"}));
}

TEST(Node, AddingAChildTwiceIsRefusedWithTheAssertionLines) {
  Harness h;
  auto* a = engine::Node::create();
  auto* b = engine::Node::create();
  auto* child = engine::Node::create();
  a->addChild(child);
  // A child has one parent at a time: the second add leaves it with a and is reported through the
  // log, so the test carries on.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
  // The message first, at the plain level, then the location line at the error level.
  const auto entries = h.log().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
  EXPECT_EQ(entries[0].text, "Assert failed: child already added. It can't be added again");
  EXPECT_EQ(entries[1].level, engine::LogLevel::Error);
  EXPECT_NE(entries[1].text.find("Node.cpp function:addChild line:"), std::string::npos) << entries[1].text;
}

TEST(Node, LifecycleOrderWhenAddedToAndRemovedFromTheStage) {
  probe::Journal j;  // outlives the harness, whose teardown still writes to it
  Harness h;
  auto* scene = probe::Scene::create(&j, "scene");
  h.start(scene);
  j.clear();

  auto* layer = probe::Node::create(&j, "layer");
  layer->addChild(probe::Node::create(&j, "child"));
  scene->addChild(layer);
  // Enter runs down the tree, parent before child, and the finish pass starts once the whole
  // subtree has entered.
  EXPECT_EQ(j, (probe::Journal{"layer.enter", "child.enter", "layer.finish", "child.finish"}));
  EXPECT_TRUE(layer->isRunning());

  j.clear();
  // Passing false takes the layer off stage without cleanup, so the journal shows no cleanup
  // entries.
  layer->removeFromParentAndCleanup(false);
  EXPECT_EQ(j, (probe::Journal{"layer.exit", "child.exit"}));
  h.runFrames(1);  // the creation reference was in the pool
  EXPECT_EQ(j, (probe::Journal{"layer.exit", "child.exit", "layer.destroyed", "child.destroyed"}));
  j.clear();

  auto* kept = probe::Node::create(&j, "kept");
  kept->retain();
  scene->addChild(kept);
  j.clear();
  kept->removeFromParent();
  EXPECT_EQ(j, (probe::Journal{"kept.exit", "kept.cleanup"}));
  kept->release();
}

TEST(Node, TimersAndActionsWaitOffStageAndStopOnCleanup) {
  Harness h;
  auto* scene = engine::Scene::create();
  h.start(scene);
  auto* node = engine::Node::create();
  // The node spends ten frames without a parent; this reference keeps it alive when the pool gives
  // up its own.
  node->retain();
  int ticks = 0;
  // An interval of 0 means one call per frame, which makes ticks a count of the frames spent on
  // stage.
  node->schedule("tick", [&](float) { ++ticks; }, 0);
  node->runAction(engine::MoveBy::create(1.0, Point(60, 0)));
  h.runFrames(10);
  EXPECT_EQ(ticks, 0) << "off stage: paused";
  EXPECT_EQ(node->getPositionX(), 0);

  scene->addChild(node);
  // A harness frame is a sixtieth of a second: 30 frames are half of the one-second move, so x is
  // 30 of 60.
  h.runFrames(30);
  EXPECT_EQ(ticks, 30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

  node->removeFromParentAndCleanup(false);  // kept, paused
  h.runFrames(10);
  // The ten frames off stage count for neither the timer nor the move; both pick up at 30 and
  // reach 60.
  scene->addChild(node);
  h.runFrames(30);
  EXPECT_EQ(ticks, 60);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3);

  // The first move has run its full second, so a fresh one is needed to show that cleanup discards
  // actions as well as timers.
  node->runAction(engine::MoveBy::create(1.0, Point(60, 0)));
  node->removeFromParent();  // cleanup
  EXPECT_FALSE(node->isScheduled("tick"));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  node->release();
}

TEST(Node, WorldAndNodeSpaceConversion) {
  Harness h;
  auto* parent = engine::Node::create();
  parent->setContentSize(engine::Size(200, 100));
  parent->setAnchorPoint(Point(0.5f, 0.5f));
  parent->setPosition(Point(300, 400));  // bottom-left at (200, 350)
  auto* child = engine::Node::create();
  child->setContentSize(engine::Size(20, 10));
  child->setPosition(Point(10, 20));
  parent->addChild(child);

  struct Case {
    const char* what;
    float scaleX, scaleY, rotation;
    Point local;  // in the child's space
    Point world;
  };
  // The child's corner lies (-90, -30) from the parent's anchor at (300, 400). Scaling by 2 makes
  // that (-180, -60), hence (120, 340); a clockwise quarter turn makes it (-30, 90), hence (270,
  // 490).
  const Case cases[] = {
      {"translation only", 1, 1, 0, Point(0, 0), Point(210, 370)},
      {"parent scaled 2 about its centre", 2, 2, 0, Point(0, 0), Point(120, 340)},
      {"mirrored in x", -1, 1, 0, Point(0, 0), Point(390, 370)},
      {"rotated 90 degrees clockwise", 1, 1, 90, Point(0, 0), Point(270, 490)},
  };
  for (const Case& c : cases) {
    parent->setScaleX(c.scaleX);
    parent->setScaleY(c.scaleY);
    parent->setRotation(c.rotation);
    Point w = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.what;
    EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.what;
    // Starts from the expected world point rather than from w, so an error in one direction cannot
    // cancel one in the other.
    Point back = child->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
  }
  // The loop leaves the parent rotated. Upright again, the child covers x 210 to 230 and y 370 to
  // 380.
  parent->setScale(1);
  parent->setRotation(0);
  EXPECT_TRUE(child->hitTest(Point(229, 379)));
  EXPECT_FALSE(child->hitTest(Point(231, 379)));
}

// A node kind that places its children from its centre (as UI pictures do from their anchor).
class CentredParent : public engine::Node {
 public:
  engine::Point getChildOrigin() const override {
    return engine::Point(contentSize_.width / 2, contentSize_.height / 2);
  }
};

TEST(Node, ChildOriginOfTheParentKindMovesItsChildren) {
  Harness h;
  auto* parent = engine::createAutoreleased<CentredParent>();
  parent->setContentSize(engine::Size(200, 100));
  parent->setPosition(Point(50, 60));  // bottom-left at (50, 60), children from (150, 110)
  auto* child = engine::Node::create();
  child->setContentSize(engine::Size(20, 10));
  child->setAnchorPoint(Point(0.5f, 0.5f));
  child->setPosition(Point(120, -30));
  parent->addChild(child);
  // (10, 5) is the child's centre and its anchor, so it lands on the child's position: (150, 110)
  // plus (120, -30) is (270, 80).
  Point c = child->convertToWorldSpace(Point(10, 5));
  EXPECT_NEAR(c.x, 270, 1e-3);
  EXPECT_NEAR(c.y, 80, 1e-3);
  EXPECT_TRUE(child->hitTest(Point(279, 84)));
  // Origin (100, 50) plus position (120, -30), less the anchor offset (10, 5).
  EXPECT_EQ(child->boundingBox().origin, Point(210, 15));  // in the parent's own space
  // The origin follows the parent's size at once (the child's cached transform is not stale).
  parent->setContentSize(engine::Size(100, 100));
  c = child->convertToWorldSpace(Point(10, 5));
  EXPECT_NEAR(c.x, 220, 1e-3);
  // Moved to a plain node, the same position counts from the bottom-left corner again.
  child->retain();
  child->removeFromParentAndCleanup(false);
  auto* plain = engine::Node::create();
  plain->addChild(child);
  child->release();
  c = child->convertToWorldSpace(Point(10, 5));
  EXPECT_NEAR(c.x, 120, 1e-3);
  EXPECT_NEAR(c.y, -30, 1e-3);
}

}  // namespace
