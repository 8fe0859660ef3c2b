/*
 * Plays the helper's effects on a bare scene and moves the harness clock by set times to check
 * what appears, where, and when it goes away. The fixture writes tiny armature files, a frame
 * sheet and a sound file, and registers picture sizes, so the effects find their resources by
 * name. Actions are checked by their length and halfway values, the other effects by the children
 * they add to a scene, layer or widget. The helper is reached through a shared instance, so each
 * test begins and ends by clearing state that would outlive it.
 */
#include "game/Layer/AnimationHelper.h"

#include <gtest/gtest.h>

#include "core/Common/GameReset.h"
#include "core/Common/PlayMusicMgr.h"
#include "core/Net/DataContainer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "game/Common/UIModalLayer.h"
#include "game/Layer/FightItemEnemy.h"
#include "game/Layer/GuideLayer.h"
#include "tests/support/TempFolders.h"

namespace {

// Builds the smallest armature file the tests need: one armature called by the given name, with a
// single 30-frame movement, "play".
std::string armatureFile(const std::string& name) {
  return R"({"version": 1, "armatures": [{"name": ")" + name +
         R"(", "size": [100, 100], "movements": [{"name": "play", "frames": 30}]}]})";
}

// Builds a plist sheet whose frames all share one 32 by 32 rectangle. The pattern is a printf
// format taking one int, counted from 1: "enter_bomb%04d.png" with 8 gives enter_bomb0001.png to
// enter_bomb0008.png. A name is cut at 63 characters.
std::string sheet(const std::string& pattern, int count) {
  std::string frames;
  for (int i = 1; i <= count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, pattern.c_str(), i);
    frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>";
  }
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict><key>size</key><string>{256,256}</string></dict></dict></plist>";
}

class AnimationHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::discardUnflushed();
    for (const char* a : {"maojianta", "qianghua", "canshu"})
      folders_.writeResource(std::string("res/anim/") + a + ".ExportJson", armatureFile(a));
    folders_.writeResource("res/anim/enter_bomb.plist", sheet("enter_bomb%04d.png", 8));
    folders_.writeResource("res/music/skill_1052.mp3", "x");
    for (const char* p : {"Qh_6.png", "XZ21.png", "XZ20.png", "XZ26.png"})
      engine::PictureManifest::instance().add(p, engine::Size(200, 80));
    scene_ = engine::Scene::create();
    harness_.start(scene_);
    // The play history belongs to the class and not to an armature, so plays from an earlier test
    // would otherwise still be in it.
    engine::ArmatureAnimation::clearPlayHistory();
  }
  void TearDown() override {
    GameReset::resetAll();
    engine::AudioEngine::end();
    engine::SettingsStore::discardUnflushed();
  }
  AnimationHelper* helper() { return AnimationHelper::getInstance(); }
  // Members are destroyed in reverse order, so the resource folder, declared first, outlasts the
  // harness.
  tests::TempFolders folders_;
  engine::testing::Harness harness_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(AnimationHelperTest, ShakeAndFlashSequences) {
  EXPECT_DOUBLE_EQ(AnimationHelper::getShakeAnimation(0, 0, 1, 5, 5)->getDuration(), 0);
  // The length is the delay plus the count times the time of one shake: 0.5 + 2 x 1 = 2.5 s. With
  // no delay and a count of 0, as above, it is 0.
  EXPECT_DOUBLE_EQ(AnimationHelper::getShakeAnimation(0.5f, 2, 1, 0, -20)->getDuration(), 2.5);

  engine::Node* node = engine::Node::create();
  node->setPosition(100, 100);
  scene_->addChild(node);
  // One shake of 0.8 s goes out and back: at 0.4 s the node is at its full offset, 100 - 20 = 80,
  // and at 0.8 s it is home again.
  node->runAction(AnimationHelper::getShakeAnimation(0, 1, 0.8f, 0, -20));
  harness_.runFor(0.4);
  EXPECT_NEAR(node->getPositionY(), 80, 1e-3);
  harness_.runFor(0.4);
  EXPECT_NEAR(node->getPositionY(), 100, 1e-3);

  node->setOpacity(0);
  // One flash of 1 s rises to 200 in its first half and falls back to 0 in the second, so 0.25 s
  // is the middle of the rise.
  node->runAction(AnimationHelper::getFlashAnimation(0, 1, 1, 200));
  harness_.runFor(0.25);
  EXPECT_NEAR(node->getOpacity(), 100, 2);  // half way to 200
  harness_.runFor(0.75);
  EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(AnimationHelperTest, SkillEffectsByIdentifier) {
  engine::Node* layer = engine::Node::create();
  scene_->addChild(layer);
  helper()->playSkillAnimation(layer, 1052, false, engine::Point(10, 10));  // no effect, a sound file
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  ASSERT_EQ(engine::AudioEngine::instance().effects().size(), 1u);
  EXPECT_EQ(engine::AudioEngine::instance().effects()[0].file, "res/music/skill_1052.mp3");

  // The flag mirrors the first armature, and a second one facing the other way has joined it by
  // 0.7 s. The armature stands at (320, 480), not at the (0, 0) passed in.
  helper()->playSkillAnimation(layer, 1025, true, engine::Point(0, 0));
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  auto* first = dynamic_cast<engine::Armature*>(layer->getChildren()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getArmatureName(), "maojianta");
  EXPECT_FLOAT_EQ(first->getScaleX(), -1);
  EXPECT_EQ(first->getZOrder(), 99);
  EXPECT_EQ(first->getPosition(), engine::Point(320, 480));
  harness_.runFor(0.7);
  ASSERT_EQ(layer->getChildrenCount(), 2u);
  EXPECT_FLOAT_EQ(layer->getChildren()[1]->getScaleX(), 1);  // the opposite orientation
}

// The scene is shared by the three passes, so each must leave it empty for the next one's counts
// to hold. The modal layer carries the number of levels as its tag, which is how it is found.
TEST_F(AnimationHelperTest, EquipUpgradeShowsTheLevelPictureOnlyForTwoToSix) {
  for (int levels : {1, 2, 7}) {
    SCOPED_TRACE(levels);
    helper()->playEquipUpdateAnimation(levels);
    auto* modal = dynamic_cast<UIModalLayer*>(scene_->getChildByTag(levels));
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->getZOrder(), 99);
    // The tap returns the node that took the touch, which shows that the modal layer covers the
    // scene while the effect plays.
    EXPECT_EQ(harness_.tap(engine::Point(320, 480)), modal);
    harness_.runFor(2.0);
    engine::Sprite* outer = nullptr;
    for (engine::Node* child : scene_->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(child)) outer = s;
    // With 2 levels the picture is up after 2 s and the modal layer stays for it, so that pass
    // needs another 2 s. With 1 or 7 there is no picture and everything is gone after the first 2
    // s.
    if (levels == 2) {
      ASSERT_NE(outer, nullptr);
      EXPECT_EQ(outer->getDisplayName(), "Qh_6.png");
      ASSERT_EQ(outer->getChildrenCount(), 1u);
      EXPECT_EQ(static_cast<engine::Sprite*>(outer->getChildren()[0])->getDisplayName(), "XZ21.png");
      EXPECT_NE(scene_->getChildByTag(levels), nullptr);
      harness_.runFor(2.0);
    } else {
      EXPECT_EQ(outer, nullptr);
    }
    EXPECT_EQ(scene_->getChildByTag(levels), nullptr);  // the modal layer is gone
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
  }
}

