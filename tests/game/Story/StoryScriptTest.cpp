#include <gtest/gtest.h>

#include "game/Layer/PlayerUpgradeLayer.h"
#include "game/Layer/SelectRoleLayer.h"
#include "game/Common/LayerBase.h"
#include "game/Scene/FightScene.h"
#include "core/Record/Hero.h"
#include "core/Net/MessageKeys.h"
#include "engine/anim/Armature.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "tests/game/Story/StoryFixture.h"

namespace {

using story_test::findNode;

class StoryScriptTest : public story_test::StoryFixture {
 protected:
  StoryLayer* story() { return findNode<StoryLayer>(harness->runningScene()); }
  // The pushed battle scene plays the shipped fight to its end and pops itself.
  void playFight(SC_CreateRole* screen, int rank, const std::string& attackName) {
    harness->runFrames(2);
    auto* fight = dynamic_cast<FightScene*>(harness->runningScene());
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->getRank(), rank);
    ASSERT_NE(fight->getReport(), nullptr);
    auto* name = dynamic_cast<engine::LabelWidget*>(fight->getFieldLayer()->GetUIWidget("txt_name_1"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getStringValue(), attackName);
    EXPECT_EQ(talk(), nullptr);
    engine::RefGuard keep(fight);
    ASSERT_TRUE(harness->runUntil([&] { return harness->runningScene() == screen; }, 60 * 120));
    EXPECT_EQ(fight->getState(), FightScene::kStateEnded);
  }
  std::string background() { return story() ? story()->getBackground()->getTextureFile() : std::string(); }
  // Through the video and the naming to story step 0.
  SC_CreateRole* startOpening() {
    SC_CreateRole* screen = enterRoleCreation(SC_CreateRole::kLayerCreateName);
    device::JavaSide::instance().notifyVideoFinish();
    auto* box = findNode<engine::EditBox>(harness->runningScene());
    box->setText("");
    EXPECT_TRUE(driver.typeInto(box, "Tester"));
    EXPECT_TRUE(driver.tap("btn_create"));
    game::m_users_set_name ok;
    ok.set_ok(1);
    EXPECT_TRUE(answer("/users/set_name", 108, ok));
    return screen;
  }
};

TEST_F(StoryScriptTest, TheOpeningRunsItsStepsInOrderToTheHeroChoice) {
  SC_CreateRole* screen = startOpening();
  ASSERT_NE(story(), nullptr);

  // Step 0: a black cover and the narrator's line without a portrait.
  EXPECT_EQ(background(), "res/ZD1.png");
  EXPECT_FALSE(talk()->getFrame()->isVisible());
  readDialogue({"X_61"});

  // Step 1: the garden with petals and butterflies, the generals and the player.
  EXPECT_EQ(StoryLayer::m_index, 2);
  EXPECT_NE(findNode<engine::ParticleSystem>(story()->getBackground()->getRenderer()), nullptr);
  EXPECT_EQ(talk()->getNameLabel()->getStringValue(), text("X_101"));
  readDialogue({"X_1", "X_2", "X_3", "X_4"});
  EXPECT_EQ(talk()->getNameLabel()->getStringValue(), "Tester" + text("A146"));
  readDialogue({"X_5", "X_6", "X_7", "X_8", "X_9", "X_10", "X_11", "X_12"});

  // Step 2: the camp; the garden's petals are gone.
  EXPECT_EQ(background(), "res/XS0015.png");
  EXPECT_EQ(findNode<engine::ParticleSystem>(story()->getBackground()->getRenderer()), nullptr);
  readDialogue({"X_13", "X_14", "X_15", "X_16", "X_17", "X_18", "X_19", "X_20"});

  // Step 3: the first fight is pushed and played to its end; step 4 comes two seconds after it.
  EXPECT_EQ(StoryLayer::m_index, 4);
  playFight(screen, 3, "Tester");
  harness->runFor(1.9);
  EXPECT_EQ(StoryLayer::m_index, 4);
  harness->runFor(0.2);
  EXPECT_EQ(StoryLayer::m_index, 5);
  readDialogue({"X_21", "X_22", "X_23", "X_24"});

  // Step 5: the two armatures; step 6 takes them away and plays the second fight.
  EXPECT_NE(story()->getXinshouArmature(), nullptr);
  EXPECT_NE(story()->getZm5Armature(), nullptr);
  readDialogue({"X_25", "X_26"});
  EXPECT_EQ(story()->getXinshouArmature(), nullptr);
  EXPECT_EQ(story()->getZm5Armature(), nullptr);
  EXPECT_EQ(findNode<engine::Armature>(story()->getBackground()), nullptr);
  // Step 6: the second fight under the abbess's name, then step 7 half a second after it.
  playFight(screen, 2, text("J17"));
  harness->runFor(0.6);

  // Step 7, then step 8: the hero choice replaces the story, whose layer goes.
  readDialogue({"X_27"});
  EXPECT_EQ(screen->getLayerType(), SC_CreateRole::kLayerSelectRole);
  EXPECT_EQ(StoryLayer::m_index, 9);
  EXPECT_FALSE(StoryLayer::peekInstance());
  EXPECT_NE(findNode<SelectRoleLayer>(harness->runningScene()), nullptr);
  EXPECT_FALSE(screen->getSkipButton()->isShown());
}

TEST_F(StoryScriptTest, AfterTheHeroTheStoryLeavesForTheMainCityWhereStep12StartsTheTutorial) {
  SC_CreateRole* screen = startOpening();
  ASSERT_TRUE(driver.tap("btn_skip"));
  harness->runFor(3.0);
  ASSERT_TRUE(driver.tap("img_hcy"));
  harness->runFor(1.5);
  ASSERT_TRUE(driver.tap("btn_ok"));
  game::m_users_init made;
  made.set_id("h1");
  ASSERT_TRUE(answer("/users/init", 107, made));

  // Step 9 with the chosen general's line first, then step 10 with its white fade.
  readDialogue({"X_31", "X_32", "X_33", "X_34", "X_35"});
  EXPECT_NE(story()->getXinshouArmature(), nullptr);
  EXPECT_NE(findNode<engine::ColorLayer>(story()->getBackground()->getRenderer()), nullptr);
  readDialogue({"X_36"});

  // Step 11: to the main city, asking for the gift packs and the store.
  EXPECT_EQ(StoryLayer::m_index, 12);
  EXPECT_EQ(sent("/packages").size(), 1u);
  EXPECT_EQ(sent("/stores").size(), 1u);
  (void)screen;
  harness->runFrames(3);
  ASSERT_NE(dynamic_cast<SC_Main*>(harness->runningScene()), nullptr);
  EXPECT_FALSE(SC_CreateRole::peekInstance());
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getNewbie(), 2);

