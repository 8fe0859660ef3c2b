#pragma once
// The verification of the store orders left in the local database ("t_ex_order"), one at a time:
// each tick of the screen that runs it sends the next stored order to "/recharges/check", and the
// answer (key 175) settles it. The check listens for its answer, and for its own request's failure,
// for as long as it lives, whether or not its screen is on the stage: an answer that arrives while
// another screen covers the main city still settles the order it answers.

#include <string>

#include "engine/base/Ref.h"

namespace game {
class m_error;
class m_recharges_check;
}  // namespace game

class StoreOrderCheck : public engine::Ref {
 public:
  // Null when no order is stored (or the database cannot be opened).
  static StoreOrderCheck* createIfOrders();
  ~StoreOrderCheck() override;

  // One step of the loop: sends the next stored order unless a check is outstanding. False when the
  // index has passed the last stored order: the loop is over (the index is back at 0).
  [[nodiscard]] bool tick();

  int getPendingIndex() const { return m_index; }
  const std::string& getCurrentOrderNo() const { return m_current; }

  // Key 175 (m_recharges_check): 0 verified, the order goes; 1 or 2 not settled yet, it stays for
  // a later run; any other status cancels it at the server and it goes.
  void onVerified(const game::m_recharges_check* payload);
  // Key 10000: when it was the check that failed, the next tick asks again for the same order.
  void onNetFailure(void* payload);
  // Key 9999: a check the server refused keeps its order for a later run and goes on with the next.
  void onServerError(const game::m_error* payload);

  StoreOrderCheck();

 private:
  int m_index = 0;
  std::string m_current;  // the order whose check is outstanding
};
