// PlayerRecord for scripts: hero lists, items, currencies and the screens opened from it.
#include "ScriptFixture.h"
#include "core/Net/MessageKeys.h"
#include "core/Record/Consumable.h"
#include "core/Record/Hero.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "game/Layer/ChuangGuanGift.h"
#include "game/Layer/ZhiDianReslt.h"

using namespace script_test;

namespace {

class PlayerRecordBindingsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    record = PlayerRecord::GetSingletonPtr();
    // Listening starts after the base set-up, so keys published there are not counted.
    keys.listen(msgkey::kPlayerChanged);
  }
  // The record takes the new hero: true puts it in the line-up, false in the reserve. The tests
  // keep the pointer just to look at it.
  Hero* hero(int id, const std::string& uid, bool lineUp) {
    auto* h = new Hero();
    h->SetID(id);
    h->setUniqueId(uid);
    if (lineUp)
      record->AddHero(h);
    else
      record->AddPackHero(h);
    return h;
  }
  void stack(int id, int count) {
    auto* c = new Consumable(id);
    c->setCount(count);
    record->addConsumable(c);
  }
  // Goes stale when the singleton is destroyed, so a test that does this has to fetch it again.
  PlayerRecord* record = nullptr;
  records_test::KeyRecorder keys;
};

TEST_F(PlayerRecordBindingsTest, HeroListsGiveFiveValuesAndNothingOutOfRange) {
  hero(1, "a", true);
  hero(3, "b", false);
  // Positions count from 0, unlike Lua's own arrays.
  run("head, star, name, id, level = PlayerRecord:getHero(0)");
  EXPECT_EQ(global("star"), "3");
  EXPECT_EQ(global("id"), "1");
  EXPECT_EQ(global("level"), std::to_string(record->GetHero(0)->GetLevel()));
  EXPECT_EQ(global("name"), record->GetHero(0)->GetHeroName());
  EXPECT_EQ(eval("PlayerRecord:getHeroNum()"), "1");
  EXPECT_EQ(eval("PlayerRecord:getPackHeroNum()"), "1");
  // select(4, ...) skips head, star and name, and the assignment in eval keeps the next value, the
  // id.
  EXPECT_EQ(eval("select(4, PlayerRecord:getPackHero(0))"), "3");
  // Position 1 is one past the single hero in each list, and the sorted list is empty as sortHero
  // has not run. A count of 0 means no value at all; a returned nil would count as 1.
  for (const char* call : {"PlayerRecord:getHero(1)", "PlayerRecord:getHero(-1)", "PlayerRecord:getPackHero(1)",
                           "PlayerRecord:getAllHeroSort(0)"})
    EXPECT_EQ(resultCount(call), 0) << call;
}

TEST_F(PlayerRecordBindingsTest, SortedListPutsHigherStarsFirstAndForgetsDeletedHeroes) {
  // Added in rising star order, so the expected 3,2,1 is the exact reverse and needs a real sort.
  hero(1, "a", true);   // star 3
  hero(2, "b", true);   // star 4
  hero(3, "c", false);  // star 5
  run("PlayerRecord:sortHero()");
  run("ids = {} for i = 0, 2 do ids[#ids + 1] = select(4, PlayerRecord:getAllHeroSort(i)) end "
      "r = table.concat(ids, ',')");
  EXPECT_EQ(global("r"), "3,2,1");
  EXPECT_EQ(resultCount("PlayerRecord:getAllHeroSort(3)"), 0);
  // The heroes of the sorted list belonged to this record. The list has to be empty afterwards
  // even though no new sort runs, or it would give out heroes that are gone.
  PlayerRecord::destroyInstance();
  record = PlayerRecord::GetSingletonPtr();
  EXPECT_EQ(resultCount("PlayerRecord:getAllHeroSort(0)"), 0);
}

TEST_F(PlayerRecordBindingsTest, UniqueIdLooksAtReserveHeroesFirst) {
  // The line-up hero is added first under the same id, so getting "reserve" depends on the search
  // order and not on age.
  hero(2, "lineup", true);
  hero(2, "reserve", false);
  EXPECT_EQ(eval("PlayerRecord:getHeroUniqueId(2)"), "reserve");
  EXPECT_EQ(resultCount("PlayerRecord:getHeroUniqueId(3)"), 0);
}

