/*
 * Checks how the layer manager keeps one set of shared overlays and lends them to whichever node
 * shows them. AddLayer moves a layer to a node, RemoveChild, PushState and PopState take layers
 * off a node, and the manager's own reference keeps them alive in between. The broadcast bar and
 * the message box follow the current screen in the same way, with their queue or observer. The
 * manager also runs the regeneration of strength and combat points, one second for each upDateTime
 * call.
 */
#include "game/SLayer/ShareLayerManager.h"

#include "OverlayFixture.h"
#include "core/Net/MessageKeys.h"
#include "game/SLayer/BroadcastLayer.h"
#include "game/SLayer/CPlayerInfoLayer.h"
#include "game/SLayer/CRechargeLayer.h"
#include "game/SLayer/MainLabelLayer.h"
#include "game/SLayer/MessageBoxLayer.h"
#include "game/SLayer/SelfInfoBoardLayer.h"
#include "tests/support/KeyRecorder.h"

namespace {

using overlay_test::OverlayFixture;
using M = ShareLayerManager;

class ShareLayerManagerOverlays : public OverlayFixture {};

// Counts the box's callbacks. The confirm handler hides the box from inside its own tap, so the
// box has to cope with being hidden while it is still handling that touch.
struct Observer : MessageBoxObserver {
  void HandlerTouchYes() override { ++yes; }
  void HandlerTouchNo() override { ++no; }
  void HandlerTouchConfirm() override {
    ++confirms;
    ShareLayerManager::GetSingletonPtr()->HideMessageBox();
  }
  int yes = 0, no = 0, confirms = 0;
};

TEST_F(ShareLayerManagerOverlays, BuildsTheOverlaysOnceAndKeepsThemAcrossDetaching) {
  EXPECT_NE(layer<MainLabelLayer>(M::kMainLabel), nullptr);
  EXPECT_NE(layer<BroadcastLayer>(M::kBroadcast), nullptr);
  EXPECT_NE(layer<CRechargeLayer>(M::kRecharge), nullptr);
  auto* board = layer<SelfInfoBoardLayer>(M::kSelfInfoBoard);
  auto* strip = layer<CPlayerInfoLayer>(M::kPlayerInfo);
  ASSERT_NE(board, nullptr);
  ASSERT_NE(strip, nullptr);
  // The compact strip is handed the board as its data, so the two layers are linked from the
  // start.
  EXPECT_EQ(strip->GetData(), board);
  // The loop relies on the tags from kMainLabel to kPlayerInfo being consecutive, with a layer
  // behind each one.
  for (int tag = M::kMainLabel; tag <= M::kPlayerInfo; ++tag) {
    ASSERT_NE(share->GetLayer(tag), nullptr) << tag;
    // Touch off until a screen holds it.
    EXPECT_EQ(share->GetLayer(tag)->isTouchOn(), share->GetLayer(tag)->getParent() != nullptr) << tag;
  }

  // Attached, detached and drained: the manager's reference keeps every layer for the next screen.
  for (int tag = M::kMainLabel; tag <= M::kPlayerInfo; ++tag) share->AddLayer(root, tag, engine::Point(0, 0), 0);
  EXPECT_TRUE(share->GetLayer(M::kMainLabel)->isTouchOn());
  // -1 takes off every shared layer on that node, while a tag takes off just that one.
  share->RemoveChild(root, -1);
  // Frames run while no node holds the layers, so a layer without the manager's reference would be
  // gone before the next loop uses it.
  harness.runFrames(2);
  for (int tag = M::kMainLabel; tag <= M::kPlayerInfo; ++tag) {
    EXPECT_EQ(share->GetLayer(tag)->getParent(), nullptr);
    EXPECT_FALSE(share->GetLayer(tag)->isTouchOn());
    share->AddLayer(root, tag, engine::Point(0, 0), 0);
    EXPECT_EQ(share->GetLayer(tag)->getParent(), root);
  }
}

TEST_F(ShareLayerManagerOverlays, RegenerationTicks) {
  struct Case {
    int strength, strengthSeconds, combat, combatSeconds;
    int ticks;
    int wantStrength, wantStrengthSeconds, wantCombat, wantCombatSeconds, wantKeys;
  };
  // Strength refills to 30 and combat to 12, one point per 1800 seconds. A timer reaching 0 adds a
  // point and pushes one key, then restarts at 1800 if still below the cap or stays at 0. In the
  // 1801-tick row the first tick makes 10 into 11 and the other 1800 make it 12, so two keys. A
  // count below its cap with a stopped timer (5, 0) only starts the timer, without a key; 35,
  // above the cap, is left alone.
  const Case cases[] = {
      {29, 1, 12, 0, 1, 30, 0, 12, 0, 1},
      {10, 1, 12, 0, 1, 11, 1800, 12, 0, 1},
      {30, 0, 10, 1, 1, 30, 0, 11, 1800, 1},
      {30, 0, 10, 1, 1801, 30, 0, 12, 0, 2},
      {5, 0, 12, 0, 1, 5, 1800, 12, 0, 0},
      {35, 0, 12, 0, 1, 35, 0, 12, 0, 0},
  };
  tests::KeyRecorder keys({msgkey::kPlayerChanged});
  PlayerRecord* rec = PlayerRecord::GetSingletonPtr();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.strength << "/" << c.strengthSeconds << " " << c.combat << "/"
                                      << c.combatSeconds << " x" << c.ticks);
    // Cleared before the setters run, so a key pushed by a setter would show up in the count as
    // well.
    keys.clear();
    rec->setFightPowerNum(c.strength);
    rec->setStrength_seconds(c.strengthSeconds);
    rec->setPowerNUm(c.combat);
    rec->setCombat_seconds(c.combatSeconds);
    // The ticks are called directly, so 1801 seconds pass without running the harness clock.
    for (int i = 0; i < c.ticks; ++i) share->upDateTime();
    EXPECT_EQ(rec->getFightPowerNum(), c.wantStrength);
    EXPECT_EQ(rec->getStrength_seconds(), c.wantStrengthSeconds);
    EXPECT_EQ(rec->getPowerNUm(), c.wantCombat);
    EXPECT_EQ(rec->getCombat_seconds(), c.wantCombatSeconds);
    EXPECT_EQ(keys.count(), c.wantKeys);
  }
}

