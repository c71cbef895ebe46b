#pragma once

#include <optional>
#include <string_view>

#include "engine/math/geometry.h"
#include "engine/text/text_style.h"

namespace kivo {

class ImmediateGui;

/// Draws a short text with its own marks for colours, bold and italic, and line breaks, as grown-ups' screens do.
class FancyLabel {
 public:
  /// Points of blank after a piece for each blank it ends in, which the label itself does not show.
  static constexpr float kBlankWidth = 5;

  static void DrawTextWithSize(ImmediateGui& gui, Rect rect, std::string_view text,
                               const std::optional<Font>& normalFont, const std::optional<Font>& boldFont,
                               const std::optional<Font>& italicFont, int fontSize, TextAlignment alignment,
                               float bottomPadding);
  /// With the style's own size.
  static void DrawText(ImmediateGui& gui, Rect rect, std::string_view text, const std::optional<Font>& normalFont,
                       const std::optional<Font>& boldFont, const std::optional<Font>& italicFont,
                       TextAlignment alignment, float bottomPadding) {
    DrawTextWithSize(gui, rect, text, normalFont, boldFont, italicFont, 0, alignment, bottomPadding);
  }
  /// -1 when a character is not a hexadecimal digit.
  static int HexStringToInt(std::string_view hexString);
};

}  // namespace kivo
