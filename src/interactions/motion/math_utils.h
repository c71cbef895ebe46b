#pragma once

#include "engine/math/vector.h"

namespace kivo {

/// Arithmetic on circles: angles in degrees, and hues from 0 to 1.
struct MathUtils {
  static float NormalizeAngle(float angle) { return Repeat(angle + 180, 360) - 180; }
  static float LerpAngleUnclamped(float a, float b, float t) { return a + DeltaAngle(a, b) * t; }
  /// The shortest signed step; a tie goes forward.
  static float DeltaWrap01(float a, float b) {
    const float forward = Repeat(b - a, 1);
    return forward > 0.5f ? forward - 1 : forward;
  }
  static float LerpWrap01(float a, float b, float t) { return Repeat(a + DeltaWrap01(a, b) * Clamp01(t), 1); }
};

/// Points on cubic curves.
struct Bezier {
  /// On the cubic curve from `s` to `e` with the control points `st` and `et`.
  static Vector3 Bezier3D(Vector3 s, Vector3 st, Vector3 et, Vector3 e, float t) {
    return s + ((st - s) * 3 + ((s + et) * 3 - st * 6 + (e - s + (st - et) * 3) * t) * t) * t;
  }
};

}  // namespace kivo
