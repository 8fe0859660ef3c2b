/*
 * Drives the item detail card through its two buttons and checks what each press shows, sends or
 * closes. A test builds a card for a weapon, hero or skill, adds it to a bare scene and taps it
 * through the widget driver; requests land in a fake HTTP layer where they can be counted. Replies
 * are published straight to the message center, which is how a card learns of them. The player
 * record, string table and pictures are shared global state, so they are filled before each test
 * and reset after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Common/GameReset.h"
#include "game/Common/LoadingLayer.h"
#include "core/Common/StringManager.h"
#include "game/Layer/GuideLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/Hero.h"
#include "core/Record/Skill.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/Weapon.h"
#include "game/SLayer/MessageLayer.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/scene/PictureManifest.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollView.h"
#include "game.pb.h"
#include "tests/core/Record/TestWorld.h"

namespace {

class ItemDetailLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testworld::install(dirs);
    const std::string src = std::getenv("ZYN_SOURCE_DIR");
    for (const char* name : {"ItemDetail", "MessageBox"})
      dirs.writeResource(std::string("res/CH_") + name + ".json.ljs",
                         tests::TempFolders::readFile(src + "/res-src/layouts/" + name + ".json"));
    StringManager::GetSingletonPtr()->Load(testworld::stringTable(
        {{"A58", "OK"}, {"A292", "Back"}, {"V_1", "Brothers"}, {"V_3", "Blade"}, {"AA_9051", "Level cap"}}));
    CDataManager::Create();
    for (const char* pic : {"Gy124.png", "Gy127.png", "Gy128.png", "Qh_1_1.png", "KP01_2.png"})
      engine::PictureManifest::instance().add(pic, engine::Size(100, 100));
    // The scene must be running before a card is added, as the driver taps through the harness
    // that runs it.
    scene = engine::Scene::create();
    harness.start(scene);
    rec = PlayerRecord::GetSingletonPtr();
    rec->setLevel(10);
    rec->setCoinNum(1000000);
  }
  // Cards leave the scene and a frame passes while the singletons still exist; only then is the
  // global state reset for the next test.
  void TearDown() override {
    scene->removeAllChildren();
    harness.runFrames(1);
    GameReset::resetAll();
  }

  // The piece is set before UseBtnEvent and before the card joins the scene. The caller keeps the
  // weapon, which has to outlive the card's use of it.
  ItemDetailLayer* openEquipmentCard(Weapon* weapon, int index, int slot) {
    auto* card = new ItemDetailLayer();
    card->SetCurrentEquipment(weapon, index, slot);
    card->m_keep = false;
    card->UseBtnEvent();
    scene->addChild(card, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
    return card;
  }
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
  // calling test runs on.
  void pressRight(ItemDetailLayer* card) { ASSERT_TRUE(driver.tap(card->GetUIWidget("btn_right"))); }
  // The player closes a message the first press showed, then presses again.
  void pressAgainAfterAnyMessage(ItemDetailLayer* card) {
    // Depending on the case the first press may or may not raise a message, so the box is closed
    // only if it is really attached.
    MessageLayer* box = MessageLayer::peekInstance();
    if (box && box->getParent()) {
      ASSERT_TRUE(driver.tap("btn_confirm"));
    }
    pressRight(card);
  }
  // Counts from the start of the test, not since the last call. Each comparison adds 0 or 1.
  size_t upgradeRequests() const {
    size_t n = 0;
    for (const auto& r : http.requests()) n += r.url.find("/equips/w-1") != std::string::npos;
    return n;
  }
  static std::string texture(ItemDetailLayer* card, const char* name) {
    auto* img = dynamic_cast<engine::ImageView*>(card->GetUIWidget(name));
    return img ? img->getTextureFile() : "<none>";
  }

  tests::TempFolders dirs;
  engine::testing::FakeHttp http;
  engine::testing::Harness harness;
  engine::testing::WidgetDriver driver{harness};
  engine::Scene* scene = nullptr;
  PlayerRecord* rec = nullptr;
};

TEST_F(ItemDetailLayerTest, EnhancementNeedsTwoPressesAndOnlyTheSendingCardAppliesTheReply) {
  Weapon weapon(2001);
  weapon.setUniqueId("w-1");
  weapon.setLevel(5);
  ItemDetailLayer* card = openEquipmentCard(&weapon, 0, 4);
  // A kept card showing the same piece that sent nothing.
  ItemDetailLayer* other = openEquipmentCard(&weapon, 0, 4);
  // Both cards show the same weapon and both are in the scene when the reply comes, so a card that
  // applied a reply it had not asked for would take the coins a second time.
  other->m_keep = true;
  EXPECT_EQ(card->GetLookType(), kLookEquipment);

  // The first press must cost nothing and send nothing; only the second one commits.
  pressRight(card);  // shows the enhancement panel with its cost
  EXPECT_EQ(card->GetEnhanceStep(), 3);
  EXPECT_TRUE(card->GetUIWidget("info_equ_enhance_panel")->isVisible());
  auto* cost = dynamic_cast<engine::LabelWidget*>(card->GetUIWidget("NeedGoldNum"));
  // Weapon 2001 of star 3 at level 5: (3 - 1) x 0.25 x (100 x 25 + 80 x 5) coins.
  EXPECT_EQ(cost->getStringValue(), "1450");
  EXPECT_EQ(upgradeRequests(), 0u);

  pressRight(card);  // sends
  EXPECT_EQ(upgradeRequests(), 1u);
  EXPECT_TRUE(LoadingLayer::isShowing());

  // Read after the request went out, so the check below proves that the coins are taken on the
  // reply and not on the press.
  const int coins = rec->getCoinNum();
  game::m_equips_update reply;
  reply.set_level(8);
  // No frame runs between this call and the checks, so the reply has to be applied within publish
  // itself.
  MessageCenter::getInstance()->publish(msgkey::kEquipUpdated, &reply);
  // The level comes from the reply: it jumps from 5 to 8, while the price stays the 1450 shown for
  // the press.
  EXPECT_EQ(weapon.getLevel(), 8);
  EXPECT_EQ(rec->getCoinNum(), coins - 1450);  // taken once
  EXPECT_EQ(texture(card, "equ_hance_result_type"), "Qh_1_1.png");
  EXPECT_FALSE(LoadingLayer::isShowing());
}

TEST_F(ItemDetailLayerTest, RefusedUpgradesSendNothingAndTellThePlayer) {
  struct Case {
    const char* what;
    int coins, level;
    const char* button;  // the right button's picture
    std::string message;
  };
  // Each case breaks one condition only: the first has coins to spare at level 30, the second is
  // far below the cap with none.
  const Case cases[] = {
      {"at the level cap (3 x player level 10)", 1000000, 30, "Gy127.png", "Level cap"},
      {"not enough coins", 0, 5, "Gy124.png", "AA_9900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec->setCoinNum(c.coins);
    Weapon weapon(2001);
    weapon.setUniqueId("w-1");
    weapon.setLevel(c.level);
    ItemDetailLayer* card = openEquipmentCard(&weapon, 0, 4);
    // The picture follows the level cap and not the purse: the case without coins still has the
    // same button as a piece that can be raised.
    EXPECT_EQ(dynamic_cast<engine::Button*>(card->GetUIWidget("btn_right"))->getNormalTexture(), c.button);
    pressRight(card);
    pressAgainAfterAnyMessage(card);
    // The count covers the whole test, so in the second round it also vouches for the first.
    EXPECT_EQ(upgradeRequests(), 0u);
    MessageLayer* box = MessageLayer::peekInstance();
    ASSERT_TRUE(box && box->getParent());
    ASSERT_NE(box->getMessageLabel(), nullptr);
    // SetUp gives no text for AA_9900, and the key itself is expected as the message.
    EXPECT_EQ(box->getMessageLabel()->getStringValue(), c.message);
    ASSERT_TRUE(driver.tap("btn_confirm"));  // the player closes the message
    // The weapon lives only for this round of the loop, so its card has to go first.
    card->removeFromParent();
  }
}

TEST_F(ItemDetailLayerTest, HeroCardShowsItsFatesAndAViewOnlyCardClosesOnBothButtons) {
  Hero hero;
  hero.SetID(28);  // two fates: ids 1 and 3
  auto* card = new ItemDetailLayer();
  // Index 0 opens the card for a line-up place; the views further down pass -1 and become
  // view-only.
  card->SetHero(&hero, 0);
  scene->addChild(card, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
  auto* fate0 = dynamic_cast<engine::LabelWidget*>(card->GetUIWidget("message_0"));
  auto* fate1 = dynamic_cast<engine::LabelWidget*>(card->GetUIWidget("message_1"));
  // The fate ids pick the texts: 1 reads V_1, "Brothers", and 3 reads V_3, "Blade". The four
  // labels left over must be hidden.
  EXPECT_EQ(fate0->getStringValue(), "Brothers");
  EXPECT_EQ(fate0->getColor(), engine::Color3B(166, 166, 166));
  EXPECT_EQ(fate1->getStringValue(), "Blade");
  for (const char* name : {"message_2", "message_3", "message_4", "message_5"})
    EXPECT_FALSE(card->GetUIWidget(name)->isVisible()) << name;
  auto* drag = dynamic_cast<engine::ScrollView*>(card->GetUIWidget("ItemDrag"));
  // With two fates the scrolled content is 44 taller than its window.
  EXPECT_FLOAT_EQ(drag->getInnerContainerSize().height, drag->getSize().height + 44);

  card->removeFromParent();  // done with the first card
  // A press closes the view, so each button needs a fresh one.
  for (bool right : {true, false}) {
    auto* view = new ItemDetailLayer();
    view->SetHero(&hero, -1);
    view->m_keep = false;
    view->UseBtnEvent();
    // A tag of its own lets the check after the tap look for this view alone.
    scene->addChild(view, ItemDetailLayer::kZOrder, 20000);
    EXPECT_EQ(dynamic_cast<engine::Button*>(view->GetUIWidget("btn_right"))->getTitleText(), "OK");
    EXPECT_EQ(dynamic_cast<engine::Button*>(view->GetUIWidget("btn_left"))->getTitleText(), "Back");
    EXPECT_EQ(view->GetLookType(), kLookView);
    ASSERT_TRUE(driver.tap(view->GetUIWidget(right ? "btn_right" : "btn_left")));
    EXPECT_EQ(scene->getChildByTag(20000), nullptr);
  }
}

TEST_F(ItemDetailLayerTest, OwnSkillLeftButtonOnlyHidesTheCard) {
  Skill own(1025);
  auto* card = new ItemDetailLayer();
  card->SetCurrentEquipment(&own, 0, 0);
  card->m_keep = false;
  card->UseBtnEvent();  // as the hero info panel opens it
  scene->addChild(card, ItemDetailLayer::kZOrder, ItemDetailLayer::kTag);
  EXPECT_EQ(card->GetLookType(), kLookSkill);
  ASSERT_TRUE(driver.tap(card->GetUIWidget("btn_left")));
  // The card is hidden but still a child of the scene, unlike the view-only card, which is
  // removed.
  EXPECT_EQ(card->getParent(), scene);
  EXPECT_FALSE(card->GetVisible());
  EXPECT_EQ(card->GetSkillStep(), 0);
}

}  // namespace
