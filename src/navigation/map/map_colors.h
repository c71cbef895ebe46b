#pragma once

#include "engine/math/color.h"

namespace kivo::map_colors {

/// Blends bytes as the map's colour tables were tuned: the factor is clamped and the result truncated.
constexpr Color32 Lerp32(Color32 from, Color32 to, float t) {
  t = Clamp01(t);
  const auto channel = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

/// What a colour blended by its alpha over an opaque one shows, rounded to the nearest byte; opaque itself.
constexpr Color32 Over(Color32 top, Color32 under) {
  const auto channel = [a = top.a](uint8_t over, uint8_t below) {
    return static_cast<uint8_t>((over * a + below * (255 - a) + 127) / 255);
  };
  return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), 255};
}

}  // namespace kivo::map_colors
