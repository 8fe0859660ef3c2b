#include "game/Scene/StoreOrderCheck.h"

#include <vector>

#include "core/Common/DBUtil.h"
#include "core/Net/Client.h"
#include "core/Net/MessageCenter.h"
#include "core/Net/MessageKeys.h"
#include "engine/base/Log.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

constexpr int kCheckReplyId = 1610;
constexpr const char* kCheckPath = "/recharges/check";

// The ex_order column of every stored order, in table order; none when the database cannot be opened.
std::vector<std::string> readStoredOrders() {
  std::vector<std::string> orders;
  DBUtil::initDB(DBUtil::getDbPath());
  if (DBUtil::getDbInstance()) {
    for (const DBUtil::Row& row : DBUtil::selectRows(order_table::kSelectAll))
      if (row.size() >= 3) orders.push_back(row[2]);
  }
  DBUtil::closeDB();
  return orders;
}

void deleteStoredOrder(const std::string& order) {
  DBUtil::initDB(DBUtil::getDbPath());
  if (DBUtil::getDbInstance()) DBUtil::deleteData(order_table::kDeleteOrder, {order});
  DBUtil::closeDB();
}

}  // namespace

StoreOrderCheck* StoreOrderCheck::createIfOrders() {
  if (readStoredOrders().empty()) return nullptr;
  auto* check = new StoreOrderCheck();
  check->autorelease();
  return check;
}

StoreOrderCheck::StoreOrderCheck() {
  MessageCenter* hub = MessageCenter::getInstance();
  hub->observe(this, msgkey::kOrderVerify, &StoreOrderCheck::onVerified);
  hub->addObserver(this, msgkey::kNetFailure, &StoreOrderCheck::onNetFailure);
  hub->observe(this, msgkey::kServerError, &StoreOrderCheck::onServerError);
}

StoreOrderCheck::~StoreOrderCheck() {
  if (MessageCenter* hub = MessageCenter::peekInstance()) hub->removeAllObservers(this);
}

bool StoreOrderCheck::tick() {
  // One check at a time: an answer names no order, so it must be matched with the one asked.
  if (!m_current.empty()) return true;
  const std::vector<std::string> orders = readStoredOrders();
  if (m_index >= 0 && m_index < static_cast<int>(orders.size())) {
    m_current = orders[static_cast<size_t>(m_index)];
    engine::log("order no : %s", order_table::masked(m_current).c_str());
    Client::getInstance()->request_verify_order(m_current);
    return true;
  }
  m_index = 0;
  return false;
}

void StoreOrderCheck::onVerified(const game::m_recharges_check* payload) {
  if (!payload) return;
  // An answer with no check outstanding (late, or not ours) decides nothing about the stored orders.
  if (m_current.empty()) return;
  const int status = payload->status();
  if (status == 1 || status == 2) {
    // Not settled at the server yet: the next tick checks the next stored order.
    ++m_index;
    m_current.clear();
    return;
  }
  if (status != 0) Client::getInstance()->request_cancel_order(m_current);
  // The row leaves the table, so the index stays where it is.
  deleteStoredOrder(m_current);
  m_current.clear();
}

void StoreOrderCheck::onNetFailure(void*) {
  if (m_current.empty()) return;
  const std::string& url = Client::getInstance()->getFailedRequestPath();
  if (url.find(kCheckPath) == std::string::npos) return;
  engine::log("order no : %s not checked (no answer); asked again at the next tick",
              order_table::masked(m_current).c_str());
  m_current.clear();
}

void StoreOrderCheck::onServerError(const game::m_error* payload) {
  if (!payload || m_current.empty()) return;
  if (payload->id() != kCheckReplyId) return;
  engine::log("order no : %s refused by the server; kept for a later run", order_table::masked(m_current).c_str());
  ++m_index;
  m_current.clear();
}
