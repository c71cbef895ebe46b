#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kivo {

class Node;

inline constexpr int GUID_LENGTH = 32;

/// The 128 bits that a template is known by.
struct GUIDStruct {
  GUIDStruct() = default;
  /// Raises unless the text is 32 hexadecimal digits.
  explicit GUIDStruct(std::string_view text);

  static bool IsValid(std::string_view text);

  /// In upper case.
  std::string GetGUID() const;
  int32_t GetHashCode() const;
  bool operator==(const GUIDStruct&) const = default;

  int64_t GUIDPart1 = 0;
  int64_t GUIDPart2 = 0;
};

void FromNode(const Node& node, GUIDStruct& value);
Node ToNode(const GUIDStruct& value);

}  // namespace kivo
