#pragma once
// The shop goods and the gift bags on offer, filled from the store replies.

#include <memory>
#include <vector>

// One offer as carried in a store reply.
struct shop_offer {
  int gift_type = 0;
  int price = 0;
  int discount = 0;
  int off = 0;
};

class item_to_buy_item : public shop_offer {
 public:
  item_to_buy_item(int type, int p, int d, int o) : shop_offer{type, p, d, o} {}
  virtual ~item_to_buy_item() = default;
};

class gift_bag_item : public shop_offer {
 public:
  gift_bag_item(int type, int p, int d, int o) : shop_offer{type, p, d, o} {}
  virtual ~gift_bag_item() = default;
};

// A singleton list of owned offers.
template <class Item, class Self>
class offer_list {
 public:
  static void create() {
    if (!slot()) slot() = new Self();
  }
  static Self* instance() { return slot(); }
  static void destory() {
    delete slot();
    slot() = nullptr;
  }
  virtual ~offer_list() = default;

  void add_item(int gift_type, int price, int discount, int off) {
    m_items.push_back(std::make_unique<Item>(gift_type, price, discount, off));
  }
  int get_num() const { return static_cast<int>(m_items.size()); }
  // The i-th offer, or null out of range.
  Item* get_item(int i) const {
    return (i >= 0 && i < get_num()) ? m_items[static_cast<size_t>(i)].get() : nullptr;
  }
  void clear() { m_items.clear(); }

 protected:
  std::vector<std::unique_ptr<Item>> m_items;

 private:
  static Self*& slot() {
    static Self* instance = nullptr;
    return instance;
  }
};

class item_to_buy_data : public offer_list<item_to_buy_item, item_to_buy_data> {
 public:
  // Goods without a consumables.bin record first, the rest by that record's star, highest first;
  // the order among equals is kept.
  void SortBuyVec();
};

class gift_bag_data : public offer_list<gift_bag_item, gift_bag_data> {
 public:
  // Deletes the first bag of that type.
  void remove_item(int gift_type);
};
