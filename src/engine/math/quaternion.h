#pragma once

#include "engine/math/vector.h"

namespace kivo {

/// A rotation. Angles are degrees; Euler angles turn about z, then x, then y.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// The shortest turn that takes one direction to the other.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// Turns +z to `forward`, keeping +y as near to `up` as it can.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

  /// Each in [0, 360).
  Vector3 EulerAngles() const;
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;

  /// `other` is applied first.
  constexpr Quaternion operator*(Quaternion other) const {
    const Vector3 a(x, y, z);
    const Vector3 b(other.x, other.y, other.z);
    const Vector3 axis = b * w + a * other.w + Cross(a, b);
    return {axis.x, axis.y, axis.z, w * other.w - Dot(a, b)};
  }
  constexpr Quaternion& operator*=(Quaternion other) { return *this = *this * other; }
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 axis(x, y, z);
    const Vector3 twice = Cross(axis, v) * 2;
    return v + twice * w + Cross(axis, twice);
  }
  /// Whether both turn things alike, within about a sixth of a degree.
  bool operator==(const Quaternion& other) const;
};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Degrees in [0, 180].
float Angle(Quaternion a, Quaternion b);
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees);

}  // namespace kivo
