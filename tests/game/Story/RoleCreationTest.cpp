#include <gtest/gtest.h>

#include "game/Common/LoadingLayer.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/CreateNameLayer.h"
#include "game/Layer/SelectRoleLayer.h"
#include "core/Record/Helper.h"
#include "core/Record/Hero.h"
#include "core/Record/Skill.h"
#include "game/SLayer/MessageLayer.h"
#include "protobuf/common.pb.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "tests/game/Story/StoryFixture.h"

namespace {

using story_test::findNode;

class RoleCreationTest : public story_test::StoryFixture {
 protected:
  engine::EditBox* nameBox() { return findNode<engine::EditBox>(harness->runningScene()); }
  CreateNameLayer* nameLayer() { return findNode<CreateNameLayer>(harness->runningScene()); }
  SelectRoleLayer* heroLayer() { return findNode<SelectRoleLayer>(harness->runningScene()); }
  bool messageShows(const char* key) {
    MessageLayer* box = MessageLayer::peekInstance();
    if (!box || !box->getParent()) return false;
    for (const std::string& t : driver.visibleTexts())
      if (t == text(key)) return true;
    return false;
  }
  // Past the video, the name accepted: the story's first dialogue shows.
  SC_CreateRole* named() {
    SC_CreateRole* screen = enterRoleCreation(SC_CreateRole::kLayerCreateName);
    device::JavaSide::instance().notifyVideoFinish();
    nameBox()->setText("");
    EXPECT_TRUE(driver.typeInto(nameBox(), "Tester"));
    EXPECT_TRUE(driver.tap("btn_create"));
    game::m_users_set_name ok;
    ok.set_ok(1);
    EXPECT_TRUE(answer("/users/set_name", 108, ok));
    return screen;
  }
};

TEST_F(RoleCreationTest, TheVideoPlaysWithTheMusicPausedAndItsEndBringsTheNamingIn) {
  folders.writeWritable("bg.mp3", "music");
  engine::AudioEngine::instance().playBackgroundMusic(folders.writable() + "bg.mp3", true);
  SC_CreateRole* screen = enterRoleCreation(SC_CreateRole::kLayerCreateName);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->getShareLayersFlag());

  // The packaged video is copied into the writable folder and played from there.
  const auto& videos = device::JavaSide::instance().videosPlayed();
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0], Helper::copyPath("res/anim/begin.mp4"));
  EXPECT_TRUE(engine::FileUtils::instance().isFileExist(videos[0]));
  EXPECT_EQ(engine::AudioEngine::instance().musicState(), engine::AudioEngine::State::Paused);

  // The naming layer waits off the screen: nothing of it can be tapped.
  ASSERT_NE(nameLayer(), nullptr);
  EXPECT_FLOAT_EQ(nameLayer()->getPositionY(), SC_CreateRole::kParkedY);
  EXPECT_GT(driver.find("btn_create")->convertToWorldSpace(engine::Point(0, 0)).y,
            engine::Director::getInstance()->getWinSize().height);

  // Asking for the same layer again starts no second video.
  screen->setLayerType(SC_CreateRole::kLayerCreateName);
  EXPECT_EQ(videos.size(), 1u);

  device::JavaSide::instance().notifyVideoFinish();
  EXPECT_FLOAT_EQ(nameLayer()->getPositionY(), 0);
  EXPECT_EQ(engine::AudioEngine::instance().musicState(), engine::AudioEngine::State::Playing);
  // A random name of a family and a given part fills the box.
  EXPECT_FALSE(nameBox()->getText().empty());
}

