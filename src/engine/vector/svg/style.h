#pragma once

#include <cstdint>
#include <string_view>

#include "engine/vector/drawing.h"

namespace kivo::svg {

struct Element;
struct ParseOptions;

/// All that an element hands down to its children. Its texts point into the elements.
struct Style {
  Affine transform;
  std::string_view fill = "black";
  std::string_view stroke = "none";
  std::string_view color = "black";
  /// Of the element and all groups around it together.
  float opacity = 1;
  float fill_opacity = 1;
  float stroke_opacity = 1;
  FillRule fill_rule = FillRule::NonZero;
  Stroke pen{.width = 1};
  bool visible = true;
  uint8_t user_type = 0;

  /// The style of `element`, a child of this style's owner. Throws SvgError.
  Style Of(const Element& element, Vector2 viewport, const ParseOptions& options) const;
};

}  // namespace kivo::svg
