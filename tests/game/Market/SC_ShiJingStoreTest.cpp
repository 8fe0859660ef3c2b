#include "core/Common/TextFormat.h"
#include "core/Record/Consumable.h"
#include "core/Record/PlayerRecord.h"
#include "core/Record/gift_bag_data.h"
#include "MarketFixture.h"
#include "game/SLayer/ShareLayerManager.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/ShippedPictures.h"

namespace {

// 6071 (star 8) and 6014 (star 6) are sold in the store, 6084 and 6094 are packs; 6999 has no record.
class StoreTest : public market_test::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    offers({{6071, 50, 40, 80}, {6014, 20, 15, 0}, {6999, 5, 5, 0}}, {{6084, 120, 100, 80}, {6094, 600, 450, 80}});
  }
  engine::Widget* row(const std::string& name, const char* part) const { return in(name, part); }
  bool rowShows(const std::string& name, const char* part) const {
    engine::Widget* w = row(name, part);
    return w && w->isVisible();
  }
  SC_ShiJing* screen = nullptr;
};

TEST_F(StoreTest, OpeningOnTheStoreShowsItsRowsAtOnceOverTheRecruitBackground) {
  screen = enter(SC_ShiJing::kStateDaoJu);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateDaoJu);
  EXPECT_EQ(screen->getBackground(), "SJ27.png");
  EXPECT_TRUE(visible("ShiJing_Drag"));
  EXPECT_FALSE(visible("lay_XunFang"));
  EXPECT_NE(driver.find("store_row_6071"), nullptr);
  EXPECT_NE(driver.find("store_row_6014"), nullptr);
  EXPECT_EQ(driver.find("store_row_6999"), nullptr);  // no record: not shown
  // Reduced by the 80 code: both prices; any other code: the list price only, the charge kept.
  EXPECT_TRUE(rowShows("store_row_6071", "row_charged"));
  EXPECT_FALSE(rowShows("store_row_6014", "row_charged"));
  EXPECT_TRUE(rowShows("store_row_6014", "row_price"));
  EXPECT_EQ(screen->getPriceByID(6014), 15);
  EXPECT_EQ(screen->getPriceByID(6999), 0);
  // The better item first, each row 203 points below the one before.
  EXPECT_GT(driver.find("store_row_6071")->getPositionY(), driver.find("store_row_6014")->getPositionY());
}

TEST_F(StoreTest, APouchSaysHowMuchItHoldsInItsRowAndItsDetail) {
  // The pouches' texts are formats of their record's shop value; shown bare they read "%d gold".
  const cConsumablesItem* pouch = CDataManager::Instance()->GetConsumables(6093);
  ASSERT_NE(pouch, nullptr);
  const std::string expected = TextFormat::format(text("Q188"), {pouch->shopValue});
  ASSERT_EQ(expected.find("%d"), std::string::npos);
  offers({{6093, 30, 30, 0}}, {});
  screen = enter(SC_ShiJing::kStateDaoJu);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(shows(expected));
  ASSERT_TRUE(driver.tap(row("store_row_6093", "row_frame")));
  harness->runFor(0.4);
  EXPECT_TRUE(visible("lay_Sure"));
  EXPECT_TRUE(shows(expected));
  EXPECT_FALSE(shows(text("Q188")));
}

TEST_F(StoreTest, AStoreGoodIsBoughtInAQuantityAtItsChargedPrice) {
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  screen = enter(SC_ShiJing::kStateDaoJu);
  ASSERT_TRUE(driver.tap(row("store_row_6014", "row_buy")));
  ASSERT_TRUE(driver.tap("add_btn"));
  ASSERT_TRUE(driver.tap("add_btn"));
  ASSERT_TRUE(driver.tap("ok_btn"));
  auto buys = sent("/stores", 1);
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_TRUE(hasField(buys[0].body, "prop_type=6014"));
  EXPECT_TRUE(hasField(buys[0].body, "num=3"));

  game::m_stores_create bought;
  game::Gift* g = bought.add_gifts();
  g->set_gift_type(6014);
  g->set_num(3);
  ASSERT_TRUE(answer("/stores", 1601, bought));
  EXPECT_EQ(player->getGoldNum(), 1000 - 3 * 15);  // the charged price, not the list price
  ASSERT_NE(player->getConsumableByType(6014), nullptr);
  EXPECT_EQ(player->getConsumableByType(6014)->getCount(), 3);
  EXPECT_TRUE(shows(text("A470")));
  ASSERT_TRUE(driver.tap("btn_confirm"));

  // From the detail panel the same dialog opens, and the panel closes.
  ASSERT_TRUE(driver.tap(row("store_row_6071", "row_frame")));
  harness->runFor(0.4);
  ASSERT_TRUE(driver.tap("btn_Buy"));
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateDaoJu);
  EXPECT_NE(driver.find("ok_btn"), nullptr);
}

// A good whose identifier lies among the packs' (6084-6115: the pouches) is still a good of the store:
// its detail panel's "Buy" opens the quantity dialog and buys it from the store, as its row does.
TEST_F(StoreTest, AGoodBoughtFromItsDetailIsBoughtAsFromItsRowWhateverItsIdentifier) {
  offers({{6093, 30, 30, 0}, {6014, 20, 15, 0}}, {});
  screen = enter(SC_ShiJing::kStateDaoJu);
  for (const char* good : {"store_row_6093", "store_row_6014"}) {
    SCOPED_TRACE(good);
    ASSERT_TRUE(driver.tap(row(good, "row_frame")));
    harness->runFor(0.4);
    ASSERT_TRUE(driver.tap("btn_Buy"));
    EXPECT_EQ(sent("/packages", 1).size(), 0u);
    ASSERT_TRUE(driver.tap("ok_btn"));
  }
  auto buys = sent("/stores", 1);
  ASSERT_EQ(buys.size(), 2u);
  EXPECT_TRUE(hasField(buys[0].body, "prop_type=6093"));
  EXPECT_TRUE(hasField(buys[1].body, "prop_type=6014"));
  EXPECT_TRUE(hasField(buys[0].body, "num=1"));
}