TEST_F(RoleCreationTest, EmptyOrBlankNamesAreRefusedHereAndTheServersRefusalsAreShown) {
  enterRoleCreation(SC_CreateRole::kLayerCreateName);
  device::JavaSide::instance().notifyVideoFinish();
  for (const char* bad : {"", " Tao"}) {
    SCOPED_TRACE(bad);
    nameBox()->setText("");
    ASSERT_TRUE(driver.typeInto(nameBox(), bad));
    ASSERT_TRUE(driver.tap("btn_create"));
    EXPECT_TRUE(messageShows("A466"));
    EXPECT_TRUE(sent("/users/set_name").empty());
    MessageLayer::peekInstance()->removeFromParent();
  }

  // At most 7 characters go into the box.
  nameBox()->setText("");
  ASSERT_TRUE(driver.typeInto(nameBox(), "Wanderer of the valley"));
  EXPECT_EQ(nameBox()->getText(), "Wandere");

  ASSERT_TRUE(driver.tap("btn_create"));
  ASSERT_EQ(sent("/users/set_name").size(), 1u);
  EXPECT_NE(sent("/users/set_name")[0].body.find("name=Wandere"), std::string::npos);
  EXPECT_TRUE(LoadingLayer::isShowing());

  // Not taken: nothing is stored, the busy overlay goes by itself and the player can try again.
  game::m_users_set_name refused;
  refused.set_ok(0);
  ASSERT_TRUE(answer("/users/set_name", 108, refused));
  EXPECT_EQ(SC_CreateRole::getInstance()->getLayerType(), SC_CreateRole::kLayerCreateName);
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getName(), "");
  harness->runFor(LoadingLayer::kDefaultTimeout + 0.1);
  EXPECT_FALSE(LoadingLayer::isShowing());
  ASSERT_TRUE(driver.tap("btn_random"));
  EXPECT_NE(nameBox()->getText(), "Wandere");

  // The server's own refusal (a taken name) is shown; the player stays on the name layer.
  ASSERT_TRUE(driver.tap("btn_create"));
  game::m_error taken;
  taken.set_id(108);
  taken.set_error_code(9011);
  ASSERT_TRUE(answer("/users/set_name", 9999, taken));
  EXPECT_TRUE(messageShows("AA_9011"));
  EXPECT_EQ(SC_CreateRole::getInstance()->getLayerType(), SC_CreateRole::kLayerCreateName);
  EXPECT_EQ(PlayerRecord::GetSingletonPtr()->getName(), "");
}

TEST_F(RoleCreationTest, AnAcceptedNameIsStoredReportedAndStartsTheStory) {
  SC_CreateRole* screen = named();
  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  EXPECT_EQ(record->getName(), "Tester");
  EXPECT_EQ(record->getNewbie(), 1);
  EXPECT_FALSE(LoadingLayer::isShowing());
  ASSERT_FALSE(sdk->calls().empty());
  EXPECT_EQ(sdk->calls().back().op, "SetExtRoleData");
  EXPECT_NE(sdk->calls().back().args[0].find("\"createRole\""), std::string::npos);
  EXPECT_NE(sdk->calls().back().args[0].find("\"Tester\""), std::string::npos);

  EXPECT_EQ(screen->getLayerType(), SC_CreateRole::kLayerStory);
  EXPECT_EQ(nameLayer(), nullptr);
  EXPECT_EQ(talkText(), text("X_61"));
  EXPECT_EQ(StoryLayer::m_index, 1);
  ASSERT_NE(screen->getSkipButton(), nullptr);
  EXPECT_TRUE(screen->getSkipButton()->isShown());
  EXPECT_EQ(screen->getSkipButton()->getTitleText(), text("A654"));
}

TEST_F(RoleCreationTest, RandomNamesStayWithinTheTwoKeyRanges) {
  struct Case {
    float r;
    int family, given;
  };
  // A draw close to 2^31 rounds to 1.0 in single precision; it stays on the last key of each part.
  const float top = static_cast<float>(2147483647L) / 2147483648.0f;
  for (const Case c : {Case{0.0f, 1, 112}, Case{0.5f, 55, 161}, Case{0.999f, 109, 209}, Case{top, 109, 209}}) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(CreateNameLayer::nameKeyNumber(c.r, CreateNameLayer::kFamilyFirst, CreateNameLayer::kFamilyCount),
              c.family);
    EXPECT_EQ(CreateNameLayer::nameKeyNumber(c.r, CreateNameLayer::kGivenFirst, CreateNameLayer::kGivenCount),
              c.given);
  }
  // Every shipped name fits the box whole.
  for (int i = 0; i < 50; ++i) {
    const std::string name = CreateNameLayer::randomName();
    EXPECT_LE(name.size(), static_cast<size_t>(CreateNameLayer::kMaxNameLength)) << name;
    EXPECT_EQ(name.find("Z_"), std::string::npos) << name;
  }
}

TEST_F(RoleCreationTest, SkipDuringTheOpeningGoesToTheHeroChoiceOnceAndTheButtonIsMadeOnce) {
  SC_CreateRole* screen = named();
  engine::Button* skip = screen->getSkipButton();
  ASSERT_TRUE(driver.tap("btn_skip"));
  EXPECT_EQ(screen->getLayerType(), SC_CreateRole::kLayerSelectRole);
  EXPECT_EQ(StoryLayer::m_index, 9);
  EXPECT_FALSE(StoryLayer::peekInstance());
  EXPECT_FALSE(skip->isShown());
  EXPECT_FALSE(driver.tap("btn_skip"));
  ASSERT_NE(heroLayer(), nullptr);
  // The hero choice claims every touch below the skip button; its hint toast shows.
  EXPECT_NE(ToastLayer::getInstance(), nullptr);

  // Back to the story: the same button, enabled again.
  screen->setLayerType(SC_CreateRole::kLayerStory);
  EXPECT_EQ(screen->getSkipButton(), skip);
  EXPECT_TRUE(skip->isShown());
  EXPECT_EQ(StoryLayer::m_index, 10);
}

