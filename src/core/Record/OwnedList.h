#pragma once
// An ordered list that owns its elements: removing an element or destroying the list deletes it,
// unlink() hands one back to the caller. Readers get raw pointers (the records' accessors keep
// returning Hero*, Skill*, ...); the list stays the only owner.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class OwnedList {
 public:
  using const_iterator = typename std::vector<T*>::const_iterator;

  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  ~OwnedList() { clear(); }

  // Takes ownership; null is ignored.
  void push_back(T* item) {
    if (item) items_.push_back(item);
  }
  void insert(size_t index, T* item) {
    if (item)
      items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
  }
  void push_back(std::unique_ptr<T> item) {
    if (!item) return;
    items_.push_back(item.get());
    (void)item.release();  // held by the list now
  }
  void insert(size_t index, std::unique_ptr<T> item) {
    if (!item) return;
    insert(index, item.get());
    (void)item.release();  // held by the list now
  }

  void reserve(size_t n) { items_.reserve(n); }

  // Removes the element from the list without deleting it; false when it is not held.
  bool unlink(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  // Removes and deletes the element; false (and nothing deleted) when it is not held.
  bool erase(T* item) {
    if (!unlink(item)) return false;
    delete item;
    return true;
  }
  // Deletes every element. The list is empty before the first one goes, so that nothing reached from
  // an element's destructor finds a half-deleted list.
  void clear() {
    std::vector<T*> doomed;
    doomed.swap(items_);
    for (T* item : doomed) delete item;
  }

  // Stable sort by a comparison of elements.
  template <class Less>
  void stableSort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
  }
  // Puts the same elements in a new order (a permutation of view()).
  void setOrder(std::vector<T*> order) {
    if (order.size() == items_.size()) items_ = std::move(order);
  }

  const std::vector<T*>& view() const { return items_; }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i]; }

 private:
  std::vector<T*> items_;
};