  // Step 12 over the city: Tao's lines with the player's, then tutorial step 0.
  ASSERT_NE(story(), nullptr);
  EXPECT_EQ(story()->getBackground()->getOpacity(), 0);
  readDialogue({"X_37", "X_38", "X_39", "X_40"});
  EXPECT_FALSE(GuideLayer::peekInstance() && GuideLayer::getInstance()->isShowing());
  readDialogue({"X_41"});
  EXPECT_EQ(story(), nullptr);
  EXPECT_FALSE(StoryLayer::peekInstance());
  ASSERT_TRUE(GuideLayer::peekInstance());
  EXPECT_TRUE(GuideLayer::getInstance()->isShowing());
  EXPECT_EQ(GuideLayer::m_current_index, 0);
  EXPECT_EQ(GuideLayer::getInstance()->getParent(), harness->runningScene());
}

TEST_F(StoryScriptTest, SkipAtStepNineOrTenGoesStraightToTheMainCityAndLaterDoesNothing) {
  SC_CreateRole* screen = enterRoleCreation(SC_CreateRole::kLayerCreateName);
  StoryLayer::m_index = 9;
  screen->setLayerType(SC_CreateRole::kLayerStory);
  EXPECT_EQ(talkText(), text("X_32"));  // no general chosen: only the fixed lines
  ASSERT_TRUE(driver.tap("btn_skip"));
  EXPECT_EQ(StoryLayer::m_index, 12);
  EXPECT_EQ(SceneMgr::GetSingletonPtr()->getState(), SS_Main);
  // Step 10's dialogue never showed.
  EXPECT_NE(talkText(), text("X_36"));
  EXPECT_TRUE(driver.tap("btn_skip"));
  EXPECT_EQ(StoryLayer::m_index, 12);
}

