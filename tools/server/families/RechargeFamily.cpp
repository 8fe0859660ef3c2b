// Recharges: the products, orders and their payment, confirmation, check and cancellation, and the
// recharge milestones of the announcement board.
//
// An order is issued by /recharges/generate_orderno and paid through the channel: the channel's
// payment notice (POST /recharges/quelmora with the order, the amount, the paying user's channel
// token and "sign", the payment provider's HMAC of them under the key only it and the server hold)
// credits it, once. A notice without the provider's sign credits nothing, whoever sends it. The game's confirmation (/recharges) then answers with the gold the
// player holds; an order not paid yet is answered with error 9103 ("still being confirmed").
#include <algorithm>

#include "protobuf/game.pb.h"
#include "src/core/Net/RequestForms.h"
#include "tools/server/ChannelAccounts.h"
#include "tools/server/ErrorCode.h"
#include "tools/server/Holdings.h"
#include "tools/server/Rewards.h"
#include "tools/server/Router.h"
#include "tools/server/Signature.h"
#include "tools/server/StaticTables.h"
#include "tools/server/Transaction.h"
#include "tools/server/families/Families.h"

namespace zyn_server {

namespace {

struct ProductRow {
  const char* id;
  int price;  // in the VIP table's money unit
  int gold;
  int addition;
  int extra;
};

constexpr ProductRow kProducts[] = {
    {"d30", 25, 250, 0, 0},  // the monthly card: also 30 VIP days
    {"g6", 6, 60, 0, 0},       {"g30", 30, 300, 30, 0},    {"g98", 98, 980, 120, 10},
    {"g198", 198, 1980, 280, 20}, {"g328", 328, 3280, 500, 50}, {"g648", 648, 6480, 1200, 100},
};

const ProductRow* product(const std::string& id) {
  for (const ProductRow& p : kProducts) {
    if (id == p.id) return &p;
  }
  return nullptr;
}

// The first recharge brings these besides the gold.
const std::vector<std::pair<int, int>> kFirstCharge = {{Holdings::kGold, 100}, {6014, 2}, {2001, 1}};

// Recharge milestones: a total reached, claimable once.
struct Milestone {
  int price;
  std::vector<std::pair<int, int>> gifts;
};
const std::vector<Milestone>& milestones() {
  static const std::vector<Milestone> kRows = {
      {10, {{Holdings::kSilver, 5000}, {6014, 1}}},
      {50, {{Holdings::kGold, 50}, {6084, 1}}},
      {100, {{Holdings::kGold, 100}, {6069, 1}}},
  };
  return kRows;
}

constexpr int kOpen = 1, kCredited = 0, kCancelled = 3, kUnknown = -1;
constexpr int kStillConfirming = 9103;

int total(const Player& p) { return static_cast<int>(p.value("recharge.total")); }

void fillGifts(google::protobuf::RepeatedPtrField<game::Gift>* out, const std::vector<std::pair<int, int>>& items) {
  for (const auto& i : items) {
    game::Gift* g = out->Add();
    g->set_gift_type(i.first);
    g->set_num(i.second);
    g->set_level(1);
  }
}

// Credits a paid order to its player (gold, VIP total and level, monthly card days, first charge).
void credit(Transaction& tx, Player& p, const ProductRow& row, const std::string& receipt) {
  const bool first = total(p) == 0;
  p.profile.set_gold(p.profile.gold() + row.gold + row.addition + row.extra);
  p.setValue("recharge.total", total(p) + row.price);
  p.profile.set_vip(std::max(p.profile.vip(), Rewards::vipLevelFor(tx.tables(), total(p))));
  if (std::string(row.id) == "d30") p.profile.set_vip_days(p.profile.vip_days() + 30);
  if (first) {
    Rewards::giveAll(tx, p, kFirstCharge);
  }
  tx.sql("UPDATE recharge_orders SET status = ?, first = ?, credited_at = ? WHERE receipt = ?")
      .bind(1, kCredited)
      .bind(2, first ? 1 : 0)
      .bind(3, tx.now())
      .bind(4, receipt)
      .run();
}

struct Order {
  std::string playerId, productId;
  int status = kUnknown;
  bool first = false;
};

bool findOrder(Transaction& tx, const std::string& receipt, Order& out) {
  Statement q = tx.sql("SELECT player_id, product_id, status, first FROM recharge_orders WHERE receipt = ?");
  q.bind(1, receipt);
  if (receipt.empty() || !q.step()) return false;
  out.playerId = q.text(0);
  out.productId = q.text(1);
  out.status = static_cast<int>(q.integer(2));
  out.first = q.integer(3) != 0;
  return true;
}

// The order of a receipt when it is the signed player's; refuses any other.
Order ownOrder(Call& call) {
  Order o;
  if (!findOrder(call.tx(), call.field(reqfield::kReceipt), o) || o.playerId != call.me().id)
    call.refuse(error_code::kNotOwned, "no such order");
  return o;
}

}  // namespace

void addRechargeFamily(Router& router) {
  router.schema(
      "CREATE TABLE IF NOT EXISTS recharge_orders(receipt TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
      "product_id TEXT NOT NULL, status INTEGER NOT NULL, first INTEGER NOT NULL DEFAULT 0, "
      "created_at INTEGER NOT NULL, credited_at INTEGER)");
  router.schema("CREATE INDEX IF NOT EXISTS recharge_orders_by_age ON recharge_orders(created_at)");

  router.game("GET", reqpath::kRecharges, 1605, [](Call& call) {
    const Player& me = call.me();
    game::m_recharges_index r;
    for (const ProductRow& p : kProducts) {
      game::Product* out = r.add_products();
      out->set_product_id(p.id);
      out->set_price(static_cast<float>(p.price));
      out->set_num(p.gold);
      out->set_addition(p.addition);
      out->set_extra(p.extra);
      out->set_uniq_id(p.id);
    }
    r.set_total(static_cast<float>(total(me)));
    if (total(me) == 0) {
      fillGifts(r.mutable_first_charge(), kFirstCharge);
      game::RechargeEvent* e = r.add_events();
      e->set_event_type(1);
      fillGifts(e->mutable_gifts(), kFirstCharge);
    }
    call.reply(r);
  });

  router.game("POST", reqpath::kRechargesGenerateOrderno, 1609, [](Call& call) {
    const std::string& id = call.text(reqfield::kProductId);
    if (!product(id)) call.refuse(error_code::kBadForm, "unknown product " + id);
    const std::string receipt = randomHex();
    call.tx()
        .sql("INSERT INTO recharge_orders(receipt, player_id, product_id, status, created_at) VALUES(?, ?, ?, ?, ?)")
        .bind(1, receipt)
        .bind(2, call.me().id)
        .bind(3, id)
        .bind(4, kOpen)
        .bind(5, call.now())
        .run();
    // Orders never paid are forgotten after a week.
    call.tx().sql("DELETE FROM recharge_orders WHERE status <> ? AND created_at < ?").bind(1, kCredited)
        .bind(2, call.now() - 7 * 86400).run();
    game::m_recharges_generate_orderno r;
    r.set_receipt(receipt);
    call.reply(r);
  });

  // The channel's payment notice: the order is paid. Answered with the order's status (0 credited).
  router.account("POST", reqpath::kRechargeNotice, 1610, [](Call& call) {
    const std::string expected = paymentNoticeSign(call.router().paymentKey(), call.field("order"),
                                                   call.field("amount"), call.field(reqfield::kToken));
    if (call.router().paymentKey().empty() || !sameSecret(call.field("sign"), expected))
      call.refuse(error_code::kBadLogin, "the payment notice is not the payment provider's");
    Transaction& tx = call.tx();
    Order o;
    if (!findOrder(tx, call.text("order"), o)) call.refuse(error_code::kNotOwned, "no such order");
    Player p;
    if (!tx.load(o.playerId, p)) call.refuse(error_code::kNotOwned, "the order's player is gone");
    if (!ChannelAccounts::tokenIsFor(tx, call.text(reqfield::kToken), p.userId))
      call.refuse(error_code::kBadLogin, "the payment is not from the order's channel user");
    const ProductRow* row = product(o.productId);
    if (!row || call.integer("amount") != row->price * 100) call.refuse(error_code::kBadForm, "wrong amount");
    if (o.status == kOpen) {
      credit(tx, p, *row, call.field("order"));
      tx.save(p);
    } else if (o.status != kCredited) {
      call.refuse(error_code::kNotAllowed, "the order was cancelled");
    }
    game::m_recharges_check r;
    r.set_status(kCredited);
    call.reply(r);
  });

  router.game("POST", reqpath::kRecharges, 1606, [](Call& call) {
    const Order o = ownOrder(call);
    if (o.productId != call.field(reqfield::kProductId)) call.refuse(error_code::kBadForm, "the order is for another product");
    if (o.status == kOpen) call.refuse(kStillConfirming, "the order is not paid yet");
    if (o.status != kCredited) call.refuse(error_code::kNotAllowed, "the order was cancelled");
    game::m_recharges_create r;
    r.set_gold(call.me().profile.gold());
    if (o.first) fillGifts(r.mutable_gifts(), kFirstCharge);
    call.reply(r);
  });

  router.game("POST", reqpath::kRechargesCheck, 1610, [](Call& call) {
    Order o;
    const bool known = findOrder(call.tx(), call.field(reqfield::kReceipt), o) && o.playerId == call.me().id;
    game::m_recharges_check r;
    r.set_status(known ? o.status : kUnknown);
    call.reply(r);
  });

  router.game("POST", reqpath::kRechargesCancel, 1611, [](Call& call) {
    const Order o = ownOrder(call);
    game::m_recharges_cancel r;
    r.set_ok(o.status == kOpen ? 1 : 0);
    if (o.status == kOpen)
      call.tx().sql("UPDATE recharge_orders SET status = ? WHERE receipt = ?").bind(1, kCancelled)
          .bind(2, call.field(reqfield::kReceipt)).run();
    call.reply(r);
  });

  // Milestone status: 0 claimable, 1 claimed, 5 not reached yet.
  router.game("GET", reqpath::kRechargesEvents, 1612, [](Call& call) {
    const Player& me = call.me();
    game::m_recharges_events r;
    for (const Milestone& m : milestones()) {
      game::RechargeGiftEvent* e = r.add_events();
      e->set_price(m.price);
      const bool claimed = me.value("recharge.claimed." + std::to_string(m.price)) != 0;
      e->set_status(claimed ? 1 : total(me) >= m.price ? 0 : 5);
      fillGifts(e->mutable_gifts(), m.gifts);
    }
    call.reply(r);
  });

  router.game("POST", reqpath::kRechargesGetAward, 1613, [](Call& call) {
    Player& me = call.me();
    const int price = call.integer(reqfield::kPrice);
    const Milestone* found = nullptr;
    for (const Milestone& m : milestones()) {
      if (m.price == price) found = &m;
    }
    const std::string key = "recharge.claimed." + std::to_string(price);
    if (!found || total(me) < price || me.value(key) != 0)
      call.refuse(error_code::kNothingToClaim, "recharge milestone not reached or claimed");
    me.setValue(key, 1);
    game::m_recharges_get_award r;
    for (const game::Gift& g : Rewards::giveAll(call.tx(), me, found->gifts)) *r.add_gifts() = g;
    call.reply(r);
  });
}

}  // namespace zyn_server
