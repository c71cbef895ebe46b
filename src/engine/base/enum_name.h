#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/list.h"

namespace kivo {

/// The names of one enumeration's values.
class EnumNames {
 public:
  /// Reads them out of the compiler's spelling of a function that has every possible value as a template argument.
  explicit EnumNames(std::string_view signature);

  /// The number as text when the value has no name.
  std::string NameOf(long long value) const;
  std::optional<long long> ValueOf(std::string_view name) const;

  List<std::string> Names;
  List<long long> Values;

  static constexpr int kLowest = -1;
  static constexpr int kCount = 256;
};

template <auto... Values>
const char* SpellValues() {
  return __PRETTY_FUNCTION__;
}

template <class E, int... I>
const char* SpellEnum(std::integer_sequence<int, I...>) {
  return SpellValues<static_cast<E>(I + EnumNames::kLowest)...>();
}

/// Knows the values from -1 to 254 of any `enum class`, without registration.
template <class E>
const EnumNames& NamesOf() {
  static const EnumNames names(SpellEnum<E>(std::make_integer_sequence<int, EnumNames::kCount>()));
  return names;
}

template <class E>
std::string EnumName(E value) {
  return NamesOf<E>().NameOf(static_cast<long long>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto value = NamesOf<E>().ValueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// All named values, ascending.
template <class E>
List<E> EnumValues() {
  List<E> values;
  for (const long long value : NamesOf<E>().Values) values.Add(static_cast<E>(value));
  return values;
}

}  // namespace kivo
