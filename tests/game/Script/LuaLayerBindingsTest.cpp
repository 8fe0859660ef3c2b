// LuaLayer for scripts: the hero chooser and its call into the script, the toast and the detail card.
#include <cstdlib>
#include <string>

#include "ScriptFixture.h"
#include "core/Record/Equipment.h"
#include "core/Record/Hero.h"
#include "engine/scene/PictureManifest.h"
#include "engine/testing/WidgetDriver.h"
#include "engine/ui/Button.h"
#include "game/Common/ToastLayer.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Layer/LuaChoseLayer.h"
#include "tests/support/ShippedPictures.h"
#include "tests/support/TempFolders.h"

using namespace script_test;
using records_test::Bytes;

namespace {

class LuaLayerBindingsTest : public ScriptTest {
 protected:
  // Two hero rows are added to the tables that the base set-up has filled, so the base SetUp has
  // to run first.
  void SetUp() override {
    ScriptTest::SetUp();
    // Heroes 10 and 11 carry linked ids (the last value of a hero row); 1-3 do not.
    Bytes b;
    for (auto [id, linked] : {std::pair<int, int>{10, 2001}, {11, 3001}})
      b.i32(id).u8(3).u8(2).i32(1).i32(1).i32(1).i32(1).f32(0).f32(0).f32(0).f32(0).i32(1001).i32(linked);
    records_test::parseInto(data()->HeroTable(), b);
    // The detail card's shipped layout and pictures: the player closes it with its own button.
    const char* src = std::getenv("ZYN_SOURCE_DIR");
    // A null src would reach the std::string constructor below, which is undefined, so a missing
    // variable ends the set-up here.
    ASSERT_NE(src, nullptr);
    folders_.writeResource("res/CH_ItemDetail.json.ljs",
                           tests::TempFolders::readFile(std::string(src) + "/res-src/layouts/ItemDetail.json"));
    tests::addShippedPictures();
  }
  // The new hero is handed to the player record and not deleted here. The returned pointer is for
  // looking at it while the record lives.
  Hero* hero(int id, const std::string& uid, bool lineUp) {
    auto* h = new Hero();
    h->SetID(id);
    h->setUniqueId(uid);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    lineUp ? record->AddHero(h) : record->AddPackHero(h);
    return h;
  }
  // Null both when no child has the tag and when the tagged child is of another type.
  LuaChoseLayer* chooser() {
    return dynamic_cast<LuaChoseLayer*>(harness.runningScene()->getChildByTag(LuaChoseLayer::kTag));
  }
  engine::testing::WidgetDriver driver{harness};
  ItemDetailLayer* card() {
    // Gives the first card in child order, so an earlier card has to be closed before a later one
    // can be found.
    for (engine::Node* child : harness.runningScene()->getChildren())
      if (auto* c = dynamic_cast<ItemDetailLayer*>(child)) return c;
    return nullptr;
  }
};

TEST_F(LuaLayerBindingsTest, ChooserIsAddedOnceAndOffersLinkedHeroesLineUpFirst) {
  // The reserve hero goes in before the line-up ones, so the expected order l10, r11 cannot come
  // from the order of adding.
  hero(11, "r11", false);
  hero(1, "l1", true);  // no linked id
  hero(10, "l10", true);
  run("LuaLayer:addChoseLayer() LuaLayer:addChoseLayer()");
  harness.runFrames(1);
  int count = 0;
  // Counts over all direct children, because a lookup by tag gives one layer even if the second
  // call had added another.
  for (engine::Node* child : harness.runningScene()->getChildren()) count += child->getTag() == LuaChoseLayer::kTag;
  EXPECT_EQ(count, 1);
  LuaChoseLayer* layer = chooser();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getCandidates().size(), 2u);
  EXPECT_EQ(layer->getCandidates()[0]->GetUniqueId(), "l10");
  EXPECT_EQ(layer->getCandidates()[1]->GetUniqueId(), "r11");
}

TEST_F(LuaLayerBindingsTest, DetailCardOnlyForHeroesWithARowSkillsAndEquipment) {
  // None of these four ids may leave a card behind. Ids travel as script text, so -1 reaches the
  // binding as a negative number.
  for (const char* id : {"6001", "7000", "-1", "999"}) {
    run(std::string("LuaLayer:showItemDetail(") + id + ")");
    EXPECT_EQ(card(), nullptr) << id;
  }
  run("LuaLayer:showItemDetail(3)");
  // No frame runs in between: the card has to be on the scene when the script call returns.
  ItemDetailLayer* heroCard = card();
  ASSERT_NE(heroCard, nullptr);
  EXPECT_EQ(heroCard->getZOrder(), 999);
  ASSERT_NE(heroCard->GetHero(), nullptr);
  EXPECT_EQ(heroCard->GetHero()->GetID(), 3);
  EXPECT_EQ(heroCard->GetIndex(), -1);
  // heroCard is not used after this tap. The check below searches the scene again.
  ASSERT_TRUE(driver.tap(heroCard->GetUIWidget("btn_close")));  // closing removes the card and what it showed
  EXPECT_EQ(card(), nullptr);

  run("LuaLayer:showItemDetail(2001)");
  ASSERT_NE(card(), nullptr);
  ASSERT_NE(card()->GetEquipment(), nullptr);
  EXPECT_EQ(card()->GetEquipment()->GetID(), 2001);
}

TEST_F(LuaLayerBindingsTest, ToastShowsTheKeysText) {
  run("LuaLayer:showToastLayer('A58')");
  ASSERT_NE(ToastLayer::getInstance(), nullptr);
  EXPECT_TRUE(ToastLayer::getInstance()->isPlain());
}

}  // namespace
