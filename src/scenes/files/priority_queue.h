#pragma once

#include <fmt/format.h>

#include <functional>

#include "engine/base/list.h"

namespace kivo {

/// Items kept in ascending order; the greatest leaves first.
template <class T, class Less = std::less<>>
class PriorityQueue {
 public:
  explicit PriorityQueue(int capacity) : capacity_(capacity), initial_capacity_(capacity) {}

  int Count() const { return items_.Count(); }
  /// Grows by the initial capacity whenever an item does not fit, and never shrinks.
  int Capacity() const { return capacity_; }
  const T& operator[](int index) const { return items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void Enqueue(T item) {
    if (Count() == capacity_) capacity_ += std::max(initial_capacity_, 1);
    const auto place = std::ranges::lower_bound(items_, item, Less());
    items_.insert(place, std::move(item));
  }
  T Dequeue() {
    T last = std::move(items_.back());
    items_.pop_back();
    return last;
  }
  void Remove(int index) { items_.RemoveAt(index); }
  void Clear() { items_.clear(); }

  /// Negative when absent.
  int FindIndex(const T& item) const {
    const auto equals = std::ranges::equal_range(items_, item, Less());
    const auto found = std::ranges::find(equals, item);
    return found == equals.end() ? -1 : static_cast<int>(found - items_.begin());
  }
  bool Contains(const T& item) const { return FindIndex(item) >= 0; }
  void CopyTo(List<T>& array) const { array = items_; }

  std::string ToString() const {
    std::string text = "[PriorityQueue] [ ";
    for (const T& item : items_) text += fmt::format("{} ", item);
    return text + "]";
  }

 private:
  List<T> items_;
  int capacity_;
  int initial_capacity_;
};

}  // namespace kivo