TEST_F(PlayerRecordBindingsTest, HasItemDefaultsToOneItemOfLevelOne) {
  stack(6001, 1);
  EXPECT_EQ(eval("PlayerRecord:hasItem(6001)"), "true");
  EXPECT_EQ(eval("PlayerRecord:hasItem(6001, 2)"), "false");
  EXPECT_EQ(eval("PlayerRecord:hasItem(6002)"), "false");
  // Lua would turn '6001' into a number on request, but the binding looks at the type and gives no
  // result.
  EXPECT_EQ(resultCount("PlayerRecord:hasItem('6001')"), 0);
}

TEST_F(PlayerRecordBindingsTest, GiftsComeAndGo) {
  // The arguments are unique id, item id, count and level. Stacked items go without a unique id,
  // while the weapon below is found again by its own.
  EXPECT_EQ(eval("PlayerRecord:addGift('', 6001, 3, 1)"), "true");
  EXPECT_EQ(eval("PlayerRecord:getDaojuNum(6001)"), "3");
  // A missing count means one: 3 - 1 leaves 2, and the call with 2 then brings it to 0.
  run("PlayerRecord:delItem('', 6001)");
  EXPECT_EQ(eval("PlayerRecord:getDaojuNum(6001)"), "2");
  run("PlayerRecord:delItem('', 6001, 2)");
  EXPECT_EQ(eval("PlayerRecord:getDaojuNum(6001)"), "0");
  EXPECT_EQ(eval("PlayerRecord:addGift('w1', 2001, 1, 1)"), "true");
  EXPECT_NE(record->GetWeaponByUniqueId("w1"), nullptr);
}

TEST_F(PlayerRecordBindingsTest, RemoveConsumableUsesOneItemAndDropsAnEmptyStack) {
  stack(6001, 2);
  run("PlayerRecord:removeConsumable(6001)");
  EXPECT_EQ(record->getConsumableByType(6001)->getCount(), 1);
  run("PlayerRecord:removeConsumable(6001)");
  // The used-up stack is gone from the record, not kept with a count of 0.
  EXPECT_EQ(record->getConsumableByType(6001), nullptr);
  run("PlayerRecord:removeConsumable(6001)");  // nothing left: nothing goes negative
  EXPECT_EQ(eval("PlayerRecord:getDaojuNum(6001)"), "0");
}

TEST_F(PlayerRecordBindingsTest, CurrencySettersPublishThePlayerKey) {
  // The fraction is cut off, not rounded: 120.7 becomes 120. Each of the three calls publishes the
  // key once.
  run("PlayerRecord:setYuanbao(120.7) PlayerRecord:setYinbi(55) PlayerRecord:addDrinkTi(40)");
  EXPECT_EQ(record->getGoldNum(), 120);
  EXPECT_EQ(eval("PlayerRecord:getYinbi()"), "55");
  EXPECT_EQ(record->getFightPowerNum(), 40);  // no upper limit
  EXPECT_EQ(keys.keys(),
            (std::vector<int>{msgkey::kPlayerChanged, msgkey::kPlayerChanged, msgkey::kPlayerChanged}));
  // Text that is not a number is refused before anything is published, so the count stays at 3.
  run("PlayerRecord:setYuanbao('x')");
  EXPECT_EQ(keys.keys().size(), 3u);
}

TEST_F(PlayerRecordBindingsTest, CountersAndTexts) {
  record->setLevel(12);
  record->setVipLevel(3);
  EXPECT_EQ(eval("PlayerRecord:getLevel()"), "12");
  EXPECT_EQ(eval("PlayerRecord:getVipLevel()"), "3");
  EXPECT_EQ(eval("PlayerRecord:isBindWeibo()"), "false");
  EXPECT_EQ(eval("PlayerRecord:getYaoqingMa()"), "nil");
  // Assigning a call without results also gives nil, so the count is needed to tell a returned nil
  // from nothing.
  EXPECT_EQ(resultCount("PlayerRecord:getYaoqingMa()"), 1);
  record->setWeibo("bound");
  record->setInvite_code("K7");
  EXPECT_EQ(eval("PlayerRecord:isBindWeibo()"), "true");
  EXPECT_EQ(eval("PlayerRecord:getYaoqingMa()"), "K7");
  EXPECT_EQ(eval("tolua.type(PlayerRecord:instance())"), "PlayerRecord");
}

