/*
 * Drives the scene manager through real frames and checks that the scene on the director's stage,
 * the state the manager records and the manager's current screen pointer agree. A switch or push
 * is asked for, then settle() steps three frames so that the delayed replacement can happen;
 * checks before settle() see the pending stage, checks after it the finished one. Covered screens
 * are followed through the manager's stack and the director's scene count, starting from the root
 * screen of the fixture. The login tests also follow at which moment the player record is dropped
 * while screens change.
 */
#include "game/Scene/SceneMgr.h"

#include <set>

#include "SceneFixture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/testing/FakeHttp.h"
#include "game/SLayer/ShareLayer.h"
#include "game/SLayer/ShareLayerManager.h"

using scene_test::SceneFixture;
using scene_test::TestScreen;

namespace {

class SceneMgrTest : public SceneFixture {
 protected:
  // What the screens ask the servers stays here: unanswered, it logs nothing at a moment that a
  // test's log checks could catch.
  engine::testing::FakeHttp http;
  // The cast gives null when the stage holds no SceneBase, so a test that cannot be sure of one
  // asserts before reading through the result.
  SceneBase* running() { return dynamic_cast<SceneBase*>(harness.runningScene()); }
  // Knows the cover by two marks together: it is a ColorLayer directly under the running scene and
  // its z-order is 999. A colour layer at another order is passed over, and null means that no
  // cover is up.
  engine::Node* cover() {
    for (engine::Node* child : harness.runningScene()->getChildren())
      if (dynamic_cast<engine::ColorLayer*>(child) && child->getZOrder() == 999) return child;
    return nullptr;
  }
};

// The cases share one manager, so each switch starts from the screen of the case before. No state
// may stand twice in a row in the table, since a switch to the current state does nothing and
// would write no log line.
TEST_F(SceneMgrTest, EveryBuiltStateRunsItsOwnScreen) {
  struct Case {
    sceneState_t state;
    const char* screen;
    // Null where the switch must write no "replace scene to" line at all; the count in the loop
    // then has to be 0.
    const char* logLine;
  };
  const Case cases[] = {
      {0, "SC_DailyReward", "replace scene to SS_DailyReward"},
      {1, "SC_Main", "replace scene to SS_Main"},
      {2, "SC_ChuangGuan", "replace scene to SS_ChuangGuan"},
      {3, "SC_LiLian", "replace scene to SS_LiLian"},
      {5, "SC_ZhenRong", nullptr},
      {6, "SC_Rank", "replace scene to SS_PaiWei"},
      {8, "SC_TuJian", nullptr},
      {9, "SC_Login", nullptr},
      {10, "SC_UpdateItem", nullptr},
      {11, "SC_Zhuangbei", nullptr},
      {12, "SC_FuLi", nullptr},
      {13, "SC_ShiJing", nullptr},
      {14, "SC_WuGong", nullptr},
      {15, "SC_SheZhi", nullptr},
      {16, "SC_XiaoXi", nullptr},
      {17, "SC_EnChou", nullptr},
      {18, "SC_KouJue", nullptr},
      {19, "SC_BaoGuo", nullptr},
      {20, "SC_LineUp", nullptr},
      {22, "SC_Wujiang", nullptr},
      {23, "SC_Dianhua", nullptr},
      {24, "SC_DianhuaResult", nullptr},
      {26, "SC_Weijiao", nullptr},
      {27, "SCWeiwang", nullptr},
      {28, "SC_CreateRole", nullptr},
      {31, "sc_handbook", nullptr},
      {32, "sc_experience", nullptr},
      {34, "sc_chat", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    harness.log().clear();
    mgr->changeSceneTo(c.state, false);
    settle();
    // Ends the whole test at the first missing screen, because the checks below read through the
    // pointer.
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getDescription(), c.screen);
    EXPECT_EQ(running()->GetSceneState(), c.state);
    EXPECT_EQ(mgr->getState(), c.state);
    EXPECT_EQ(mgr->GetCurrentSceneState(), c.state);
    EXPECT_EQ(mgr->getCurrentScene(), running());
    size_t replaceLines = 0;
    // rfind with start position 0 can only match at index 0, so this tests for a prefix. Counting
    // besides hasLine also catches a line that is written twice.
    for (const std::string& line : harness.log().lines())
      if (line.rfind("replace scene to", 0) == 0) ++replaceLines;
    EXPECT_EQ(replaceLines, c.logLine ? 1u : 0u);
    if (c.logLine) {
      EXPECT_TRUE(harness.log().hasLine(c.logLine));
    }
  }
}

TEST_F(SceneMgrTest, StatesWithoutAScreenChangeNothing) {
  // These are the numbers up to 35 that the table above leaves out, with -1 and 36 added. Nothing
  // switches, so each round starts from the root again.
  for (sceneState_t state : {4, 7, 21, 25, 29, 30, 33, 35, -1, 36}) {
    SCOPED_TRACE(state);
    harness.log().clear();
    mgr->changeSceneTo(state, false);
    settle();
    EXPECT_EQ(running(), root);
    EXPECT_EQ(mgr->getState(), kRootState);
    EXPECT_EQ(cover(), nullptr);
    // State 7 is passed over silently, while the others go through the logged assertion. The lines
    // are joined only to show in a failure message what was written.
    if (state == 7) {
      std::string lines;
      for (const std::string& line : harness.log().lines()) lines += line + "\n";
      EXPECT_TRUE(harness.log().lines().empty()) << lines;
    } else {
      EXPECT_TRUE(harness.log().hasLine("Assert failed: cannot run here!"));
      EXPECT_TRUE(harness.log().contains("src/game/Scene/SceneMgr.cpp function:changeSceneTo line:"));
    }
  }
}

TEST_F(SceneMgrTest, ReplacesUnderTheCoverAfterTheDelay) {
  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  // Hangs a shared layer on the root, so that its parent tells whether the switch took it off;
  // that must have happened before a single frame has run.
  share->AddLayer(root, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);

  mgr->changeSceneTo(SS_Main, false);
  // The old screen still shows, covered; the shared layers have already left it.
  EXPECT_EQ(running(), root);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kMainLabel)->getParent(), nullptr);
  engine::Node* black = cover();
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getContentSize().width, harness.director()->getWinSize().width);
  engine::Label* loading = nullptr;
  for (engine::Node* child : black->getChildren())
    if (auto* l = dynamic_cast<engine::Label*>(child)) loading = l;
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getString(), "Loading ...");
  // Anchor (1, 0) is the lower right corner of the label. Placed at x equal to the window width,
  // the text ends flush with the right edge however wide it is.
  EXPECT_EQ(loading->getAnchorPoint().x, 1);
  EXPECT_EQ(loading->getAnchorPoint().y, 0);
  EXPECT_EQ(loading->getPosition().x, harness.director()->getWinSize().width);
  EXPECT_TRUE(mgr->isReplacePending());
  // The manager's record runs ahead of the stage: it already names the new state while the root is
  // still the running scene.
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_Main);

  settle();
  EXPECT_FALSE(mgr->isReplacePending());
  EXPECT_EQ(running()->GetSceneState(), SS_Main);
  EXPECT_EQ(cover(), nullptr);
  // A count of one shows that the switch replaced the root instead of stacking a screen on it.
  EXPECT_EQ(harness.director()->getSceneCount(), 1u);

  // The same state again: no cover, no log line, no pending switch.
  harness.log().clear();
  mgr->changeSceneTo(SS_Main, false);
  EXPECT_FALSE(mgr->isReplacePending());
  EXPECT_EQ(cover(), nullptr);
  EXPECT_TRUE(harness.log().lines().empty());
}

