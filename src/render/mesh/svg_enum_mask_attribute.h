#pragma once

#include <cstdint>
#include <string>

#include "engine/base/list.h"

namespace kivo {

/// A set of an enumeration's members as 64 bits: bit i stands for the i-th name.
struct SVGEnumMaskAttribute {
  static constexpr uint64_t LONG_ONE = 1;

  explicit SVGEnumMaskAttribute(List<std::string> memberNames)
      : names(std::move(memberNames)), mask(names.size(), false) {}

  /// -1 when it is none of them.
  static int GetEnumIndex(const std::string& enumAsString, const List<std::string>& memberNames) {
    return memberNames.IndexOf(enumAsString);
  }
  static bool EnumInMaskedAttribute(int enumValue, int64_t maskedAttribute) {
    return (maskedAttribute & Bit(enumValue)) != 0;
  }

  static void PopulateArrayWithValue(List<bool>& mask, int64_t longValue) {
    for (int i = 0; i < mask.Count(); ++i) mask[i] = EnumInMaskedAttribute(i, longValue);
  }

  static int64_t BoolArrayToLong(const List<bool>& mask) {
    int64_t value = 0;
    for (int i = 0; i < mask.Count(); ++i) value |= mask[i] ? Bit(i) : 0;
    return value;
  }

  List<std::string> names;
  List<bool> mask;

 private:
  static int64_t Bit(int position) { return static_cast<int64_t>(LONG_ONE << (position & 63)); }
};

}  // namespace kivo