TEST_F(ShareLayerManagerOverlays, LayersMoveBetweenNodesAndTouchWaitsHalfASecond) {
  // This node is a child of the screen, which lets the test tell a layer on the screen itself from
  // one deeper in its tree.
  engine::Node* other = engine::Node::create();
  root->addChild(other);
  share->AddLayer(root, M::kSelfInfoBoard, engine::Point(0, 0), 0);
  EXPECT_EQ(share->GetLayer(M::kSelfInfoBoard)->getZOrder(), 2);
  EXPECT_FALSE(share->isTouchReady());
  EXPECT_TRUE(share->isTouchPending());
  // At 0.3 seconds the touch wait is still running, and attaching a second layer leaves it
  // pending. Half a second after that second call touch is ready.
  harness.runFor(0.3);
  share->AddLayer(other, M::kMainLabel, engine::Point(0, 0), 0);
  EXPECT_FALSE(share->isTouchReady());
  EXPECT_TRUE(share->isTouchPending());
  harness.runFor(0.5);
  EXPECT_TRUE(share->isTouchReady());
  EXPECT_FALSE(share->isTouchPending());

  // A layer still on another node is taken off it first.
  share->AddLayer(root, M::kMainLabel, engine::Point(0, 0), 0);
  EXPECT_EQ(share->GetLayer(M::kMainLabel)->getParent(), root);
  // Stays on the other node as a control: the removal below looks at a layer's direct parent, so
  // this one is kept although its node belongs to the screen.
  share->AddLayer(other, M::kHeroList, engine::Point(0, 0), 0);

  share->RemoveChild(root, -1);
  EXPECT_EQ(share->GetLayer(M::kMainLabel)->getParent(), nullptr);
  EXPECT_EQ(share->GetLayer(M::kSelfInfoBoard)->getParent(), nullptr);
  EXPECT_EQ(share->GetLayer(M::kHeroList)->getParent(), other);
  // Clearing the screen also clears the broadcast's record of which screen it is on.
  EXPECT_EQ(share->getBroadcastScene(), nullptr);

  harness.log().clear();
  // 99 is the tag of no layer. The call logs an assert and returns, and GetLayer gives null for
  // the tag.
  share->AddLayer(root, 99, engine::Point(0, 0), 0);
  EXPECT_TRUE(harness.log().hasLine("Assert failed: should not run here!"));
  EXPECT_TRUE(harness.log().contains("src/game/SLayer/ShareLayerManager.cpp function:AddLayer line:"));
  EXPECT_EQ(share->GetLayer(99), nullptr);
}

TEST_F(ShareLayerManagerOverlays, UnRegisterTouchDispatchTurnsTouchOffAndDetaches) {
  engine::Node* other = engine::Node::create();
  root->addChild(other);
  share->AddLayer(root, M::kMainLabel, engine::Point(0, 0), 0);
  share->AddLayer(other, M::kPlayerInfo, engine::Point(0, 0), 0);
  // Covering a screen takes its layers off it, with touch turned off, before the next screen can
  // claim them.
  EXPECT_TRUE(share->PushState(root));
  EXPECT_FALSE(share->GetLayer(M::kMainLabel)->isTouchOn());
  EXPECT_EQ(share->GetLayer(M::kMainLabel)->getParent(), nullptr);
  EXPECT_EQ(share->getBroadcastScene(), nullptr);
  // A layer on another node keeps its place and its touch.
  EXPECT_TRUE(share->GetLayer(M::kPlayerInfo)->isTouchOn());
  EXPECT_EQ(share->GetLayer(M::kPlayerInfo)->getParent(), other);
  // PopState clears the node it is given in the same way.
  EXPECT_TRUE(share->PopState(other));
  EXPECT_EQ(share->GetLayer(M::kPlayerInfo)->getParent(), nullptr);
}

