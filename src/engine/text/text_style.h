#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/font.h"

namespace kivo {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// Where an anchor lies in a rectangle, from (0, 0) at the bottom left to (1, 1). Unknown values are the middle.
inline Vector2 AnchorFraction(TextAnchor anchor) {
  const auto value = static_cast<unsigned>(anchor);
  if (value > static_cast<unsigned>(TextAnchor::LowerRight)) return {0.5f, 0.5f};
  const unsigned row = value / 3;
  return {static_cast<float>(value % 3) / 2, 1 - static_cast<float>(row) / 2};
}

/// All that decides how a text is set, apart from its size.
struct TextStyle {
  Font font;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;
  /// In spaces.
  float tabSize = 4;
  /// Whether <color=#rrggbb>, <color=red>, <b> and <i> are obeyed.
  bool richText = true;
  Color color{0, 0, 0, 1};

  bool operator==(const TextStyle&) const = default;
};

}  // namespace kivo
