#pragma once

#include "engine/math/color.h"
#include "interactions/motion/math_utils.h"

namespace kivo {

/// A colour that blends the shorter way around the rainbow. Each part runs from 0 to 1.
struct ColorHSV {
  float Hue = 0;
  float Sat = 0;
  float Val = 0;

  ColorHSV() = default;
  ColorHSV(Hsv hsv) : Hue(hsv.h), Sat(hsv.s), Val(hsv.v) {}
  explicit ColorHSV(Color color) : ColorHSV(color.ToHsv()) {}

  Color ToColor() const { return Color::FromHsv(Hue, Sat, Val); }

  static ColorHSV Lerp(ColorHSV a, ColorHSV b, float t) {
    return Hsv{MathUtils::LerpWrap01(a.Hue, b.Hue, t), kivo::Lerp(a.Sat, b.Sat, t), kivo::Lerp(a.Val, b.Val, t)};
  }
  static float HeuristicDistance(ColorHSV a, ColorHSV b) {
    constexpr float kHueWeight = 1.4f;
    return Max(kHueWeight * Abs(MathUtils::DeltaWrap01(a.Hue, b.Hue)), Max(Abs(b.Sat - a.Sat), Abs(b.Val - a.Val)));
  }
};

}  // namespace kivo