TEST_F(RoleCreationTest, HeroChoiceAnimatesOneGeneralAndBackBringsAllFour) {
  SC_CreateRole* screen = named();
  ASSERT_TRUE(driver.tap("btn_skip"));
  SelectRoleLayer* layer = heroLayer();
  ASSERT_NE(layer, nullptr);
  harness->runFor(3.0);  // the hint toast goes

  ASSERT_TRUE(driver.tap("img_li"));
  EXPECT_EQ(layer->getSelectedGeneral(), 97);
  EXPECT_TRUE(SelectRoleLayer::isAnimating());
  // A second portrait while the first slides: a new choice and text, no second animation.
  ASSERT_TRUE(driver.tap("img_gp"));
  EXPECT_EQ(layer->getSelectedGeneral(), 28);
  EXPECT_FALSE(driver.tap("btn_back"));  // the detail panel is not there yet
  harness->runFor(1.5);
  EXPECT_FALSE(SelectRoleLayer::isAnimating());
  EXPECT_FLOAT_EQ(layer->getPortrait(1)->getPositionY(), 370);
  EXPECT_FLOAT_EQ(layer->getPortrait(0)->getPositionX(), -640);
  EXPECT_FLOAT_EQ(layer->getPortrait(2)->getPositionX(), -640);
  auto* npc = dynamic_cast<engine::ImageView*>(driver.find("img_npc"));
  EXPECT_EQ(npc->getTextureFile(), "res/XGJ07.png");
  EXPECT_EQ(dynamic_cast<engine::LabelWidget*>(driver.find("txt_detail"))->getStringValue(), text("A260"));

  ASSERT_TRUE(driver.tap("btn_back"));
  harness->runFor(0.6);
  const float rest[] = {312, 111, -82, -307};
  for (int i = 0; i < SelectRoleLayer::kPortraitCount; ++i) {
    EXPECT_FLOAT_EQ(layer->getPortrait(i)->getPositionX(), 0) << i;
    EXPECT_FLOAT_EQ(layer->getPortrait(i)->getPositionY(), rest[i]) << i;
  }
  EXPECT_FALSE(driver.find("pnl_detail")->isShown());

  // Choosing sends the general; the reply builds the first hero and the story goes on at step 9.
  ASSERT_TRUE(driver.tap("img_hg"));
  harness->runFor(1.5);
  ASSERT_TRUE(driver.tap("btn_ok"));
  ASSERT_EQ(sent("/users/init").size(), 1u);
  EXPECT_NE(sent("/users/init")[0].body.find("card_type=168"), std::string::npos);
  game::m_users_init made;
  made.set_id("h1");
  ASSERT_TRUE(answer("/users/init", 107, made));

  PlayerRecord* record = PlayerRecord::GetSingletonPtr();
  Hero* hero = record->getHeroByOrder(1);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->GetID(), 168);
  EXPECT_EQ(hero->GetUniqueId(), "h1");
  EXPECT_EQ(hero->GetLevel(), 1);
  EXPECT_EQ(hero->GetExp(), 0);
  EXPECT_EQ(hero->GetPosition(), 1);
  EXPECT_EQ(hero->GetStage(), 0);
  EXPECT_EQ(hero->GetSkillLevel(), 1);
  const cHeroItem* row = CDataManager::Instance()->GetHero(168);
  EXPECT_EQ(hero->GetBaseAttack(), Helper::heroAttack(row->attack, 1, 10.0f, 0));
  EXPECT_EQ(hero->GetBaseLife(), Helper::heroHp(row->life, 1, 50.0f, 0));
  ASSERT_NE(hero->GetSkill(0), nullptr);
  EXPECT_EQ(hero->GetSkill(0)->GetID(), row->skillId);
  EXPECT_EQ(record->getNewbie(), 2);
  EXPECT_EQ(screen->getChosenGeneral(), 168);
  EXPECT_EQ(screen->getLayerType(), SC_CreateRole::kLayerStory);
  EXPECT_EQ(talkText(), text("X_30"));
}

}  // namespace
