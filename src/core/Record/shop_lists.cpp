/*
 * Orders the goods for sale by star and takes single gift bags off the list, working on the offers
 * that offer_list owns.
 */
#include "core/Record/shop_lists.h"

#include <algorithm>

#include "core/Record/CDataManager.h"

void item_to_buy_data::SortBuyVec() {
  CDataManager* data = CDataManager::Instance();
  // -1 for goods without a consumable record: they come first.
  auto rank = [data](const item_to_buy_item& item) {
    const cConsumablesItem* c = data ? data->GetConsumables(item.gift_type) : nullptr;
    return c ? static_cast<int>(c->star) : -1;
  };
  std::stable_sort(m_items.begin(), m_items.end(), [&rank](const auto& a, const auto& b) {
    // Ranks 3, -1, 5, -1 end up as -1, -1, 5, 3. Without a data manager every rank is -1 and the
    // order stays.
    const int ra = rank(*a), rb = rank(*b);
    if ((ra < 0) != (rb < 0)) return ra < 0;
    return ra > rb;
  });
}

void gift_bag_data::remove_item(int gift_type) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [gift_type](const auto& i) { return i->gift_type == gift_type; });
  if (it != m_items.end()) m_items.erase(it);
}
