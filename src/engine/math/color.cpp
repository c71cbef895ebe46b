/*
 * Converts colours to and from hex text and HSV. Hex output goes through Color32, so it is clamped
 * and rounded to bytes, while parsing and HSV work in floats.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <charconv>

namespace kivo {

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return {};
  const size_t digits = text.size() <= 4 ? 1 : 2;
  // Alpha stays 1 when the text has no digits for it.
  float channels[] = {0, 0, 0, 1};
  for (size_t i = 0; i * digits < text.size(); ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    // Parsing stops at the first character that is no hex digit, so "1g" is refused rather than
    // read as 1.
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return {};
    channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
  const Color32 bytes = *this;
  const std::string rgb = fmt::format("{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b);
  return bytes.a == 255 ? rgb : fmt::format("{}{:02x}", rgb, bytes.a);
}

Color Color::FromHsv(float h, float s, float v, float alpha) {
  const auto channel = [&](float first_sector) {
    // Each channel is the same curve, shifted around the hue circle. At hue 0, red gets sector 5
    // and keeps `v`; green and blue get 3 and 1 and drop to `v - v * s`.
    const float sector = Repeat(first_sector + h * 6, 6);
    return v - v * s * Clamp01(Min(sector, 4 - sector));
  };
  return {channel(5), channel(3), channel(1), alpha};
}

Hsv Color::ToHsv() const {
  const float high = Max(r, Max(g, b));
  const float range = high - Min(r, Min(g, b));
  // Greys have no hue, and both divisions below need a divisor other than zero.
  if (range == 0 || high == 0) return {0, 0, high};
  const float sector = high == r ? (g - b) / range : high == g ? 2 + (b - r) / range : 4 + (r - g) / range;
  // Magenta has sector -1, which wraps to a hue of 5/6.
  return {Repeat(sector / 6, 1), range / high, high};
}

}  // namespace kivo
