#pragma once

#include <cmath>

#include "engine/math/vector.h"

namespace kivo::svg {

/// A 2D transform, with its six numbers named as in SVG's matrix(a b c d e f).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
  static Affine Rotation(float radians) {
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
  }

  Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

  /// `inner` applies first.
  Affine operator*(const Affine& inner) const {
    const Vector2 origin = (*this)({inner.e, inner.f});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
  }

  float Determinant() const { return a * d - b * c; }

  Affine Inverse() const {
    const float k = 1 / Determinant();
    return {d * k, -b * k, -c * k, a * k, (c * f - d * e) * k, (b * e - a * f) * k};
  }

  /// The most that any length is stretched.
  float MaxStretch() const { return (std::hypot(a + d, b - c) + std::hypot(a - d, b + c)) / 2; }
};

}  // namespace kivo::svg