// The modal layer is the scene's only child, so whatever the celebration shows hangs below it and
// goes when it goes.
TEST_F(AnimationHelperTest, FragmentCelebrationBlocksTouchesForTwoSeconds) {
  helper()->playCanshuAnimation();
  ASSERT_EQ(scene_->getChildrenCount(), 1u);
  auto* modal = dynamic_cast<UIModalLayer*>(scene_->getChildren()[0]);
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(harness_.tap(engine::Point(10, 10)), modal);
  harness_.runFor(2.0);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(AnimationHelperTest, EntryExplosionOnlyOnEnemyFighters) {
  engine::Widget* other = engine::Widget::create();
  helper()->playEnterBomb(other, 0.1f);
  EXPECT_EQ(other->getRenderer()->getChildrenCount(), 0u);
  // A null target must be passed over without a crash; there is nothing to check afterwards.
  helper()->playEnterBomb(nullptr, 0.1f);

  FightItemEnemy* enemy = FightItemEnemy::create();
  // The picture is moved off the origin so that the check below can tell that the explosion takes
  // its place from the picture.
  enemy->GetPic()->setPosition(40, 50);
  scene_->addChild(enemy);
  helper()->playEnterBomb(enemy, 0.1f);
  ASSERT_EQ(enemy->getRenderer()->getChildrenCount(), 1u);
  engine::Node* bomb = enemy->getRenderer()->getChildren()[0];
  EXPECT_EQ(bomb->getPosition(), engine::Point(40, 50));
  // The explosion lives for its delay plus its eight frames at 0.08 s each: 0.1 + 0.64 = 0.74 s,
  // after which it removes itself.
  harness_.runFor(0.1 + 8 * 0.08);
  EXPECT_EQ(enemy->getRenderer()->getChildrenCount(), 0u);
}

// A null widget or an armature name with no file gives null instead of an armature. On success the
// armature hangs on the widget's renderer, not on the widget, and with both flags set it is
// mirrored and loops.
TEST_F(AnimationHelperTest, GenericArmatureOnAWidget) {
  EXPECT_EQ(helper()->playAnimation(nullptr, "canshu", "canshu", 0, 0, true, false, {}), nullptr);
  engine::Widget* widget = engine::Widget::create();
  engine::Armature* arm =
      helper()->playAnimation(widget, "canshu", "canshu", 0, 0, true, true, engine::Point(5, 6));
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->getParent(), widget->getRenderer());
  EXPECT_FLOAT_EQ(arm->getScaleX(), -1);
  EXPECT_TRUE(arm->getAnimation()->isLooping());
  EXPECT_EQ(helper()->playAnimation(widget, "absent", "absent", 0, 0, false, false, {}), nullptr);
}

}  // namespace
