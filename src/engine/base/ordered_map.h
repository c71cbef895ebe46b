/*
 * Keeps the entries in a linked list, in the order they were added, and a hash index from each key
 * to its place in that list. Lookups go through the index and walks through the list, so every
 * change must touch both. This rests on list iterators staying valid while other entries come and
 * go.
 */
#pragma once

#include <list>
#include <unordered_map>

#include "engine/base/list.h"

namespace kivo {

/// A hash map that is walked in the order in which its keys were added. Entries never move.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
 public:
  using Entry = std::pair<const Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Add(key, value);
  }
  // Adds entry by entry, because a copied index would still point into the other map's list.
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) Add(key, value);
  }
  // Moving the list keeps its iterators valid, so the moved index still fits.
  OrderedMap(OrderedMap&&) = default;
  // Taken by value, so it serves copying and moving alike, and assigning a map to itself is
  // harmless. Swapping both members together keeps each index with its own list.
  OrderedMap& operator=(OrderedMap other) {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
    return *this;
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  bool Contains(const Key& key) const { return index_.contains(key); }

  /// Null when absent.
  Value* Find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  /// Raises when absent.
  Value& At(const Key& key) {
    Value* value = Find(key);
    if (!value) Raise("The given key was not present in the map");
    return *value;
  }
  const Value& At(const Key& key) const { return const_cast<OrderedMap*>(this)->At(key); }

  /// The value, or an empty one when absent.
  Value GetOrDefault(const Key& key) const {
    const Value* value = Find(key);
    return value ? *value : Value();
  }

  /// Raises when the key is there already.
  Value& Add(const Key& key, Value value) {
    if (Contains(key)) Raise("An item with the same key has already been added");
    // The list comes first, since the index stores the iterator it returns.
    return index_.emplace(key, entries_.emplace(entries_.end(), key, std::move(value))).first->second->second;
  }

  /// Adds an empty value when absent.
  Value& operator[](const Key& key) {
    // A mere read of an absent key adds it at the end; Find or GetOrDefault leave the map as it
    // is.
    Value* value = Find(key);
    return value ? *value : Add(key, Value());
  }

  bool Remove(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    // Copied out first, as erasing from the index destroys the iterator stored there.
    const auto entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return true;
  }

  void clear() {
    index_.clear();
    entries_.clear();
  }

  List<Key> Keys() const {
    List<Key> keys;
    for (const Entry& entry : entries_) keys.Add(entry.first);
    return keys;
  }
  List<Value> Values() const {
    List<Value> values;
    for (const Entry& entry : entries_) values.Add(entry.second);
    return values;
  }

  // Values may be changed during a walk, but keys are const. Removing the entry the walk stands on
  // invalidates its iterator; entries added meanwhile go to the end and are reached too.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::list<Entry> entries_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace kivo
