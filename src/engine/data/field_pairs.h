#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/data/register.h"

namespace kivo {

/// A table of the fields that two shapes of the same data share: each entry is a `std::pair` of sides, the first in
/// one shape and the second in the other, or a single side where both shapes are the same class and keep the field in
/// the same place. A side is a member pointer, a getter (read only), or a function of the object that answers where
/// the field lies, or null where that object lacks it: such a field is left alone. `GivenBackWhen(flag, entry)` gives
/// the field back only while the first shape's flag is set. Copies walk the table in its order. A table of one pair
/// is made with `std::make_tuple`, since `std::tuple{pair}` is a tuple of the pair's two sides.
namespace field_pairs {

template <class Entry, class Flag>
struct Guarded {
  Entry entry;
  Flag flag;
};

/// The entry's side in the first shape (0) or the second (1).
template <int side, class Entry>
constexpr auto Side(const Entry& entry) {
  if constexpr (requires { std::tuple_size<Entry>::value; }) {
    return std::get<side>(entry);
  } else {
    return entry;
  }
}
template <int side, class Entry, class Flag>
constexpr auto Side(const Guarded<Entry, Flag>& guarded) {
  return Side<side>(guarded.entry);
}
template <class Entry>
constexpr auto First(const Entry& entry) {
  return Side<0>(entry);
}
template <class Entry>
constexpr auto Second(const Entry& entry) {
  return Side<1>(entry);
}

template <class Entry>
constexpr bool GivesBack(const Entry&, const auto&) {
  return true;
}
template <class Entry, class Flag>
constexpr bool GivesBack(const Guarded<Entry, Flag>& guarded, const auto& from) {
  return from.*guarded.flag;
}

/// Where a side lies in the object, or null.
template <class Side, class Object>
auto* At(const Side& side, Object& object) {
  if constexpr (std::is_pointer_v<std::invoke_result_t<const Side&, Object&>>) {
    return std::invoke(side, object);
  } else {
    return &std::invoke(side, object);
  }
}

/// Sets the field at `to` from `from`'s side, where both have it.
template <class To, class From, class Side>
void Assign(To* to, const From& from, const Side& side) {
  if (!to) return;
  if constexpr (std::is_pointer_v<std::invoke_result_t<const Side&, const From&>>) {
    if (const auto* value = std::invoke(side, from)) *to = *value;
  } else {
    *to = std::invoke(side, from);
  }
}

}  // namespace field_pairs

/// The entry's field is given back only while `flag`, a bool member of the first shape, is set.
template <class Entry, class Flag>
constexpr field_pairs::Guarded<Entry, Flag> GivenBackWhen(Flag flag, Entry entry) {
  return {entry, flag};
}

/// Copies each field of the table from its second side in `from` into its first side in `into`.
template <class Into, class From, class... Entries>
void CopyInto(Into& into, const From& from, const std::tuple<Entries...>& table) {
  std::apply(
      [&](const auto&... entry) {
        (field_pairs::Assign(field_pairs::At(field_pairs::First(entry), into), from, field_pairs::Second(entry)), ...);
      },
      table);
}

/// Gives each field of the table back from its first side in `from` to its second side in `to`.
template <class From, class To, class... Entries>
void CopyBack(const From& from, To& to, const std::tuple<Entries...>& table) {
  std::apply(
      [&](const auto&... entry) {
        ((field_pairs::GivesBack(entry, from)
              ? field_pairs::Assign(field_pairs::At(field_pairs::Second(entry), to), from, field_pairs::First(entry))
              : void()),
         ...);
      },
      table);
}

/// The first or the second side of each entry alone, to copy between two of that side's shape.
template <class... Entries>
constexpr auto FirstSides(const std::tuple<Entries...>& table) {
  return std::apply([](const auto&... entry) { return std::tuple{field_pairs::First(entry)...}; }, table);
}
template <class... Entries>
constexpr auto SecondSides(const std::tuple<Entries...>& table) {
  return std::apply([](const auto&... entry) { return std::tuple{field_pairs::Second(entry)...}; }, table);
}

/// Calls `visit` with each entry of a table, in its order.
template <class... Entries, class Visit>
void ForEachEntry(const std::tuple<Entries...>& table, Visit&& visit) {
  std::apply([&](const auto&... entry) { (visit(entry), ...); }, table);
}

}  // namespace kivo

/// A table of one shape's fields under their own names, each entry a `std::pair` of the name and the field (or its
/// getter): `NAMED_FIELDS(Native, BundleId, Language)` is `{"BundleId", &Native::BundleId}, {"Language", ...}`.
#define NAMED_FIELDS(Class, ...) std::make_tuple(KIVO_RESCAN(KIVO_NAMED(Class, __VA_ARGS__)))
#define KIVO_NAMED(Class, name, ...) \
  std::pair{#name, &Class::name} __VA_OPT__(, KIVO_NAMED_AGAIN KIVO_PARENS(Class, __VA_ARGS__))
#define KIVO_NAMED_AGAIN() KIVO_NAMED

/// A table of fields that both shapes keep under the same names, the first shape's side first:
/// `SAME_NAMED_FIELDS(StepTappableObject, StepTappableExtender, FramesPerClick, SetTappableState)`.
#define SAME_NAMED_FIELDS(First, Second, ...) std::make_tuple(KIVO_RESCAN(KIVO_SAME_NAMED(First, Second, __VA_ARGS__)))
#define KIVO_SAME_NAMED(First, Second, name, ...) \
  std::pair{&First::name, &Second::name} __VA_OPT__(, KIVO_SAME_NAMED_AGAIN KIVO_PARENS(First, Second, __VA_ARGS__))
#define KIVO_SAME_NAMED_AGAIN() KIVO_SAME_NAMED
