/*
 * Checks the order of the goods list and the removal rule of the gift bag list. Both lists are
 * singletons, which each test creates and destroys itself. Only the goods test needs the world's
 * tables, because its sort looks up consumable stars.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Record/shop_lists.h"

using ShopLists = testworld::WorldTest;  // consumables 6001 (star byte 12) and 6002 (star byte 30)

TEST_F(ShopLists, GoodsSortWithoutRecordFirstThenByStar) {
  item_to_buy_data::create();
  auto* shop = item_to_buy_data::instance();
  shop->add_item(6001, 20, 16, 80);
  shop->add_item(2001, 5, 5, 100);  // no consumable record
  shop->add_item(6002, 50, 40, 80);
  shop->add_item(21002, 1, 1, 100);  // no consumable record
  // 2001 and 21002 have no consumable record and come first, here in the order they were added;
  // then star 30 goes before star 12.
  shop->SortBuyVec();
  ASSERT_EQ(shop->get_num(), 4);
  EXPECT_EQ(shop->get_item(0)->gift_type, 2001);
  EXPECT_EQ(shop->get_item(1)->gift_type, 21002);
  EXPECT_EQ(shop->get_item(2)->gift_type, 6002);
  EXPECT_EQ(shop->get_item(3)->gift_type, 6001);
  EXPECT_EQ(shop->get_item(3)->discount, 16);
  EXPECT_EQ(shop->get_item(4), nullptr);
  shop->clear();
  EXPECT_EQ(shop->get_num(), 0);
  item_to_buy_data::destory();
  EXPECT_EQ(item_to_buy_data::instance(), nullptr);
}

TEST(GiftBags, RemoveTakesOnlyTheFirstOfAType) {
  gift_bag_data::create();
  auto* bags = gift_bag_data::instance();
  bags->add_item(6084, 100, 80, 80);
  bags->add_item(6094, 300, 300, 100);
  bags->add_item(6084, 90, 70, 80);
  // Drops the bag priced 100. The later 6084, priced 90, stays and moves up to index 1.
  bags->remove_item(6084);
  ASSERT_EQ(bags->get_num(), 2);
  EXPECT_EQ(bags->get_item(0)->gift_type, 6094);
  EXPECT_EQ(bags->get_item(1)->price, 90);
  bags->remove_item(1);  // absent: nothing happens
  EXPECT_EQ(bags->get_num(), 2);
  gift_bag_data::destory();
  EXPECT_EQ(gift_bag_data::instance(), nullptr);
}
