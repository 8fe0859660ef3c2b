/*
 * Drives the tutorial overlay on a bare scene whose one other layer counts the touches that get
 * past the overlay. The tests offer steps through startGuide, end them through close or a tap, and
 * then read the static step index, the newbie stage and the notice flag. Those values outlast a
 * single overlay, so the fixture sets them before each test and restores them afterwards. A taller
 * window repeats the placement checks for anchored steps.
 */
#include <gtest/gtest.h>

#include "core/Common/GameReset.h"
#include "core/Record/PlayerRecord.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/Layer/GuideLayer.h"
#include "game/Scene/SC_Main.h"
#include "tests/support/TempFolders.h"

namespace {

const char* kNiu = R"({"version": 1, "armatures": [{"name": "niu", "size": [80, 80],
  "movements": [{"name": "idle", "frames": 30, "loop": true}]}]})";

// The screen under the overlay: counts the touches that reach it.
class ScreenTouches : public engine::Layer {
 public:
  // Touch has to be enabled here, or the count would stay at zero whether or not the overlay
  // swallowed the tap.
  static ScreenTouches* create() {
    ScreenTouches* l = engine::createAutoreleased<ScreenTouches>();
    l->setTouchEnabled(true);
    return l;
  }
  bool onTouchBegan(engine::Touch*) override {
    ++count;
    return true;
  }
  int count = 0;
};

engine::testing::Harness::Options window(float height) {
  engine::testing::Harness::Options o;
  o.frameSize = engine::Size(640, height);
  return o;
}

// Members are built in declaration order, so the folders exist before the harness and outlive it.
// The armature file and picture sizes are registered before a test makes its first overlay.
class GuideLayerTest : public ::testing::Test {
 protected:
  explicit GuideLayerTest(float height = 960) : harness(window(height)) {
    folders.writeResource("res/anim/niu.ExportJson", kNiu);
    engine::PictureManifest::instance().add("XS007.png", engine::Size(500, 200));
    engine::PictureManifest::instance().add("XS014.png", engine::Size(60, 80));
    screen = engine::Scene::create();
    touches = ScreenTouches::create();
    screen->addChild(touches);
    harness.start(screen);
    harness.runFrames(1);
    GuideLayer::m_current_index = 0;
    SC_Main::m_allow_show_notice = true;
    PlayerRecord::GetSingletonPtr()->setNewbie(3);
  }
  // Runs before the members are destroyed, so the overlay is purged while the harness and its
  // scene still exist.
  ~GuideLayerTest() override {
    GuideLayer::purge();
    PlayerRecord::destroyInstance();
    GuideLayer::m_current_index = 0;
    SC_Main::m_allow_show_notice = true;
  }
  // Peeks first because getInstance makes an overlay when there is none, which would spoil later
  // checks that it is gone.
  GuideLayer* shown() {
    GuideLayer* g = GuideLayer::peekInstance() ? GuideLayer::getInstance() : nullptr;
    return g && g->isShowing() ? g : nullptr;
  }
  // Shows step n as the current one.
  GuideLayer* show(int n) {
    // The index must be set first: startGuide ignores a step that is not the current one, and the
    // result would then be null.
    GuideLayer::m_current_index = n;
    GuideLayer::getInstance()->startGuide(n);
    return shown();
  }

  tests::TempFolders folders;
  engine::testing::Harness harness;
  engine::Scene* screen = nullptr;
  ScreenTouches* touches = nullptr;
};

class TallGuideLayerTest : public GuideLayerTest {
 protected:
  TallGuideLayerTest() : GuideLayerTest(1136) {}
};

TEST_F(GuideLayerTest, OnlyTheCurrentStepShowsOnTheRunningScreenAboveEverything) {
  GuideLayer::m_current_index = 4;
  GuideLayer::getInstance()->startGuide(5);
  EXPECT_EQ(shown(), nullptr);
  // Closing a step that is not current is ignored too, so the index stays at 4.
  GuideLayer::getInstance()->close(5);
  EXPECT_EQ(GuideLayer::m_current_index, 4);

  GuideLayer::getInstance()->startGuide(4);
  GuideLayer* g = shown();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getParent(), screen);
  EXPECT_EQ(g->getZOrder(), GuideLayer::kZOrder);
  EXPECT_EQ(g->getTouchPriority(), -230);
  EXPECT_EQ(g->stepCount(), 88u);
  ASSERT_NE(g->getCharacter(), nullptr);
  EXPECT_EQ(g->getSpotPosition(), engine::Point(447, 52));
  // A second offer of the showing step changes nothing.
  g->startGuide(4);
  EXPECT_EQ(shown(), g);
  // The touch counter and one overlay; a second offer must not add a third child.
  EXPECT_EQ(screen->getChildren().size(), 2u);
}

TEST_F(GuideLayerTest, TheTutorialStartsAfreshAfterALogout) {
  ASSERT_NE(show(1), nullptr);
  GameReset::endLogin();
  EXPECT_EQ(GuideLayer::peekInstance(), nullptr);
}

