#include "Game/SLayer/ShareLayerManager.h"

#include "Game/SLayer/ShareLayer.h"
#include "Net/MessageKeys.h"
#include "SceneFixture.h"
#include "tests/support/KeyRecorder.h"

using scene_test::SceneFixture;

namespace {

class ShareLayerManagerTest : public SceneFixture {
 protected:
  ShareLayerManager* share = nullptr;
  void SetUp() override {
    SceneFixture::SetUp();
    share = ShareLayerManager::GetSingletonPtr();
  }
};

TEST_F(ShareLayerManagerTest, RegenerationTicks) {
  struct Case {
    int strength, strengthSeconds, combat, combatSeconds;
    int ticks;
    int wantStrength, wantStrengthSeconds, wantCombat, wantCombatSeconds, wantKeys;
  };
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
    keys.clear();
    rec->setFightPowerNum(c.strength);
    rec->setStrength_seconds(c.strengthSeconds);
    rec->setPowerNUm(c.combat);
    rec->setCombat_seconds(c.combatSeconds);
    for (int i = 0; i < c.ticks; ++i) share->upDateTime();
    EXPECT_EQ(rec->getFightPowerNum(), c.wantStrength);
    EXPECT_EQ(rec->getStrength_seconds(), c.wantStrengthSeconds);
    EXPECT_EQ(rec->getPowerNUm(), c.wantCombat);
    EXPECT_EQ(rec->getCombat_seconds(), c.wantCombatSeconds);
    EXPECT_EQ(keys.count(), c.wantKeys);
  }
}

TEST_F(ShareLayerManagerTest, LayersMoveBetweenNodesAndTouchWaitsHalfASecond) {
  engine::Node* other = engine::Node::create();
  root->addChild(other);
  share->AddLayer(root, ShareLayerManager::kSelfInfoBoard, engine::Point(0, 0), 0);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kSelfInfoBoard)->getZOrder(), 2);
  EXPECT_FALSE(share->isTouchReady());
  harness.runFor(0.3);
  share->AddLayer(other, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  EXPECT_FALSE(share->isTouchReady());
  harness.runFor(0.5);
  EXPECT_TRUE(share->isTouchReady());

  // A layer still on another node is taken off it first.
  share->AddLayer(root, ShareLayerManager::kMainLabel, engine::Point(0, 0), 0);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kMainLabel)->getParent(), root);
  share->AddLayer(other, ShareLayerManager::kHeroList, engine::Point(0, 0), 0);

  share->RemoveChild(root, -1);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kMainLabel)->getParent(), nullptr);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kSelfInfoBoard)->getParent(), nullptr);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kHeroList)->getParent(), other);
  EXPECT_EQ(share->getBroadcastScene(), nullptr);

  harness.log().clear();
  share->AddLayer(root, 99, engine::Point(0, 0), 0);
  EXPECT_TRUE(harness.log().hasLine("Assert failed: should not run here!"));
  EXPECT_TRUE(harness.log().hasLine("src/Game/SLayer/ShareLayerManager function:AddLayer line:202"));
  EXPECT_EQ(share->GetLayer(99), nullptr);
}

TEST_F(ShareLayerManagerTest, BroadcastFollowsTheScreenAndQueuesTexts) {
  EXPECT_EQ(share->getBroadcastScene(), root);
  share->UpdateBroadcast(root, nullptr);
  EXPECT_EQ(share->GetLayer(ShareLayerManager::kBroadcast)->getParent(), root);
  EXPECT_TRUE(share->getBroadcastQueue().empty());
  share->UpdateBroadcast(root, "hello");
  EXPECT_EQ(share->getBroadcastQueue().size(), 1u);
}

}  // namespace
