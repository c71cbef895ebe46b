#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace kivo {

/// One glyph of a set text, at its pen position.
struct PlacedGlyph {
  const Typeface* face = nullptr;
  uint32_t index = 0;
  Vector2 position;
  Color color;
  bool italic = false;
  int line = 0;
};

/// A text set in lines. Lengths are in ems, from the block's top left corner, with y up.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vector2 size;
  int lineCount = 0;
  /// Whether a word had to be cut to fit the width.
  bool cutsWords = false;
};

constexpr float kLineHeightInEms = static_cast<float>(Font::kLineHeight) / Font::kBaseSize;

/// Sets a text that is in visual order, wrapping lines wider than `max_width` ems. An empty text has no size.
TextLayout LayOutText(std::string_view text, const TextStyle& style,
                      float max_width = std::numeric_limits<float>::infinity());

}  // namespace kivo
