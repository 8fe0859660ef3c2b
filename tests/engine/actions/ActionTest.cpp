/*
 * Checks the engine's actions by running them on nodes in a test scene and reading the nodes'
 * properties after a set amount of simulated time. Two tables cover single actions at chosen
 * moments, and the remaining tests cover sequences, stopping and frame animation. The harness
 * advances the frames, 60 to the second, so the expected values can be worked out by hand. Where
 * an exact frame matters, the tests count frames instead of seconds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionProgress.h"
#include "engine/actions/ActionSpline.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Point;
using engine::testing::Harness;

// node is the scene's one child at the start, so tests can check that it was removed by expecting
// a child count of 0.
struct Actions : ::testing::Test {
  Harness h;
  engine::Scene* scene = nullptr;
  engine::Node* node = nullptr;
  void SetUp() override {
    scene = engine::Scene::create();
    // The scene is started first, so nodes join a scene that is already running.
    h.start(scene);
    node = engine::Node::create();
    scene->addChild(node);
  }
};

TEST_F(Actions, PropertyActionsAtGivenTimes) {
  // A row sets the start state with prepare, creates its action with make, and compares what read
  // returns after at seconds with expected. Other types, such as opacity and visibility, are
  // converted to float so that one comparison serves all rows.
  struct Case {
    const char* what;
    std::function<void(engine::Node*)> prepare;
    std::function<engine::Action*()> make;
    double at;
    std::function<float(engine::Node*)> read;
    float expected;
  };
  auto none = [](engine::Node*) {};
  // Linear rows are start plus change times the elapsed share: ScaleTo gives 0.1 + 0.9 * 0.5 =
  // 0.55, and FadeTo gives 200 - 100 * 0.5 = 150. EaseOut raises the share to 1 / rate, so rate
  // 0.5 at a quarter of the way gives 0.25 * 0.25 * 100 = 6.25.
  const Case cases[] = {
      {"MoveBy half way", none, [] { return engine::MoveBy::create(0.5, Point(0, 50)); }, 0.25,
       [](engine::Node* n) { return n->getPositionY(); }, 25},
      {"MoveTo done", [](engine::Node* n) { n->setPosition(800, 0); },
       [] { return engine::MoveTo::create(0.3, Point(108, 0)); }, 0.3, [](engine::Node* n) { return n->getPositionX(); },
       108},
      {"ScaleTo 0.1 -> 1 in 0.2 s, half way", [](engine::Node* n) { n->setScale(0.1f); },
       [] { return engine::ScaleTo::create(0.2, 1.0f); }, 0.1, [](engine::Node* n) { return n->getScale(); }, 0.55f},
      {"ScaleTo ends exactly on the value", [](engine::Node* n) { n->setScale(3.0f); },
       [] { return engine::ScaleTo::create(0.5, 1.0f); }, 0.5, [](engine::Node* n) { return n->getScale(); }, 1.0f},
      {"RotateBy 30 per 0.5 s", none, [] { return engine::RotateBy::create(0.5, 30); }, 0.5,
       [](engine::Node* n) { return n->getRotation(); }, 30},
      {"FadeOut starts from full opacity", [](engine::Node* n) { n->setOpacity(0); },
       [] { return engine::FadeOut::create(2.0); }, 1.0, [](engine::Node* n) { return float(n->getOpacity()); }, 127.5f},
      {"FadeIn starts from nothing", none, [] { return engine::FadeIn::create(1.0); }, 0.5,
       [](engine::Node* n) { return float(n->getOpacity()); }, 127.5f},
      {"FadeTo starts from the current value", [](engine::Node* n) { n->setOpacity(200); },
       [] { return engine::FadeTo::create(1.0, 100); }, 0.5, [](engine::Node* n) { return float(n->getOpacity()); },
       150},
      {"TintTo", [](engine::Node* n) { n->setColor(engine::Color3B(0, 0, 0)); },
       [] { return engine::TintTo::create(0.2, 255, 255, 255); }, 0.2,
       [](engine::Node* n) { return float(n->getColor().g); }, 255},
      {"Repeat of a By accumulates", none,
       [] { return engine::Repeat::create(engine::MoveBy::create(0.1, Point(10, 0)), 3); }, 0.3,
       [](engine::Node* n) { return n->getPositionX(); }, 30},
      {"Spawn lasts its longest member", none,
       [] {
         // At 0.75 s the move has ended and holds its 10, while the rotation is three quarters
         // through: 0.75 * 90 = 67.5. The row reads the sum, 77.5.
         return engine::Spawn::create(engine::MoveBy::create(0.5, Point(10, 0)), engine::RotateBy::create(1.0, 90));
       },
       0.75, [](engine::Node* n) { return n->getPositionX() + n->getRotation(); }, 10 + 67.5f},
      {"EaseOut with rate 0.5 follows t squared", none,
       [] { return engine::EaseOut::create(engine::MoveBy::create(1.0, Point(100, 0)), 0.5f); }, 0.25,
       [](engine::Node* n) { return n->getPositionX(); }, 6.25f},
      {"Blink restores visibility at the end", none, [] { return engine::Blink::create(1.0, 5); }, 1.0,
       [](engine::Node* n) { return float(n->isVisible()); }, 1},
  };
  for (const Case& c : cases) {
    // Each row gets a new node, so no property or running action is left over from the row before.
    auto* n = engine::Node::create();
    scene->addChild(n);
    // Must come before runAction, because actions such as ScaleTo and FadeTo interpolate from the
    // value the node has when they start.
    c.prepare(n);
    n->runAction(c.make());
    h.runFor(c.at);
    // The tolerance lets a whole-number opacity of 127 or 128 pass for 127.5.
    EXPECT_NEAR(c.read(n), c.expected, 0.6) << c.what;
    n->removeFromParent();
  }
}

TEST_F(Actions, PathCameraProgressAndInstantActionsAtGivenTimes) {
  // Unlike the first table, a row builds its own target, because the progress row needs a
  // ProgressTimer and the ScaleBy row a node that is already scaled.
  struct Case {
    const char* what;
    std::function<engine::Node*()> make;  // the target, not yet on the scene
    std::function<engine::Action*()> action;
    double at;
    std::function<float(engine::Node*)> read;
    float expected;
  };
  // Starting at (100, 100) instead of the origin separates relative from absolute paths: the By
  // rows add to 100, while CatmullRomTo ends at 40 itself.
  auto plain = [] {
    auto* n = engine::Node::create();
    n->setPosition(100, 100);
    return n;
  };
  auto x = [](engine::Node* n) { return n->getPositionX(); };
  auto y = [](engine::Node* n) { return n->getPositionY(); };
  // Five points make four segments, so a 3 s path spends 0.75 s on each: the second point falls at
  // 0.75 s, the third at 1.5 s and the closing one at 3 s.
  const std::vector<Point> hover = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  // Mid segment, the two outer control points weigh -1/16 each. The first point stands in for its
  // missing predecessor, so only the third point's y of 10 counts: 100 - 10 / 16 = 99.375. EaseIn
  // squares the share: 100 + 0.5 * 0.5 * 100 = 125. In the last row a node that was still visible
  // would read 107 instead of 7.
  const Case cases[] = {
      // Paths pass through their control points at the segment boundaries, relative to the start.
      {"hovering spline at its second point", plain, [&] { return engine::CardinalSplineBy::create(3.0, hover, 0); },
       0.75, x, 110},
      // Half way along the first segment the curve dips below it, towards where it turns next.
      {"hovering spline mid segment", plain, [&] { return engine::CardinalSplineBy::create(3.0, hover, 0); }, 0.375,
       y, 99.375f},
      {"hovering spline at its third point", plain, [&] { return engine::CardinalSplineBy::create(3.0, hover, 0); },
       1.5, y, 110},
      {"hovering spline back at the start", plain, [&] { return engine::CardinalSplineBy::create(3.0, hover, 0); },
       3.0, x, 100},
      {"Catmull-Rom path through a point", plain,
       [] { return engine::CatmullRomBy::create(10.0, {{0, 0}, {-200, 50}, {-400, 0}}); }, 5.0, y, 150},
      {"Catmull-Rom absolute path", plain, [] { return engine::CatmullRomTo::create(1.0, {{0, 0}, {40, 40}}); }, 1.0,
       x, 40},
      // The card turn: half a turn about the vertical axis in 1.5 s is a quarter at 0.75 s.
      {"orbit camera half way", plain, [] { return engine::OrbitCamera::create(1.5, 1, 0, 0, 180, 0, 0); }, 0.75,
       [](engine::Node* n) { return n->getCamera().angleZ; }, 90},
      {"progress bar 0 -> 80 % in 1 s, half way",
       [] { return static_cast<engine::Node*>(engine::ProgressTimer::create(engine::Sprite::create())); },
       [] { return engine::ProgressFromTo::create(1.0, 0, 80); }, 0.5,
       [](engine::Node* n) { return static_cast<engine::ProgressTimer*>(n)->getPercentage(); }, 40},
      {"ScaleBy multiplies the scale at start",
       [] {
         auto* n = engine::Node::create();
         // A start scale other than 1 tells multiplying from setting: 2 * 1.2 = 2.4, where ScaleTo
         // would end at 1.2.
         n->setScale(2);
         return n;
       },
       [] { return engine::ScaleBy::create(0.19, 1.2f); }, 0.19, [](engine::Node* n) { return n->getScale(); }, 2.4f},
      {"RotateTo from the current angle", plain, [] { return engine::RotateTo::create(0.1, -30); }, 0.05,
       [](engine::Node* n) { return n->getRotation(); }, -15},
      {"EaseIn rate 2 follows t squared", plain,
       [] { return engine::EaseIn::create(engine::MoveBy::create(1.0, Point(100, 0)), 2); }, 0.5, x, 125},
      {"Place and Hide run in the first frame", plain,
       [] { return engine::Sequence::create(engine::Place::create(Point(7, 8)), engine::Hide::create()); },
       1.0 / 60, [](engine::Node* n) { return n->getPositionX() + (n->isVisible() ? 100 : 0); }, 7},
  };
  for (const Case& c : cases) {
    engine::Node* n = c.make();
    // A null target ends the whole test here, since the lines below would dereference it.
    ASSERT_NE(n, nullptr) << c.what;
    scene->addChild(n);
    n->runAction(c.action());
    h.runFor(c.at);
    // Tighter than in the first table; the spline's dip is just 0.625, which a tolerance of 0.6
    // would hardly notice.
    EXPECT_NEAR(c.read(n), c.expected, 0.05) << c.what;
    n->removeFromParent();
  }
}

// The steps add up to 0.3 + 2.0 + 0.5 = 2.8 s, or 168 frames. The spawn counts once because its
// two members run side by side, and RemoveSelf takes no time.
TEST_F(Actions, ToastLifeEndsAtTwoPointEightSeconds) {
  node->setOpacity(0);
  node->runAction(engine::Sequence::create(
      engine::FadeIn::create(0.3), engine::DelayTime::create(2.0),
      engine::Spawn::create(engine::MoveBy::create(0.5, Point(0, 50)), engine::FadeOut::create(0.5)),
      engine::RemoveSelf::create()));
  // One frame before the end, about 2.783 s: the move is 0.483 s into its 0.5 s, so y is about
  // 48.3, within 2 of 50.
  h.runFrames(167);
  EXPECT_EQ(node->getParent(), scene);
  EXPECT_NEAR(node->getPositionY(), 50, 2);
  h.runFrames(1);  // frame 168 = 2.8 s
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Actions, SequenceHandsLeftoverTimeOnAndNeverSkipsShortSteps) {
  int calls = 0;
  node->runAction(engine::Sequence::create(engine::MoveTo::create(1.0, Point(65, 0)),
                                           engine::MoveTo::create(0.0001, Point(-65, 0)),
                                           engine::CallFunc::create([&] { ++calls; }), engine::MoveBy::create(1.0, Point(10, 0))));
  // Ends exactly on the first step's boundary: its target is reached and the call has not run yet.
  h.runFor(1.0);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(node->getPositionX(), 65, 1e-3);
  h.runFrames(1);  // covers the 0.0001 s step, the call, and the rest of the frame in the last move
  EXPECT_EQ(calls, 1);
  // The last move starts from -65 and gets what the short step leaves of the frame: 1/60 - 0.0001
  // = 0.01657 s at 10 units a second, so x is about -64.834. Dropping the leftover would put it at
  // -65, well outside the tolerance.
  EXPECT_NEAR(node->getPositionX(), -65 + 10 * (1.0 / 60 - 0.0001), 1e-3);
  h.runFor(0.5);
  // About -59.834 in full; the tolerance of 0.2 takes in the part of a frame already spent in this
  // move.
  EXPECT_NEAR(node->getPositionX(), -60, 0.2);

  // Empty sequences and spawns finish at once.
  auto* empty = engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{});
  node->runAction(empty);
  node->runAction(engine::Spawn::create(std::vector<engine::FiniteTimeAction*>{}));
  h.runFrames(1);
  // The one left is the first sequence, whose last move still has almost half a second to go.
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, StoppedByTagByCleanupAndFromInsideTheirOwnCall) {
  // runAction hands back the action, so the tag can be set on it after it has started.
  auto* a = node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 360)));
  a->setTag(5);
  node->runAction(engine::MoveBy::create(1.0, Point(1, 0)))->setTag(6);
  node->stopActionByTag(5);
  // Just the endless rotation is gone; the move with tag 6 keeps running and can still be found by
  // its tag.
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(6)->getTag(), 6);

  // A call that removes its own node (last reference) with cleanup: the rest of the sequence is dropped.
  int after = 0;
  node->runAction(engine::Sequence::create(
      engine::CallFuncN::create([](engine::Node* n) { n->removeFromParent(); }),
      engine::CallFunc::create([&] { ++after; })));
  // The first frame makes the removing call; the second would show any later step that was still
  // alive. node must not be used from here on.
  h.runFrames(2);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(after, 0);
}

TEST_F(Actions, FrameAnimationShowsFramesAndLoopsForEver) {
  auto* texture = engine::TextureCache::instance().addTexture("anim/run.png", engine::Size(120, 10));
  // The strip is 120 wide and is cut into twelve frames of 10: run1 starts at x = 0 and run12 at x
  // = 110.
  for (int i = 1; i <= 12; ++i) {
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(static_cast<float>(10 * (i - 1)), 0, 10, 10), "run" + std::to_string(i) + ".png"),
        "run" + std::to_string(i) + ".png");
  }
  auto names = engine::Animation::frameNames("run%d.png", 1, 12);
  names.push_back("missing.png");  // skipped with one log line
  auto* anim = engine::Animation::createWithFrameNames(names, 0.05);
  // The list held 13 names, so the missing one takes up no frame and doesn't lengthen the loop.
  EXPECT_EQ(anim->getFrames().size(), 12u);
  EXPECT_EQ(h.log().count("sprite frame missing.png not found"), 1u);

  auto* sprite = engine::Sprite::createWithSpriteFrameName("run1.png");
  scene->addChild(sprite);
  // Twelve frames of 0.05 s make one round of 0.6 s, which RepeatForever then starts again.
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
  struct Case {
    double at;  // seconds since the start
    const char* frame;
  };
  // The frame number is the count of whole 0.05 s steps, modulo 12, plus 1: 0.55 s is 11 steps and
  // shows run12, 0.6 s is 12 steps and wraps to run1. The times must ascend, because the loop can
  // only move forward.
  const Case cases[] = {{0.05, "run2.png"}, {0.55, "run12.png"}, {0.6, "run1.png"}, {0.65, "run2.png"}};
  double now = 0;
  for (const Case& c : cases) {
    // runFor takes a duration, not a point in time, so the difference from the previous row is
    // passed: 0.05, 0.5, 0.05 and 0.05.
    h.runFor(c.at - now);
    now = c.at;
    EXPECT_EQ(sprite->getDisplayName(), c.frame) << c.at;
  }
}

}  // namespace