TEST_F(SceneMgrTest, PushAndPopFollowTheRecordedState) {
  TestScreen* same = TestScreen::create(kRootState);
  // A reference of the test's own, given back below, so that the object's life does not depend on
  // whether the push took it.
  same->retain();
  // The screen has the state already recorded, so the push is ignored and neither the stack nor
  // the director grows.
  mgr->PushState(same);
  EXPECT_TRUE(mgr->getStack().empty());
  EXPECT_EQ(harness.director()->getSceneCount(), 1u);
  same->release();

  mgr->PopState(true);  // empty stack
  mgr->PopToRoot();
  EXPECT_EQ(mgr->getState(), kRootState);
  EXPECT_EQ(root->resumed, 0);

  ShareLayerManager* share = ShareLayerManager::GetSingletonPtr();
  share->AddLayer(root, ShareLayerManager::kHeroList, engine::Point(0, 0), 0);
  // Made with m_bShareLayers false; after the push the shared hero list must hang on no screen.
  TestScreen* fight = TestScreen::create(SS_Fight, false);
  mgr->PushState(fight);
  settle();
  EXPECT_EQ(running(), fight);
  // The stack holds the covered screens, not the running one, so a single push leaves just the
  // root in it.
  EXPECT_EQ(mgr->getStack().size(), 1u);
  EXPECT_EQ(mgr->getState(), SS_Fight);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kHeroList)->getParent(), nullptr);

  mgr->PopState(true);
  settle();
  EXPECT_EQ(running(), root);
  EXPECT_EQ(root->resumed, 1);
  EXPECT_EQ(mgr->getState(), kRootState);
  EXPECT_TRUE(mgr->getStack().empty());
  // The uncovered screen can be left for another state, and its own state again does nothing.
  mgr->changeSceneTo(kRootState, false);
  EXPECT_FALSE(mgr->isReplacePending());

  // Two covers and back to the root.
  mgr->PushState(TestScreen::create(40));
  mgr->PushState(TestScreen::create(41));
  settle();
  EXPECT_EQ(harness.director()->getSceneCount(), 3u);
  mgr->PopToRoot();
  settle();
  EXPECT_EQ(running(), root);
  EXPECT_EQ(harness.director()->getSceneCount(), 1u);
  // One resume came from the earlier pop and one from PopToRoot: a return counts once, even across
  // two covers.
  EXPECT_EQ(root->resumed, 2);
}