TEST_F(StoryScriptTest, EveryChapterEndPlaysItsLinesThenThePopUpQueuedBehindIt) {
  struct Case {
    int step;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {10001, {"R1", "R2", "R3", "R4", "R5", "R6", "R7"}},
      {10401, {"R27", "R28", "R29", "R30"}},
      {11801, {"R114", "R115", "R116"}},
      {12101, {"R129", "R130", "R131", "R132", "R133"}},
  };
  SC_Main* city = SC_Main::create();
  SceneMgr::GetSingletonPtr()->changeSceneToscene(SS_Main, city, false);
  harness->runFrames(2);
  GuideLayer::m_current_index = GuideLayer::kTutorialOver;
  auto levelUps = [&] {
    int n = 0;
    for (engine::Node* child : harness->runningScene()->getChildren()) n += dynamic_cast<PlayerUpgradeLayer*>(child) != nullptr;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // A level-up waits behind the dialogue, as the stage fight's reply queues it.
    DataContainer::getInstance()->clearTest();
    DataContainer::getInstance()->addTest(msgkey::kLevelUp);
    const int before = levelUps();
    StoryLayer* layer = StoryLayer::getInstance();
    harness->runningScene()->addChild(layer, 99);
    layer->setStoryProgress(c.step);
    EXPECT_EQ(layer->getBackground()->getOpacity(), 0);
    readDialogue(std::vector<const char*>(c.lines.begin(), c.lines.end() - 1));
    EXPECT_EQ(levelUps(), before);
    readDialogue({c.lines.back()});
    EXPECT_EQ(levelUps(), before + 1);
    EXPECT_EQ(StoryLayer::m_index, c.step + 2);
    EXPECT_FALSE(StoryLayer::peekInstance());
    EXPECT_EQ(story(), nullptr);
  }
  EXPECT_FALSE(GuideLayer::peekInstance() && GuideLayer::getInstance()->isShowing());
}

TEST_F(StoryScriptTest, AStepOutsideTheScriptEndsAtOnce) {
  for (int step : {13, 10002, 12201, -1}) {
    SCOPED_TRACE(step);
    StoryLayer* layer = StoryLayer::getInstance();
    layer->setStoryProgress(step);
    EXPECT_EQ(StoryLayer::m_index, step + 1);
    EXPECT_FALSE(StoryLayer::peekInstance());
    harness->runFrames(1);
  }
}

}  // namespace

namespace {

TEST_F(StoryScriptTest, ADamagedOrMissingFightIsLeftOutAndTheStoryGoesOnAfterTheDelay) {
  struct Case {
    int step;
    const char* file;
    const char* bytes;  // null: no copy, and no shipped file under that name either
    const char* log;
    const char* next;
  };
  const Case cases[] = {
      {3, "battle_1.data", "\x0a\xff\xff", "does not decode", "X_21"},
      {6, "battle_2.data", nullptr, "cannot be read", "X_27"},
  };
  SC_CreateRole* screen = enterRoleCreation(SC_CreateRole::kLayerCreateName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A copy in the writable folder is never replaced by the shipped file: a damaged one is what is read.
    if (c.bytes)
      folders.writeWritable(std::string("tmpdir/res/") + c.file, c.bytes);
    else
      engine::FileUtils::instance().setResourceRoot(folders.resourceRoot());
    StoryLayer::m_index = c.step;
    screen->setLayerType(SC_CreateRole::kLayerNone);
    screen->setLayerType(SC_CreateRole::kLayerStory);
    EXPECT_TRUE(harness->log().contains(c.log));
    harness->runFrames(2);
    EXPECT_EQ(harness->runningScene(), screen);
    harness->runFor(2.1);
    EXPECT_EQ(talkText(), text(c.next));
  }
}

}  // namespace
