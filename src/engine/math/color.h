/*
 * Defines a float colour for arithmetic and a byte colour for storage, which convert into each
 * other implicitly. Going to bytes clamps and rounds, so values outside [0, 1] survive only in the
 * float form. Float operators work on all four channels, alpha included, and do not clamp.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace kivo {

/// Hue, saturation and value, each in [0, 1].
struct Hsv {
  // A fraction of a full turn: red is 0, green 1/3 and blue 2/3.
  float h = 0;
  float s = 0;
  float v = 0;
};

/// A colour with straight alpha, nominally in [0, 1]. Transparent black by default.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  // Opaque unless told otherwise, whereas the default constructor gives alpha 0.
  constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

  static constexpr Color White() { return {1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
  static constexpr Color Red() { return {1, 0, 0}; }
  static constexpr Color Green() { return {0, 1, 0}; }
  static constexpr Color Blue() { return {0, 0, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0}; }
  static constexpr Color Cyan() { return {0, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1}; }

  /// From 0xRRGGBB.
  static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
    // The shift binds before the mask, so bits above the lowest 24 are ignored: 0xFF8000 gives 1,
    // 128/255 and 0.
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 255) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
  }
  /// Reads rgb, rgba, rrggbb or rrggbbaa, with or without '#'; none for anything else.
  static std::optional<Color> FromHex(std::string_view text);
  static Color FromHsv(float h, float s, float v, float alpha = 1);
  /// "rrggbb", or "rrggbbaa" unless opaque.
  std::string ToHex() const;
  // Alpha is lost here; pass it to FromHsv again when converting back.
  Hsv ToHsv() const;

  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  // Replaces alpha and leaves the rest, where `* s` would darken the colour too.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // The weights add up to 1, so white gives 1. Alpha plays no part.
  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  // Tints channel by channel: white changes nothing, and two half-transparent colours give alpha
  // 0.25.
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  friend constexpr Color operator*(float s, Color c) { return c * s; }
  constexpr Color& operator+=(Color c) { return *this = *this + c; }
  constexpr Color& operator-=(Color c) { return *this = *this - c; }
  constexpr Color& operator*=(Color c) { return *this = *this * c; }
  constexpr Color& operator*=(float s) { return *this = *this * s; }
  constexpr Color& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Color& c) const { return ToVector4() == c.ToVector4(); }
};

/// A colour in four bytes, as meshes, textures and save files hold it.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
  constexpr Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // The bytes go in as floats from 0 to 255, and the division then scales all four, alpha too.
  constexpr operator Color() const { return Color(r, g, b, a) / 255; }

  constexpr bool operator==(const Color32&) const = default;
  // Compares after rounding to bytes, so 0.5 and 0.501 both equal a byte of 128.
  constexpr bool operator==(const Color& c) const { return *this == Color32(c); }

 private:
  // Clamping first keeps the cast within a byte, and the added half rounds to nearest: 0.5 becomes
  // 128.
  static constexpr uint8_t ToByte(float value) { return static_cast<uint8_t>(ToInt(Clamp01(value) * 255 + 0.5f)); }
};

// Alpha is straight and blends like the rest, so halfway from White to Clear is a half-transparent
// grey. To fade without darkening, aim for `from.WithAlpha(0)`.
constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

}  // namespace kivo
