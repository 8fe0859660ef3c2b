/*
 * Runs the equipment bag through its listing, its sell mode and its item card, and the line-up
 * overview through its opening. Pieces are put into the record before the screen is entered,
 * because the list is built from the record. In sell mode taps mark pieces, the sell button sends
 * them, possibly after a question, and coins and list change on the reply. The sale fixture adds
 * the price texts, so that what is listed can be compared with what is paid.
 */
#include "game/Scene/SC_Zhuangbei.h"

#include "LineUpFixture.h"
#include "core/Record/Horse.h"
#include "core/Record/Ornament.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/Common/Alert.h"
#include "game/Layer/ItemDetailLayer.h"
#include "game/Scene/SC_ZhenRong.h"

namespace {

using lineup_test::LineUpFixture;

class SC_ZhuangbeiTest : public LineUpFixture {
 protected:
  // Adds the item card's layout to those of the base fixture, before any test creates the bag
  // screen.
  void SetUp() override {
    LineUpFixture::SetUp();
    const std::string src = std::getenv("ZYN_SOURCE_DIR") ? std::getenv("ZYN_SOURCE_DIR") : ".";
    folders.writeResource("res/CH_ItemDetail.json.ljs", tests::TempFolders::readFile(src + "/res-src/layouts/ItemDetail.json"));
  }
  SC_Zhuangbei* enter() {
    SC_Zhuangbei* screen = SC_Zhuangbei::create();
    mgr->changeSceneToscene(SS_Zhuangbei, screen, false);
    settle();
    return screen;
  }
  // Makes a horse of the given level and hands it to the record. Level matters to the sale tests,
  // as the price depends on it.
  Horse* horse(const std::string& uid, int level) {
    Horse* h = new Horse(4001);  // four stars
    h->setUniqueId(uid);
    h->setLevel(level);
    rec->AddHorse(h);
    return h;
  }
  std::string cell(int i) const { return SC_Zhuangbei::cellButtonName(i); }
};

TEST_F(SC_ZhuangbeiTest, TheBagOpensOnWeaponsWithTheirButtonHighlighted) {
  for (int i = 0; i < 3; ++i) weapon("w" + std::to_string(i), 0);
  SC_Zhuangbei* screen = enter();
  EXPECT_EQ(screen->getLookType(), Look_Weapon);
  EXPECT_EQ(dynamic_cast<engine::Button*>(driver.find("btn_weapons"))->getNormalTexture(), "Gy125.png");
  EXPECT_EQ(screen->getCells().size(), 3u);
  // Three pieces need 390 and six need 780, so a row of three takes 390. The short list is
  // stretched to 625, while the long one keeps its own height.
  EXPECT_FLOAT_EQ(screen->getInnerHeight(), 625);  // 390 is below 620
  for (int i = 3; i < 6; ++i) weapon("w" + std::to_string(i), 0);
  // The three new weapons went into the record behind the open screen's back. Switching to another
  // list and back makes it read them.
  ASSERT_TRUE(driver.tap("btn_all"));
  ASSERT_TRUE(driver.tap("btn_weapons"));
  EXPECT_FLOAT_EQ(screen->getInnerHeight(), 780);
}

TEST_F(SC_ZhuangbeiTest, SellModeListsOnlyThePiecesInTheBagAndBackShowsTheWornOnesAgain) {
  std::vector<Hero*> heroes = lineUpOf({1});
  // A worn piece is linked from both sides: it carries the position the hero gives for kind 4, and
  // the hero points to it. Position 0 marks a piece lying in the bag.
  Weapon* worn = weapon("worn", heroes[0]->GetEquPostion(4));
  heroes[0]->SetWeapon(worn);
  weapon("spare", 0);
  SC_Zhuangbei* screen = enter();
  EXPECT_EQ(screen->getCells().size(), 2u);
  // The sell button has two roles. Outside sell mode this tap enters it; inside, the next tap
  // submits the marked pieces.
  ASSERT_TRUE(driver.tap("btn_sell"));
  EXPECT_TRUE(screen->isSelling());
  ASSERT_EQ(screen->getCells().size(), 1u);
  EXPECT_EQ(screen->getCells()[0].piece->getUniqueId(), "spare");
  ASSERT_TRUE(driver.tap("btn_sell"));  // nothing marked: nothing sent
  EXPECT_EQ(sentTo("/equips/sold"), 0);
  ASSERT_TRUE(driver.tap("btn_back"));
  EXPECT_FALSE(screen->isSelling());
  EXPECT_EQ(screen->getLookType(), Look_Weapon);
  EXPECT_EQ(screen->getCells().size(), 2u);
}

TEST_F(SC_ZhuangbeiTest, SellingAValuablePieceAsksFirstAndCreditsThePriceOfTheLevelBelow) {
  Horse* strong = horse("h5", 5);
  SC_Zhuangbei* screen = enter();
  ASSERT_TRUE(driver.tap("btn_horses"));
  ASSERT_TRUE(driver.tap("btn_sell"));
  ASSERT_TRUE(driver.tap(cell(0)));
  EXPECT_EQ(screen->getSellList(), (std::vector<int>{0}));
  ASSERT_TRUE(driver.tap("btn_sell"));
  ASSERT_TRUE(kiro::Alert::isShowing());  // four stars and level 5: asked first
  EXPECT_EQ(sentTo("/equips/sold"), 0);
  // The sale pays for one level less than the piece has, so a level 5 horse pays the level 4
  // price. It is worked out before the reply, which takes the horse out of the record.
  const int credit = SC_Zhuangbei::salePrice(strong, 4);
  EXPECT_LT(credit, SC_Zhuangbei::salePrice(strong, 5));
  ASSERT_TRUE(driver.tap("btn_ok"));  // the alert's OK
  harness.runFrames(1);
  ASSERT_EQ(sentTo("/equips/sold"), 1);
  EXPECT_EQ(lastForm("/equips/sold"), "equips[]=h5");
  // Read just before the reply, so that the difference afterwards is the sale alone.
  const int coins = rec->getCoinNum();
  game::m_equips_sold sold;
  sold.set_ok(1);
  ASSERT_TRUE(answer("/equips/sold", 303, sold));
  EXPECT_EQ(rec->getCoinNum(), coins + credit);
  EXPECT_EQ(rec->GetHorseNum(), 0);
  EXPECT_TRUE(screen->getCells().empty());
  EXPECT_TRUE(screen->isSelling());  // a sale keeps the mode
  ASSERT_NE(MessageLayer::peekInstance(), nullptr);
}

// The price a piece is listed at is the one its sale pays (the level below its own, as the server
// credits it), and a piece whose record has no sale price says that it sells for nothing, and so
// does its sale.
class SC_ZhuangbeiSaleTest : public SC_ZhuangbeiTest {
 protected:
  // Extends the parent's table, so the texts the bag tests already rely on stay available.
  std::vector<std::pair<std::string, std::string>> texts() const override {
    auto t = SC_ZhuangbeiTest::texts();
    t.insert(t.end(), {{"A469", "Sells for %d"}, {"T_1", "Sells for nothing"}, {"A639", "You received "},
                       {"A76", "Silver"}, {"T_2", "Sold. The pieces paid no silver."}});
    return t;
  }
  // Compares whole texts, not parts of them: "Sells for 1" would not match a label that reads
  // "Sells for 12".
  bool shows(const std::string& text) {
    const auto all = driver.visibleTexts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Marks the first piece, sells it (through the question a valuable piece asks) and answers.
  void sellFirst() {
    // Enters sell mode itself, so a caller must have left it. Otherwise this first tap would count
    // as a submit. A failing ASSERT ends just this helper, and the calling test goes on.
    ASSERT_TRUE(driver.tap("btn_sell"));
    ASSERT_TRUE(driver.tap(cell(0)));
    ASSERT_TRUE(driver.tap("btn_sell"));
    if (kiro::Alert::isShowing()) {
      // Taps a point instead of a widget name: 320 - 105 = 215 across and 480 - 90 = 390 up.
      harness.tap(engine::Point(320 - 105, 480 - 90));  // the alert's OK
      harness.runFrames(1);
    }
    game::m_equips_sold sold;
    sold.set_ok(1);
    ASSERT_TRUE(answer("/equips/sold", 303, sold));
  }
};

TEST_F(SC_ZhuangbeiSaleTest, ThePriceListedIsWhatTheSalePaysAndASaleForNothingSaysSo) {
  Weapon* priced = weapon("priced", 0);
  priced->setLevel(3);
  Ornament* free = new Ornament(5001);  // no sale price in its record
  free->setUniqueId("free");
  free->setLevel(1);
  rec->AddOrnament(free);
  enter();
  // The weapon is at level 3, so the price of level 2 is expected both on the list and in the
  // coins. The check below makes sure the two prices differ, or a mix-up would go unseen.
  const int pays = SC_Zhuangbei::salePrice(priced, 2);
  ASSERT_LT(pays, SC_Zhuangbei::salePrice(priced, 3));
  ASSERT_TRUE(driver.tap("btn_sell"));
  EXPECT_TRUE(shows("Sells for " + std::to_string(pays)));
  // Leaves sell mode again, since sellFirst() starts by entering it.
  ASSERT_TRUE(driver.tap("btn_back"));
  const int coins = rec->getCoinNum();
  sellFirst();
  EXPECT_EQ(rec->getCoinNum(), coins + pays);
  EXPECT_TRUE(shows("You received " + std::to_string(pays) + " Silver"));
  // The notice is confirmed first. Then the back button is needed, because a sale keeps the screen
  // in sell mode.
  ASSERT_TRUE(driver.tap("btn_confirm"));
  ASSERT_TRUE(driver.tap("btn_back"));

  ASSERT_TRUE(driver.tap("btn_ornaments"));
  ASSERT_TRUE(driver.tap("btn_sell"));
  EXPECT_TRUE(shows("Sells for nothing"));
  ASSERT_TRUE(driver.tap("btn_back"));
  sellFirst();
  // The second sale adds nothing, so the total is still the coins at the start plus the first
  // sale's price.
  EXPECT_EQ(rec->getCoinNum(), coins + pays);
  EXPECT_TRUE(shows("Sold. The pieces paid no silver."));
}

TEST_F(SC_ZhuangbeiTest, APlainPieceSellsAtOnceAndATapUnmarksIt) {
  weapon("a", 0);
  weapon("b", 0);
  SC_Zhuangbei* screen = enter();
  ASSERT_TRUE(driver.tap("btn_sell"));
  ASSERT_TRUE(driver.tap(cell(0)));
  ASSERT_TRUE(driver.tap(cell(1)));
  // A second tap on a marked cell takes the mark off: 0, 1, 0 leaves index 1, which is piece "b".
  // The list holds cell indices, while the form sends unique ids.
  ASSERT_TRUE(driver.tap(cell(0)));
  EXPECT_EQ(screen->getSellList(), (std::vector<int>{1}));
  ASSERT_TRUE(driver.tap("btn_sell"));
  // A level 1 weapon raises no question, so the request is already out when the tap returns.
  EXPECT_FALSE(kiro::Alert::isShowing());
  EXPECT_EQ(lastForm("/equips/sold"), "equips[]=b");
}

TEST_F(SC_ZhuangbeiTest, APieceOpensTheCardThatEnhancesItAndTheListFollows) {
  Weapon* w = weapon("w", 0);
  rec->setCoinNum(100000);  // what the enhancement costs
  SC_Zhuangbei* screen = enter();
  ASSERT_TRUE(driver.tap(cell(0)));
  ASSERT_TRUE(screen->getCard()->isVisible());
  // Taps at most three times and stops as soon as a request has gone out, so that exactly one is
  // there to be answered.
  for (int i = 0; i < 3 && sentTo("/equips/w") == 0; ++i) ASSERT_TRUE(driver.tap("btn_right")) << i;
  ASSERT_EQ(sentTo("/equips/w"), 1);
  game::m_equips_update reply;
  reply.set_level(2);
  ASSERT_TRUE(answer("/equips/w", 301, reply));
  // The new level comes from the reply: the weapon started at 1 and the server says 2.
  EXPECT_EQ(w->getLevel(), 2);
  EXPECT_TRUE(harness.log().contains("equip update to: 2"));
  harness.runFor(5.0);  // the enhancement effect holds the screen for a while
  ASSERT_TRUE(driver.tap("btn_close"));
  EXPECT_FALSE(screen->getCard()->isVisible());
}

class SC_ZhenRongTest : public LineUpFixture {};

TEST_F(SC_ZhenRongTest, TheOverviewHoldsTheHeroOverlaysAndIsTheLineUpScreensWayBack) {
  lineUpOf({1, 28});
  SC_ZhenRong* screen = SC_ZhenRong::create();
  mgr->changeSceneToscene(SS_ZhenRong, screen, false);
  settle();
  EXPECT_EQ(DataContainer::getInstance()->getParentScene(), SS_ZhenRong);
  ShareLayerManager* shared = ShareLayerManager::GetSingletonPtr();
  // The shared overlays live outside any one screen and are attached to the screen being shown, so
  // their parent has to be this one.
  EXPECT_EQ(shared->GetLayer(ShareLayerManager::kHeroList)->getParent(), screen);
  EXPECT_EQ(shared->GetLayer(ShareLayerManager::kHeroInfo)->getParent(), screen);
  EXPECT_TRUE(driver.find("heroListBg")->isVisible());
}

}  // namespace