TEST_F(ShareLayerManagerOverlays, BroadcastMovesOnlyWhenTheScreenChanges) {
  auto* bar = layer<BroadcastLayer>(M::kBroadcast);
  EXPECT_EQ(share->getBroadcastScene(), root);
  ASSERT_EQ(bar->getParent(), root);
  // A null text makes sure the bar is on the screen but queues nothing.
  share->UpdateBroadcast(root, nullptr);
  EXPECT_EQ(bar->getParent(), root);
  EXPECT_TRUE(bar->getQueue().empty());
  share->UpdateBroadcast(root, "first");
  share->UpdateBroadcast(root, "second");
  // No frame runs between the two calls and this check, so both texts are still waiting, in the
  // order they came.
  EXPECT_EQ(bar->getQueue(), (std::vector<std::string>{"first", "second"}));

  auto* next = scene_test::TestScreen::create(101);
  mgr->changeSceneToscene(101, next, false);
  // The screen change has to finish first; the bar then moves without a further UpdateBroadcast
  // call from the test.
  settle();
  EXPECT_EQ(bar->getParent(), next);
  EXPECT_EQ(share->getBroadcastScene(), next);
  // The queue survives the move.
  EXPECT_EQ(bar->getQueue().size(), 2u);
}

TEST_F(ShareLayerManagerOverlays, MessageBoxTakesEachCallsObserverTextAndType) {
  Observer first, second;
  share->PopupMessage(root, "one", &first, 1);
  // There is a single box, so the second call replaces observer, text and type while the first
  // message is still open.
  share->PopupMessage(root, "two", &second, 0);
  MessageBoxLayer* box = MessageBoxLayer::peekInstance();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getParent(), root);
  EXPECT_EQ(box->GetMessageString(), "two");
  EXPECT_EQ(box->GetMessageType(), 0);
  EXPECT_EQ(box->GetObserver(), &second);
  // Hiding only makes the box invisible; it stays attached to its screen.
  share->HideMessageBox();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(box->getParent(), root);
  // The observers live on this test's stack, so the box must drop both pointers before they go out
  // of scope.
  MessageBoxLayer::forgetObserver(&first);
  MessageBoxLayer::forgetObserver(&second);
}

TEST_F(ShareLayerManagerOverlays, TheMessageBoxIsTheManagersLayerAndFollowsTheScreenShowingIt) {
  ASSERT_NE(MessageBoxLayer::peekInstance(), nullptr);
  EXPECT_EQ(share->GetLayer(M::kMessageBox), MessageBoxLayer::peekInstance());
  MessageBoxLayer* box = MessageBoxLayer::peekInstance();
  Observer first, second;
  share->PopupMessage(root, "one", &first, 1);
  EXPECT_EQ(box->getParent(), root);
  EXPECT_EQ(box->getTouchPriority(), MessageBoxLayer::kTouchPriority);
  // Type 1 offers the single confirm button; the type 0 messages below are answered with btn_No
  // and btn_YES.
  EXPECT_TRUE(driver.tap("btn_confirm"));
  EXPECT_EQ(first.confirms, 1);
  EXPECT_FALSE(box->isVisible()) << "the observer hid it";

  // Left on a screen that gets covered: the next screen shows the one box, and so does the first
  // screen again once uncovered.
  share->PopupMessage(root, "two", &first, 0);
  scene_test::TestScreen* cover = scene_test::TestScreen::create(SS_Fight);
  mgr->PushState(cover);
  settle();
  share->PopupMessage(cover, "three", &second, 0);
  // The box was still open on the covered screen, and showing it here takes it off that one.
  EXPECT_EQ(box->getParent(), cover);
  EXPECT_TRUE(driver.tap("btn_No"));
  EXPECT_EQ(second.no, 1);
  // The cover goes away while it holds the box. The manager's reference keeps the box alive, so
  // the same object can be shown on the first screen again.
  mgr->PopState(true);
  settle();
  share->PopupMessage(root, "four", &first, 0);
  EXPECT_EQ(box->getParent(), root);
  EXPECT_EQ(box, MessageBoxLayer::peekInstance());
  EXPECT_TRUE(driver.tap("btn_YES"));
  EXPECT_EQ(first.yes, 1);
  MessageBoxLayer::forgetObserver(&first);
  MessageBoxLayer::forgetObserver(&second);
}

TEST_F(ShareLayerManagerOverlays, SelfAndHeroInfo) {
  PlayerRecord::GetSingletonPtr()->setName("Wen");
  share->AddLayer(root, M::kSelfInfoBoard, engine::Point(0, 0), 0);
  PlayerRecord::GetSingletonPtr()->setName("Li");
  // Refreshes the board directly from the record, with no message key pushed.
  share->setSelfInfo();
  EXPECT_EQ(layer<SelfInfoBoardLayer>(M::kSelfInfoBoard)->getTexts().name, "Li");

  harness.log().clear();
  // Only the start and end log lines are checked here.
  share->setHeroInfo();
  EXPECT_TRUE(harness.log().hasLine("ShareLayerManager::setHeroInfo()  start ..."));
  EXPECT_TRUE(harness.log().hasLine("ShareLayerManager::setHeroInfo()  end ..."));
}

}  // namespace