TEST_F(StoreTest, TheDetailPanelBlocksThePagesAndReturnsToTheTabItCameFrom) {
  screen = enter();
  ASSERT_TRUE(recruitState(0, 0, 0, 0));
  ASSERT_TRUE(driver.tap("btn_DaoJu"));
  EXPECT_EQ(screen->getBackground(), "BG2.png");
  ASSERT_TRUE(driver.tap(row("store_row_6014", "row_frame")));
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateSure);
  EXPECT_EQ(screen->getSelectedItem(), 6014);
  harness->runFor(0.4);
  EXPECT_TRUE(visible("lay_Sure"));
  EXPECT_TRUE(shows(text("Q30")));  // its description in the panel
  EXPECT_EQ(driver.find("btn_Buy")->getTag(), 6014);

  ASSERT_TRUE(driver.tap("btn_LiBao"));  // ignored while the panel is open
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateSure);
  ASSERT_TRUE(driver.tap("btn_Exit"));
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateDaoJu);
  EXPECT_FALSE(visible("lay_Sure"));
  ASSERT_TRUE(driver.tap("btn_XunFang"));
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateXunFang);
  EXPECT_EQ(screen->getBackground(), "SJ27.png");
}

TEST_F(StoreTest, APackBoughtFromItsRowChecksGoldAndDisappearsWhenBought) {
  PlayerRecord* player = PlayerRecord::GetSingletonPtr();
  player->setGoldNum(99);
  screen = enter(SC_ShiJing::kStateLiBao);
  ASSERT_TRUE(driver.tap(row("pack_row_6084", "row_buy")));
  EXPECT_EQ(sent("/packages", 1).size(), 0u);
  EXPECT_TRUE(shows(text("A160")));

  player->setGoldNum(500);
  screen = enter(SC_ShiJing::kStateLiBao);
  ASSERT_TRUE(driver.tap(row("pack_row_6084", "row_buy")));
  auto buys = sent("/packages", 1);
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_TRUE(hasField(buys[0].body, "prop_type=6084"));
  EXPECT_TRUE(hasField(buys[0].body, "num=1"));

  game::m_packages_create bought;
  game::Gift* g = bought.add_gifts();
  g->set_gift_type(6084);
  g->set_num(1);
  ASSERT_TRUE(answer("/packages", 1604, bought));
  EXPECT_EQ(player->getGoldNum(), 400);  // count x the charged price
  EXPECT_EQ(driver.find("pack_row_6084"), nullptr);
  EXPECT_NE(driver.find("pack_row_6094"), nullptr);
  ASSERT_NE(player->getConsumableByType(6084), nullptr);
  EXPECT_EQ(gift_bag_data::instance()->get_num(), 1);
  EXPECT_TRUE(shows(text("A470")));
}

TEST_F(StoreTest, APackBoughtFromItsDetailSkipsTheGoldCheckAndAnEmptyReplyChangesNothing) {
  PlayerRecord::GetSingletonPtr()->setGoldNum(0);
  screen = enter(SC_ShiJing::kStateLiBao);
  ASSERT_TRUE(driver.tap(row("pack_row_6084", "row_frame")));
  harness->runFor(0.4);
  // Two contents: the content is 322 high and its rows start 62 below the rows' own height.
  auto* content = dynamic_cast<engine::ScrollView*>(driver.find("Drag_Sure"));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->getInnerContainerSize().height, 322);
  ASSERT_NE(driver.find("sure_row_1"), nullptr);
  EXPECT_EQ(driver.find("sure_row_0")->getPositionY(), 250 - 62);
  EXPECT_EQ(driver.find("sure_row_1")->getPositionY(), 250 - 62 - 125);

  ASSERT_TRUE(driver.tap("btn_Buy"));
  EXPECT_EQ(sent("/packages", 1).size(), 1u);  // the server judges
  EXPECT_EQ(screen->getState(), SC_ShiJing::kStateLiBao);
  ASSERT_TRUE(answer("/packages", 1604, game::m_packages_create()));
  EXPECT_NE(driver.find("pack_row_6084"), nullptr);
  EXPECT_FALSE(shows(text("A470")));
}

}  // namespace

namespace {

// Every control a player must reach is touchable where the market opens, a player who has never
// recharged included: the recharge button lies clear of the player info board's touch panels.
TEST_F(StoreTest, EveryControlAPlayerMustReachIsTouchableWhereTheMarketOpens) {
  tests::addShippedPictures();
  screen = enter(SC_ShiJing::kStateDaoJu);
  ASSERT_NE(screen, nullptr);
  for (const char* name : {"btn_Recharge", "btn_XunFang", "btn_DaoJu", "btn_LiBao"}) EXPECT_TRUE(driver.reaches(name));
  ASSERT_TRUE(driver.tap("btn_Recharge"));
  engine::Node* shop = screen->getChildByTag(ShareLayerManager::kRecharge);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->isVisible());
}

}  // namespace
