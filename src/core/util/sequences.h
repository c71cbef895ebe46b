#pragma once

#include <algorithm>
#include <functional>

#include "engine/base/error.h"
#include "engine/math/random.h"

namespace kivo {

/// 0 for an empty list.
int GetRandomIndex(const auto& list) { return Random::Range(0, std::size(list)); }

/// The first of equals. Raises for an empty sequence.
template <class Selector = std::identity>
int IndexOfMinBy(const auto& sequence, Selector selector = {}) {
  if (std::empty(sequence)) Raise("The source sequence is empty");
  return static_cast<int>(std::distance(std::begin(sequence), std::ranges::min_element(sequence, {}, selector)));
}

auto MinBy(const auto& sequence, auto selector) {
  return *std::next(std::begin(sequence), IndexOfMinBy(sequence, selector));
}

/// In a list that is sorted by its entries' GetKey(): the index of the key, or where it would have to go.
int BinarySearch(const auto& key, const auto& list, bool& exists) {
  const auto found = std::ranges::partition_point(list, [&](const auto& entry) { return entry.GetKey() < key; });
  exists = found != list.end() && found->GetKey() == key;
  return static_cast<int>(found - list.begin());
}

}  // namespace kivo