TEST_F(PlayerRecordBindingsTest, TrainingResultGivesTheExperienceAtOnce) {
  Hero* h = hero(1, "a", true);
  // Read before the training, as the same hero object is changed in place.
  const int level = h->GetLevel();
  run("PlayerRecord:openResult(1, 1000)");
  // The full 1000 is still there after the level rise, so gaining levels does not use up
  // experience.
  EXPECT_EQ(h->GetExp(), 1000);
  EXPECT_GT(h->GetLevel(), level);
  // Each level gained brings 15 potential: two levels would give 30.
  EXPECT_EQ(h->GetPotential(), 15 * (h->GetLevel() - level));
  // The dialog was added last, so it is the last child of the scene.
  auto* dialog = dynamic_cast<ZhiDianReslt*>(harness.runningScene()->getChildren().back());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getZOrder(), 1);
}

TEST_F(PlayerRecordBindingsTest, GiftViewReplacesTheGiftListWithOneGift) {
  // This earlier gift has to be gone afterwards; otherwise the list would hold two.
  DataContainer::getInstance()->addGiftData(6002, "", 9, 3);
  run("PlayerRecord:getGiftView(6001, 'u1', 4)");
  const std::vector<Gift> gifts = DataContainer::getInstance()->getGiftData();
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0].type, 6001);
  EXPECT_EQ(gifts[0].uniqueId, "u1");
  EXPECT_EQ(gifts[0].count, 4);
  // The script passes no level, so the binding fills in 1.
  EXPECT_EQ(gifts[0].level, 1);
  auto* popup = dynamic_cast<ChuangGuanGift*>(harness.runningScene()->getChildren().back());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->isSweep());
}

TEST_F(PlayerRecordBindingsTest, ArmaturePlayerPlaysTheFirstMovementWhereItIsAsked) {
  // The order of the movements matters: "shine" comes first and is the one expected to play.
  folders_.writeResource("res/anim/stars.ExportJson",
                         R"({"version": 1, "armatures": [{"name": "stars", "size": [20, 20],
                             "movements": [{"name": "shine", "frames": 24}, {"name": "fade", "frames": 3}]}]})");
  folders_.writeResource("res/anim/fx0.png", "x");
  // The history is shared by all armatures, so earlier plays are cleared before it is read.
  engine::ArmatureAnimation::clearPlayHistory();
  run("a = PlayerRecord:ArmatureDataManager('fx', 'stars', 10)");
  EXPECT_EQ(eval("tolua.type(a)"), "Armature");
  auto* armature = dynamic_cast<engine::Armature*>(harness.runningScene()->getChildren().back());
  ASSERT_NE(armature, nullptr);
  EXPECT_EQ(armature->getPosition().x, 10);
  EXPECT_EQ(armature->getPosition().y, 0);  // a missing y counts 0
  ASSERT_FALSE(engine::ArmatureAnimation::getPlayHistory().empty());
  EXPECT_EQ(engine::ArmatureAnimation::getPlayHistory().back().movement, "shine");
  EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isFileLoaded("res/anim/stars.ExportJson"));

  // On a given parent at a given z-order; without x and y it stays where it was made.
  run("b = PlayerRecord:ArmatureDataManager('fx', 'stars', nil, nil, a, 7)");
  // The second armature hangs on the first, not on the scene, so it is looked for among that one's
  // children.
  ASSERT_EQ(armature->getChildren().size(), 1u);
  EXPECT_EQ(armature->getChildren()[0]->getZOrder(), 7);
  EXPECT_EQ(armature->getChildren()[0]->getPosition().x, 0);

  EXPECT_EQ(resultCount("PlayerRecord:ArmatureDataManager('fx', 'none')"), 0);
  // An x of the wrong type refuses the whole call, while nil above counts as left out.
  EXPECT_EQ(resultCount("PlayerRecord:ArmatureDataManager('fx', 'stars', 'x')"), 0);
  // The script's handles are dropped and collected before the armature manager goes, so that Lua
  // holds no armature past that point.
  run("a = nil b = nil collectgarbage()");
  engine::ArmatureDataManager::destroyInstance();
}

}  // namespace
