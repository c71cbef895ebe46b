#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// One element of an SVG file. The declarations of its "style" stand among its attributes, which they override.
struct Element {
  std::string name;
  int line = 0;
  std::map<std::string, std::string, std::less<>> attributes;
  std::vector<Element> children;

  std::optional<std::string_view> Find(std::string_view attribute) const;
  std::string_view Text(std::string_view attribute, std::string_view fallback = "") const {
    return Find(attribute).value_or(fallback);
  }
  bool IsShape() const;
  /// A shape's geometry, before its transform. Percentages are of the viewport.
  std::vector<Contour> Contours(Vector2 viewport) const;
};

/// Parses the XML, drops what draws nothing, and throws SvgError for whatever the engine would draw wrongly.
Element ReadElements(std::string_view text);

/// What a percentage refers to when a length runs in no particular direction.
float DiagonalOf(Vector2 viewport);

}  // namespace kivo::svg
