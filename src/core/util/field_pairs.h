#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

namespace kivo {

/// A table of the fields that two shapes of the same data share: each entry is a `std::pair` of member pointers, the
/// first into one shape and the second into the other, or a single member pointer where both shapes are the same class
/// and keep the field under the same name. Copies walk the table in its order.
namespace field_pairs {

template <class Entry>
constexpr auto First(const Entry& entry) {
  if constexpr (std::is_member_pointer_v<Entry>) {
    return entry;
  } else {
    return entry.first;
  }
}

template <class Entry>
constexpr auto Second(const Entry& entry) {
  if constexpr (std::is_member_pointer_v<Entry>) {
    return entry;
  } else {
    return entry.second;
  }
}

}  // namespace field_pairs

/// Copies each field of the table from its second side in `from` into its first side in `into`.
template <class Into, class From, class... Entries>
void CopyInto(Into& into, const From& from, const std::tuple<Entries...>& table) {
  std::apply([&](const auto&... entry) { ((into.*field_pairs::First(entry) = from.*field_pairs::Second(entry)), ...); },
             table);
}

/// Gives each field of the table back from its first side in `from` to its second side in `to`.
template <class From, class To, class... Entries>
void CopyBack(const From& from, To& to, const std::tuple<Entries...>& table) {
  std::apply([&](const auto&... entry) { ((to.*field_pairs::Second(entry) = from.*field_pairs::First(entry)), ...); },
             table);
}

/// The first side of each entry alone, to copy between two of that side's shape.
template <class... Entries>
constexpr auto FirstSides(const std::tuple<Entries...>& table) {
  return std::apply([](const auto&... entry) { return std::tuple{field_pairs::First(entry)...}; }, table);
}

/// The second side of each entry alone, to copy between two of that side's shape.
template <class... Entries>
constexpr auto SecondSides(const std::tuple<Entries...>& table) {
  return std::apply([](const auto&... entry) { return std::tuple{field_pairs::Second(entry)...}; }, table);
}

}  // namespace kivo
