#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace kivo {

/// A 4x4 transformation, stored by columns as OpenGL wants it. The identity by default.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4 Identity() { return {}; }
  /// Scales, then rotates, then translates.
  static Matrix4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  static Matrix4 Translate(Vector3 translation) { return TRS(translation, {}, Vector3::One()); }
  static Matrix4 Rotate(Quaternion rotation) { return TRS({}, rotation, Vector3::One()); }
  static Matrix4 Scale(Vector3 scale) { return TRS({}, {}, scale); }
  /// OpenGL's convention: the view looks along -z, and z = -near maps to -1.
  static Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far);

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr Vector3 Column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
  constexpr Vector3 Translation() const { return Column(3); }

  /// For affine matrices, which all of ours are.
  constexpr Vector3 MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  /// Leaves the translation out.
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
  /// For affine matrices. An axis that was scaled to zero maps to zero; the others still invert.
  Matrix4 Inverse() const;

  /// `other` is applied first.
  Matrix4 operator*(const Matrix4& other) const;
  Matrix4& operator*=(const Matrix4& other) { return *this = *this * other; }
  Vector4 operator*(Vector4 v) const;
  bool operator==(const Matrix4&) const = default;
};

}  // namespace kivo