TEST_F(SceneMgrTest, ASwapOutsideTheSwitchKeepsTheCurrentScreenTrue) {
  // A screen that swaps itself for another goes through ReplaceTop; the old one is then gone.
  TestScreen* picker = TestScreen::create(SS_UpdateItem);
  mgr->ReplaceTop(picker);
  settle();
  EXPECT_EQ(running(), picker);
  EXPECT_EQ(mgr->getCurrentScene(), picker);
  EXPECT_EQ(mgr->GetCurrentSceneState(), SS_UpdateItem);
  EXPECT_EQ(mgr->getState(), SS_UpdateItem);
  // Covering and uncovering it only touches the live screen.
  mgr->PushState(TestScreen::create(SS_Fight, false));
  settle();
  mgr->PopState(true);
  settle();
  EXPECT_EQ(running(), picker);
  // The one resume comes from the pop; taking the stage through ReplaceTop must not count as a
  // resume.
  EXPECT_EQ(picker->resumed, 1);
}

TEST_F(SceneMgrTest, BackToLoginDropsTheCoveredScreensAndThenTheRecord) {
  // Called only so that a record exists to be dropped. The checks look through peekInstance, which
  // can answer null.
  PlayerRecord::GetSingletonPtr();
  mgr->PushState(TestScreen::create(SS_Fight, false));
  settle();
  ASSERT_EQ(harness.director()->getSceneCount(), 2u);

  mgr->backToLogin();
  // The login screen is built before the record goes.
  EXPECT_NE(PlayerRecord::peekInstance(), nullptr);
  settle();
  EXPECT_EQ(running()->GetSceneState(), SS_Login);
  EXPECT_EQ(harness.director()->getSceneCount(), 1u);
  EXPECT_TRUE(mgr->getStack().empty());
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);

  // Already on the login screen: the record goes at once.
  PlayerRecord::GetSingletonPtr();
  mgr->backToLogin();
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
}

TEST_F(SceneMgrTest, ChangesWhileASwitchIsPendingSettleItFirst) {
  // A push before the delayed switch happens covers the screen switched to, which stays underneath.
  mgr->changeSceneTo(SS_SheZhi, false);
  ASSERT_TRUE(mgr->isReplacePending());
  // Read while the switch is pending, so this is already the screen switched to, not the root that
  // still runs.
  SceneBase* settings = mgr->getCurrentScene();
  TestScreen* fight = TestScreen::create(SS_Fight, false);
  mgr->PushState(fight);
  EXPECT_FALSE(mgr->isReplacePending());
  settle();
  EXPECT_EQ(running(), fight);
  EXPECT_EQ(mgr->getCurrentScene(), fight);
  EXPECT_EQ(mgr->getStack(), (std::vector<SceneBase*>{settings}));
  mgr->PopState(true);
  settle();
  EXPECT_EQ(running(), settings);
  EXPECT_EQ(harness.director()->getSceneCount(), 1u);

  // A pop while a switch is pending: the switch happens, then the pop uncovers what lay below.
  TestScreen* battle = TestScreen::create(SS_Fight, false);
  mgr->PushState(battle);
  settle();
  // At this moment battle is on top of settings. The switch replaces battle, the pop then removes
  // the replacement, and settings is left.
  mgr->changeSceneTo(SS_FuLi, false);
  mgr->PopState(true);
  settle();
  EXPECT_EQ(running(), settings);
  EXPECT_EQ(mgr->getCurrentScene(), settings);
  EXPECT_TRUE(mgr->getStack().empty());
}

TEST_F(SceneMgrTest, ALogoutWhileTheLoginSwitchIsPendingDropsTheRecordAfterTheOldScreenLeft) {
  PlayerRecord::GetSingletonPtr();
  mgr->changeSceneTo(SS_Login, false);
  ASSERT_TRUE(mgr->isReplacePending());
  // The recorded state is already the login state, yet the root still runs, so the record must not
  // go at once as it does when the login screen is running.
  mgr->backToLogin();
  EXPECT_NE(PlayerRecord::peekInstance(), nullptr) << "the old screen is still on the stage";
  harness.runFrames(1);
  // Steps frame by frame instead of assuming a fixed delay: while the root runs, the record must
  // exist. The pointer is only compared, so it does not matter that the root may be gone once the
  // loop ends.
  while (harness.runningScene() == root) {
    EXPECT_NE(PlayerRecord::peekInstance(), nullptr);
    harness.runFrames(1);
  }
  settle();
  EXPECT_EQ(running()->GetSceneState(), SS_Login);
  EXPECT_EQ(PlayerRecord::peekInstance(), nullptr);
}

TEST_F(SceneMgrTest, SingleInstanceScreensAreHandedOutAgainWhileTheyLive) {
  mgr->changeSceneTo(SS_PaiWei, false);
  settle();
  SceneBase* rank = running();
  // A push leaves the rank screen alive in the stack, where a switch would replace it; the call
  // below relies on that.
  mgr->PushState(TestScreen::create(SS_Fight, false));
  settle();
  // Covered, it still lives: a second switch to the arena from a third screen gets the same object.
  EXPECT_EQ(SceneMgr::createScene(SS_PaiWei), rank);
}

}  // namespace
