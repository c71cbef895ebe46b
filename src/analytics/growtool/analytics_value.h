#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "engine/base/list.h"
#include "engine/base/ordered_map.h"

namespace kivo::KivoGrowTool {

/// One value of an analytics property, a device fact or a remote setting.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool, List<std::string>>;

/// Properties in the order they were set.
using EventProperties = OrderedMap<std::string, AnalyticsValue>;

/// As one compact JSON object, keys in order.
std::string ToCompactJson(const EventProperties& properties);

/// As one compact JSON object of a table of keys and number fields (or getters), in the table's order, each number as
/// the host has always read it: a whole one without a point ("1"), a fraction in its shortest form ("0.1").
template <class From, class... Entries>
std::string NumbersAsJson(const From& from, const std::tuple<Entries...>& table) {
  std::string text = "{";
  std::apply(
      [&](const auto&... entry) {
        ((text += fmt::format("{}\"{}\":{}", text.size() > 1 ? "," : "", entry.first, std::invoke(entry.second, from))),
         ...);
      },
      table);
  return text + "}";
}

/// Sets each key of a table of keys and getters (or functions of `from`) to what `from` answers, in the table's
/// order: whole numbers as 64 bits, fractions as doubles.
template <class From, class... Entries>
void PutEach(EventProperties& into, const From& from, const std::tuple<Entries...>& table) {
  const auto value = [](auto answer) -> AnalyticsValue {
    if constexpr (std::is_same_v<decltype(answer), int>) {
      return int64_t{answer};
    } else if constexpr (std::is_same_v<decltype(answer), float>) {
      return double{answer};
    } else {
      return answer;
    }
  };
  std::apply([&](const auto&... entry) { ((into[entry.first] = value(std::invoke(entry.second, from))), ...); }, table);
}

}  // namespace kivo::KivoGrowTool
