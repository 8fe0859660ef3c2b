/*
 * Tests the director by stepping a harness one frame at a time. Scenes, timers, actions and drawn
 * nodes append to a journal; a typical test clears it, makes a request, runs a frame and compares
 * the whole list, so a missing, extra or misplaced event fails. Requests made between frames show
 * their enter and exit events in the frame that follows.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "Probe.h"

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::testing::Harness;

TEST(Director, WindowSizeFromFrameAndPolicy) {
  struct Case {
    Size frame;
    ResolutionPolicy policy;
    Size win;
  };
  // Exact fit turns the 640 by 896 frame into 640 by 960. Fixed width keeps the width at 640 and
  // scales the height by 640 / frame width: 1280 * 640 / 720 = 1137.78.
  const Case cases[] = {
      {Size(640, 896), ResolutionPolicy::ExactFit, Size(640, 960)},
      {Size(640, 897), ResolutionPolicy::FixedWidth, Size(640, 897)},
      {Size(640, 960), ResolutionPolicy::FixedWidth, Size(640, 960)},
      {Size(640, 1136), ResolutionPolicy::FixedWidth, Size(640, 1136)},
      {Size(720, 1280), ResolutionPolicy::FixedWidth, Size(640, 1280.0f * 640 / 720)},
  };
  for (const Case& c : cases) {
    Harness::Options o;
    o.frameSize = c.frame;
    o.policy = c.policy;
    // Lives for one pass of the loop, so each case starts with a new director setup.
    Harness h(o);
    Size win = h.director()->getWinSize();
    EXPECT_FLOAT_EQ(win.width, c.win.width);
    EXPECT_FLOAT_EQ(win.height, c.win.height);
    EXPECT_EQ(h.director()->getVisibleSize(), win);
    // New scenes and layers take the window size.
    EXPECT_EQ(engine::Scene::create()->getContentSize(), win);
  }
  EXPECT_NEAR(Size(640, 1280.0f * 640 / 720).height, 1137.78, 0.01);
}

struct SceneStack : ::testing::Test {
  probe::Journal j;  // outlives the harness, whose teardown still writes to it
  Harness h;
  probe::Scene* make(const std::string& name) { return probe::Scene::create(&j, name); }
};

TEST_F(SceneStack, ChangesTakeEffectAtTheNextFrameOldExitsFirst) {
  auto* a = make("A");
  h.director()->runWithScene(a);
  EXPECT_EQ(h.director()->getRunningScene(), nullptr) << "no running scene before the first frame";
  h.runFrames(1);
  EXPECT_EQ(j, (probe::Journal{"A.enter", "A.finish"}));

  // One scene request, the journal expected from the frame after it, and the stack depth
  // afterwards.
  struct Step {
    const char* what;
    std::function<void()> request;
    probe::Journal journal;
    size_t depth;
  };
  // The steps build on each other: the stack one leaves behind is where the next begins, so their
  // order matters.
  const Step steps[] = {
      {"push keeps A without cleanup", [&] { h.director()->pushScene(make("B")); }, {"A.exit", "B.enter", "B.finish"}, 2},
      {"replace cleans B up", [&] { h.director()->replaceScene(make("C")); },
       {"B.exit", "B.cleanup", "B.destroyed", "C.enter", "C.finish"}, 2},
      {"pop uncovers A, which enters again", [&] { h.director()->popScene(); },
       {"C.exit", "C.cleanup", "C.destroyed", "A.enter", "A.finish"}, 1},
      {"pop then push in one frame: A never re-enters", [&] {
         // Sets up a running E above A and spends a frame on it, then clears the journal so that
         // only the pop and push are compared. Both are made before the next frame, so A is
         // uncovered and covered again without entering.
         h.director()->pushScene(make("E"));
         h.runFrames(1);
         j.clear();
         h.director()->popScene();
         h.director()->pushScene(make("D"));
       },
       {"E.exit", "E.cleanup", "E.destroyed", "D.enter", "D.finish"}, 2},
      {"pop to root", [&] {
         // The stack is now A, D, F. D already left the stage when F covered it, so popping to the
         // root gives it a cleanup but no exit, while the running F gets both.
         h.director()->pushScene(make("F"));
         h.runFrames(1);
         j.clear();
         h.director()->popToRootScene();
       },
       {"D.cleanup", "D.destroyed", "F.exit", "F.cleanup", "F.destroyed", "A.enter", "A.finish"}, 1},
  };
  for (const Step& s : steps) {
    j.clear();
    s.request();
    h.runFrames(1);
    EXPECT_EQ(j, s.journal) << s.what;
    EXPECT_EQ(h.director()->getSceneCount(), s.depth) << s.what;
  }
  EXPECT_EQ(h.director()->getRunningScene(), a);
}

TEST_F(SceneStack, RunningSceneIsTheNewOneDuringItsEntry) {
  engine::Scene* seen = nullptr;
  auto* a = make("A");
  h.start(a);
  // Asks for the running scene from inside its own entry and passes the answer out through a
  // pointer, since the test cannot look in the middle of a frame.
  struct Peek : engine::Scene {
    engine::Scene** seen = nullptr;
    void onEnter() override {
      *seen = engine::Director::getInstance()->getRunningScene();
      // The base entry still has to run, or the scene would skip the normal work of entering.
      engine::Scene::onEnter();
    }
  };
  auto* p = engine::createAutoreleased<Peek>();
  p->seen = &seen;
  h.director()->replaceScene(p);
  h.runFrames(1);
  EXPECT_EQ(seen, p);
}

TEST_F(SceneStack, ASceneThatNeverRanIsReleasedAtOnce) {
  h.start(make("A"));
  auto* b = make("B");
  h.director()->pushScene(b);
  h.director()->popScene();
  // B was pushed and popped with no frame in between, so it has neither an enter nor an exit. Its
  // cleanup comes at once, but its destruction shows only after the next frame.
  EXPECT_EQ(j, (probe::Journal{"A.enter", "A.finish", "B.cleanup"}));
  h.runFrames(1);
  EXPECT_EQ(j.back(), "B.destroyed");
  EXPECT_EQ(h.director()->getRunningScene()->getName(), "A");
}

TEST_F(SceneStack, EndStopsTheLoopAndEmptiesTheStack) {
  bool ended = false;
  h.director()->setEndCallback([&] { ended = true; });
  h.start(make("A"));
  j.clear();
  h.director()->end();
  // end() merely records the request. The callback, the exit of A and the emptying of the stack
  // all belong to the next frame.
  EXPECT_FALSE(ended);
  h.runFrames(1);
  EXPECT_TRUE(ended);
  EXPECT_EQ(j, (probe::Journal{"A.exit", "A.cleanup", "A.destroyed"}));
  EXPECT_EQ(h.director()->getRunningScene(), nullptr);
  EXPECT_EQ(h.director()->getSceneCount(), 0u);
  EXPECT_FALSE(h.director()->isAnimating());
}

TEST(DirectorFrame, OrderOfAFrame) {
  probe::Journal j;  // outlives the harness, whose teardown still writes to it
  Harness h;
  auto* a = probe::Scene::create(&j, "A");
  h.start(a);
  auto* b = probe::Scene::create(&j, "B");
  // A worker delivery, a timer and an action all run before the scene change; the pool drains last.
  struct Tracked : engine::Ref {
    probe::Journal* j;
    ~Tracked() override { j->push_back("pool drained"); }
  };
  auto* t = new Tracked();
  t->j = &j;
  // Hands the only reference to the pool, so the destructor's journal line marks the moment the
  // pool drains.
  t->autorelease();
  engine::MainThreadQueue::instance().post([&] { j.push_back("delivery"); });
  // With a delay of zero the timer is due in the very next frame.
  a->scheduleOnce("timer", [&](float) { j.push_back("timer"); }, 0);
  a->runAction(engine::CallFunc::create([&] { j.push_back("action"); }));
  h.director()->replaceScene(b);
  // Drops what A wrote on entering, so the list below holds a single frame.
  j.clear();
  h.runFrames(1);
  // A still gets its timer and its action in the frame that replaces it, and B enters only after A
  // is destroyed.
  EXPECT_EQ(j, (probe::Journal{"delivery", "timer", "action", "A.exit", "A.cleanup", "A.destroyed", "B.enter",
                               "B.finish", "pool drained"}));
}

TEST(DirectorFrame, StoppedLoopAdvancesNothing) {
  Harness h;
  auto* a = engine::Scene::create();
  h.start(a);
  int ticks = 0, deliveries = 0;
  // An interval of zero means one call per frame.
  a->schedule("t", [&](float) { ++ticks; }, 0);
  h.director()->stopAnimation();
  engine::MainThreadQueue::instance().post([&] { ++deliveries; });
  h.runFrames(5);
  // Neither counter can go below zero, so a zero sum means that both stayed at zero.
  EXPECT_EQ(ticks + deliveries, 0);
  h.director()->startAnimation();
  h.runFrames(1);
  // One tick, not six: the five stopped frames are not made up for. The delivery posted meanwhile
  // was kept in the queue and runs now.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(deliveries, 1);
}

TEST(DirectorFrame, AnUnattachedLayerIsGoneAfterOneFrame) {
  probe::Journal j;  // outlives the harness, whose teardown still writes to it
  Harness h;
  h.start(engine::Scene::create());
  // The layer has no parent and the test keeps no pointer to it, so nothing holds it beyond the
  // frame.
  probe::Layer::create(&j, "loose");
  EXPECT_EQ(probe::Layer::alive, 1);
  h.runFrames(1);
  EXPECT_EQ(probe::Layer::alive, 0);
}

// A node that journals its own drawing.
struct Drawn : engine::Node {
  probe::Journal* j = nullptr;
  std::string name;
  // The new node is autoreleased, so the parent it is added to is what keeps it alive after the
  // frame.
  static Drawn* make(probe::Journal* j, const std::string& name, engine::Node* parent, int z = 0) {
    auto* n = engine::createAutoreleased<Drawn>();
    n->j = j;
    n->name = name;
    parent->addChild(n, z);
    return n;
  }
  void draw() override {
    engine::Node::draw();
    j->push_back(name);
  }
};

// Draws only while its world x lies within the window, clipped to its own rectangle, and leaves the
// scissor test as it found it (what a scrolling digit strip does).
struct Clipped : Drawn {
  void visit() override {
    // Maps the node's own origin to world space, so the position of its ancestors counts too.
    const engine::Point world = convertToWorldSpace(engine::Point());
    // Both edges are still inside: 0 and 640 draw, -1 does not. Returning here also skips the
    // children, because the visit below is what reaches them.
    if (world.x < 0 || world.x > 640) return;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const bool wasOn = view->isScissorEnabled();
    view->setScissorEnabled(true);
    view->setScissorInPoints(world.x, world.y, getContentSize().width, getContentSize().height);
    Drawn::visit();
    // Only the switch is put back. The rectangle stays as set, and the test reads it after the
    // frame.
    if (!wasOn) view->setScissorEnabled(false);
  }
};

TEST(DirectorFrame, DrawPassVisitsTheRunningSceneAfterTheSceneChange) {
  probe::Journal j;
  Harness h;
  auto* scene = engine::Scene::create();
  h.start(scene);
  auto* parent = Drawn::make(&j, "parent", scene);
  Drawn::make(&j, "front", parent, 1);
  Drawn::make(&j, "behind", parent, -1);
  auto* hidden = Drawn::make(&j, "hidden", scene);
  // Visible itself, but it must not draw, because the hidden parent keeps its whole subtree out.
  Drawn::make(&j, "under hidden", hidden);
  hidden->setVisible(false);
  // Built by hand because Drawn::make would create a plain Drawn without the clipping.
  auto* strip = engine::createAutoreleased<Clipped>();
  strip->j = &j;
  strip->name = "strip";
  strip->setContentSize(Size(30, 40));
  strip->setPosition(100, 200);
  scene->addChild(strip);

  h.runFrames(1);
  // Children with a negative z draw before their parent and the others after it: behind at -1,
  // parent, then front at 1, although front was added first. The strip follows as a later child of
  // the scene.
  EXPECT_EQ(j, (probe::Journal{"behind", "parent", "front", "strip"}));
  EXPECT_TRUE(parent->wasDrawnInLastFrame());
  EXPECT_FALSE(hidden->wasDrawnInLastFrame());
  engine::GLView* view = h.director()->getOpenGLView();
  EXPECT_FALSE(view->isScissorEnabled()) << "switched off again";
  EXPECT_EQ(view->getScissorRect().origin.x, 100);
  EXPECT_EQ(view->getScissorRect().size.height, 40);

  // Already on: left on. Out of the window: not drawn at all.
  view->setScissorEnabled(true);
  h.runFrames(1);
  EXPECT_TRUE(view->isScissorEnabled());
  // One unit left of the window, which is enough for visit() to return early.
  strip->setPosition(-1, 200);
  h.runFrames(1);
  EXPECT_FALSE(strip->wasDrawnInLastFrame());

  // A scene that enters in a frame is drawn in that frame; the one it replaced is not.
  auto* next = engine::Scene::create();
  auto* shown = Drawn::make(&j, "next", next);
  h.director()->replaceScene(next);
  j.clear();
  h.runFrames(1);
  // The journal was cleared after the request, so any node of the old scene drawing in this frame
  // would appear here.
  EXPECT_EQ(j, (probe::Journal{"next"}));
  EXPECT_TRUE(shown->wasDrawnInLastFrame());
}

}  // namespace