TEST_F(GuideLayerTest, ClosingMovesOnRaisesTheNewbieStageAndReleasesTheOverlay) {
  struct Case {
    int step, next, newbie;
  } cases[] = {{3, 4, 4}, {4, 5, 3}, {51, 52, 4}, {52, 53, 3}, {74, 85, 3}, {66, 67, 3}};
  // Newbie goes back to 3 each turn, so a rise to 4 belongs to that step alone (3 and 51 here).
  // The flag is cleared after the step shows, so only close can set it, as it does for 66. Step 74
  // jumps to 85 instead of 75.
  for (const Case& c : cases) {
    PlayerRecord::GetSingletonPtr()->setNewbie(3);
    ASSERT_NE(show(c.step), nullptr) << c.step;
    SC_Main::m_allow_show_notice = false;
    GuideLayer::getInstance()->close(c.step);
    EXPECT_EQ(GuideLayer::m_current_index, c.next) << c.step;
    EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getNewbie(), c.newbie) << c.step;
    EXPECT_FALSE(GuideLayer::peekInstance()) << c.step;
    EXPECT_EQ(SC_Main::m_allow_show_notice, c.next == 67) << c.step;
  }
  // Past the tutorial none of the steps the screens offer shows any more.
  GuideLayer::m_current_index = 85;
  for (int n : {5, 8, 12, 17, 22, 27, 33, 47, 67, 73, 76, 53, 59, 83, 84}) GuideLayer::getInstance()->startGuide(n);
  EXPECT_EQ(shown(), nullptr);
}

TEST_F(GuideLayerTest, TouchesOutsideTheSpotlightAreSwallowed) {
  ASSERT_NE(show(9), nullptr);
  engine::Point spot(232, 850);
  EXPECT_EQ(shown()->getSpotPosition(), spot);
  harness.tap(spot + engine::Point(40, 0));
  harness.tap(engine::Point(320, 480));
  EXPECT_EQ(touches->count, 0);
  // This corner is about 41 units from the centre yet passes, while 40 straight to the side is
  // blocked, so the open area is not a circle around the spot.
  harness.tap(spot + engine::Point(29, -29));
  EXPECT_EQ(touches->count, 1);
  // A touch through the spotlight reaches the screen but does not advance the step.
  EXPECT_EQ(GuideLayer::m_current_index, 9);
}

TEST_F(GuideLayerTest, TouchSteps) {
  // Step 0: any touch moves on to step 1 and is swallowed.
  ASSERT_NE(show(0), nullptr);
  harness.tap(engine::Point(10, 10));
  EXPECT_EQ(touches->count, 0);
  EXPECT_EQ(GuideLayer::m_current_index, 1);
  ASSERT_NE(shown(), nullptr);
  GuideLayer::purge();

  // Steps 64 and 74 close on any touch and let it through.
  ASSERT_NE(show(74), nullptr);
  harness.tap(engine::Point(10, 10));
  EXPECT_EQ(touches->count, 1);
  EXPECT_EQ(GuideLayer::m_current_index, 85);
  EXPECT_FALSE(GuideLayer::peekInstance());

  // Step 84 allows the notice board again.
  SC_Main::m_allow_show_notice = false;
  ASSERT_NE(show(84), nullptr);
  harness.tap(engine::Point(10, 10));
  // Still the single touch that step 74 let through: step 84 swallows its own.
  EXPECT_EQ(touches->count, 1);
  EXPECT_EQ(GuideLayer::m_current_index, 85);
  EXPECT_TRUE(SC_Main::m_allow_show_notice);
}

TEST_F(GuideLayerTest, ForcedStepShowsWhateverTheCurrentStep) {
  GuideLayer::m_current_index = 39;
  GuideLayer::getInstance()->forceStartGuide(33);
  GuideLayer* g = shown();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->isForced());
  EXPECT_EQ(g->getSpotPosition(), engine::Point(369, 50));
  EXPECT_FLOAT_EQ(g->getHintBox()->getPositionY(), 300);
  GuideLayer::getInstance()->forceClose();
  EXPECT_FALSE(GuideLayer::peekInstance());
  // Unlike close, forceClose leaves the tutorial's own progress alone.
  EXPECT_EQ(GuideLayer::m_current_index, 39);
}

TEST_F(TallGuideLayerTest, AnchoredStepsFollowTheTopOfATallWindow) {
  // Anchoring 2: the whole extra height (176); anchoring 1: half of it; the box moves up by half.
  struct Case {
    int step;
    engine::Point spot, arrow;
    float boxY;
  } cases[] = {{9, {232, 1026}, {112, 1026}, 388},
               {6, {533, 233}, {413, 233}, 388},
               {2, {110, 277}, {110, 157}, 638},
               {1, {273, 50}, {273, 170}, 388}};
  for (const Case& c : cases) {
    // Step 9 has its spot at y 850 in the 960 window, so here it is 850 + 176 = 1026. In each case
    // the arrow stays 120 from the spot along one axis.
    GuideLayer* g = show(c.step);
    ASSERT_NE(g, nullptr) << c.step;
    EXPECT_EQ(g->getSpotPosition(), c.spot) << c.step;
    EXPECT_EQ(g->getArrow()->getPosition(), c.arrow) << c.step;
    EXPECT_FLOAT_EQ(g->getHintBox()->getPositionY(), c.boxY) << c.step;
    GuideLayer::purge();
  }
}

}  // namespace
