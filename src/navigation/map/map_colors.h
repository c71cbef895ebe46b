#pragma once

#include "engine/math/color.h"

namespace kivo::map_colors {

/// Blends bytes as the map's colour tables were tuned: the factor is clamped and the result truncated.
constexpr Color32 Lerp32(Color32 from, Color32 to, float t) {
  t = Clamp01(t);
  const auto channel = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace kivo::map_colors
