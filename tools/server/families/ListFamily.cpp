// The owned lists that the login road reads, and the shop lists.
#include "protobuf/game.pb.h"
#include "tools/server/Router.h"
#include "tools/server/StaticTables.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {
// Consumables with a shop value above 0 are sold in the store at that price.
game::m_stores_index storeList(const StaticTables& tables) {
  game::m_stores_index r;
  for (const auto& row : tables.table("consumables").rows()) {
    const int price = row.integer("shop_value");
    if (price <= 0) continue;
    game::Item* i = r.add_items();
    i->set_gift_type(row.id());
    i->set_price(price);
    i->set_discount(price);
  }
  return r;
}

game::m_packages_index packageList(const StaticTables& tables) {
  game::m_packages_index r;
  const game::m_stores_index store = storeList(tables);
  for (int i = 0; i < store.items_size() && i < 2; ++i) {
    game::Item* item = r.add_items();
    item->set_gift_type(store.items(i).gift_type());
    item->set_price(store.items(i).price() * 5);
    item->set_discount(store.items(i).price() * 4);
  }
  return r;
}
}  // namespace

void addListFamily(Router& router) {
  router.game("GET", "/cards", 109, [](Call& call) { call.reply(call.me().cards); });
  router.game("GET", "/card_ghosts", 110, [](Call& call) { call.reply(call.me().ghosts); });
  router.game("GET", "/equips", 111, [](Call& call) { call.reply(call.me().equips); });
  router.game("GET", "/skills", 112, [](Call& call) { call.reply(call.me().skills); });
  router.game("GET", "/props", 701, [](Call& call) { call.reply(call.me().props); });
  router.game("GET", "/fragments", 801, [](Call& call) { call.reply(call.me().fragments); });
  router.game("GET", "/renowns", 206, [](Call& call) { call.reply(call.me().renowns); });
  router.game("GET", "/stores", 1602, [](Call& call) { call.reply(storeList(call.tables())); });
  router.game("GET", "/packages", 1603, [](Call& call) { call.reply(packageList(call.tables())); });
}

}  // namespace zyn_server
