/*
 * Keeps a sorted list in which binary search finds both the place of a new item and an item
 * already held. The order must hold at all times, so whatever Less compares must not change while
 * an item is in the queue. Capacity is only a number that Enqueue raises; it turns no item away.
 */
#pragma once

#include <fmt/format.h>

#include <functional>

#include "engine/base/list.h"

namespace kivo {

/// Items kept in ascending order; the greatest leaves first.
template <class T, class Less = std::less<>>
class PriorityQueue {
 public:
  explicit PriorityQueue(int capacity) : capacity_(capacity), m_InitialCapacity(capacity) {}

  int Count() const { return m_Data.Count(); }
  /// Grows by the initial capacity whenever an item does not fit, and never shrinks.
  int Capacity() const { return capacity_; }
  const T& operator[](int index) const { return m_Data[index]; }
  auto begin() const { return m_Data.begin(); }
  auto end() const { return m_Data.end(); }

  void Enqueue(T item) {
    // With an initial capacity of 4, the fifth item raises it to 8; with 0 it grows by one each
    // time.
    if (Count() == capacity_) capacity_ += std::max(m_InitialCapacity, 1);
    // A new item goes before its equals, so among equals the one that came first leaves first.
    const auto place = std::ranges::lower_bound(m_Data, item, Less());
    m_Data.insert(place, std::move(item));
  }
  // Needs at least one item.
  T Dequeue() {
    T last = std::move(m_Data.back());
    m_Data.pop_back();
    return last;
  }
  void Remove(int index) { m_Data.RemoveAt(index); }
  void Clear() { m_Data.clear(); }

  /// Negative when absent.
  int FindIndex(const T& item) const {
    // Less narrows the search to items of equal rank, and == then picks the very one.
    const auto equals = std::ranges::equal_range(m_Data, item, Less());
    const auto found = std::ranges::find(equals, item);
    return found == equals.end() ? -1 : static_cast<int>(found - m_Data.begin());
  }
  bool Contains(const T& item) const { return FindIndex(item) >= 0; }
  void CopyTo(List<T>& array) const { array = m_Data; }

  std::string ToString() const {
    std::string text = "[PriorityQueue] [ ";
    for (const T& item : m_Data) text += fmt::format("{} ", item);
    return text + "]";
  }

 private:
  List<T> m_Data;
  int capacity_;
  int m_InitialCapacity;
};

}  // namespace kivo
