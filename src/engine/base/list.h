#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/error.h"

namespace kivo {

/// A std::vector whose indexing raises instead of reading astray, counted in ints.
/// A range-for must not change the list, not even through an event that it raises: walk by index, or over a copy.
template <class T>
class List : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;
  List(Base items) : Base(std::move(items)) {}

  int Count() const { return static_cast<int>(this->size()); }
  bool HasIndex(long long index) const { return index >= 0 && index < Count(); }

  typename Base::reference operator[](long long index) { return Base::operator[](Checked(index)); }
  typename Base::const_reference operator[](long long index) const { return Base::operator[](Checked(index)); }
  typename Base::reference front() { return (*this)[0]; }
  typename Base::const_reference front() const { return (*this)[0]; }
  typename Base::reference back() { return (*this)[Count() - 1]; }
  typename Base::const_reference back() const { return (*this)[Count() - 1]; }
  void pop_back() { RemoveAt(Count() - 1); }

  void Add(T item) { this->push_back(std::move(item)); }
  /// Adds the item unless it is there already; returns whether it did.
  bool AddOnce(T item) {
    if (Contains(item)) return false;
    Add(std::move(item));
    return true;
  }
  template <class Range>
  void AddAll(const Range& items) {
    this->insert(this->end(), items.begin(), items.end());
  }
  void Insert(int index, T item) {
    if (index != Count()) Checked(index);
    this->insert(this->begin() + index, std::move(item));
  }

  /// -1 when absent.
  int IndexOf(const T& item) const {
    for (int i = 0; i < Count(); ++i) {
      if (Base::operator[](i) == item) return i;
    }
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  /// Removes the first equal item; returns whether there was one.
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }
  void RemoveAt(int index) { this->erase(this->begin() + Checked(index)); }
  template <class Predicate>
  int RemoveIf(Predicate predicate) {
    return static_cast<int>(std::erase_if(static_cast<Base&>(*this), predicate));
  }

  /// Stable.
  template <class Less = std::less<>>
  void Sort(Less less = {}) {
    std::stable_sort(this->begin(), this->end(), less);
  }

 private:
  std::size_t Checked(long long index) const {
    if (!HasIndex(index)) RaiseOutOfRange(index, this->size());
    return static_cast<std::size_t>(index);
  }
};

}  // namespace kivo
