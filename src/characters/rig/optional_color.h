#pragma once

#include <optional>

#include "engine/math/color.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Node;

/// A colour, or none. The bytes are kept, and stored, even when it has no value.
struct OptionalColor {
  bool HasValue = false;
  Color32 Color;

  OptionalColor() = default;
  OptionalColor(Color32 color) : HasValue(true), Color(color) {}
  OptionalColor(kivo::Color color) : HasValue(true), Color(color) {}
  OptionalColor(const std::optional<kivo::Color>& color)
      : HasValue(color.has_value()), Color(color.value_or(kivo::Color())) {}

  std::optional<kivo::Color> ToOptional() const { return HasValue ? std::optional<kivo::Color>(Color) : std::nullopt; }

  DECLARE_BINARY_RECORD();

  bool operator==(const OptionalColor&) const = default;
};

/// In data: a colour, or null for none.
void FromNode(const Node& node, OptionalColor& value);
Node ToNode(const OptionalColor& value);

}  // namespace kivo
