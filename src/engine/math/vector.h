/*
 * Provides float vectors of two, three and four components as plain values, with the arithmetic
 * and geometry on them. Vector2 and Vector3 convert to each other without a cast, so functions
 * such as Dot, Cross and Distance are written once for Vector3 and serve flat vectors with z = 0.
 * Where a result should stay flat, the templates at the end take over for two Vector2s. Vector4
 * stands apart: it is built from a Vector3 explicitly and goes back through XYZ. Equality and
 * Normalized share kVectorTolerance.
 */
#pragma once

#include "engine/math/math.h"

namespace kivo {

/// Vectors closer than this are equal, and shorter ones have no direction.
inline constexpr float kVectorTolerance = 1e-5f;

/// A point or direction in the picture's plane; y points up.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Left() { return {-1, 0}; }
  static constexpr Vector2 Right() { return {1, 0}; }

  constexpr Vector2 WithX(float value) const { return {value, y}; }
  constexpr Vector2 WithY(float value) const { return {x, value}; }

  constexpr float LengthSquared() const { return x * x + y * y; }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Zero for a vector that is almost zero.
  Vector2 Normalized() const {
    const float length = Length();
    // Dividing by a tiny length would blow rounding noise up into a direction. (3, 4) has length 5
    // and gives (0.6, 0.8).
    return length > kVectorTolerance ? Vector2(x / length, y / length) : Vector2();
  }

  constexpr Vector2& operator+=(Vector2 v) { return *this = {x + v.x, y + v.y}; }
  constexpr Vector2& operator-=(Vector2 v) { return *this = {x - v.x, y - v.y}; }
  constexpr Vector2& operator*=(float s) { return *this = {x * s, y * s}; }
  // Division by zero is not caught: it gives infinities, or NaN for components that are zero.
  constexpr Vector2& operator/=(float s) { return *this = {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  // `v` is a copy, so changing it leaves the caller's vector alone. Having its own operator keeps
  // a scaled Vector2 flat.
  friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
};

/// A point or direction with depth; smaller z is in front. Converts to and from Vector2 (z = 0).
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  constexpr Vector3(Vector2 v, float z = 0) : x(v.x), y(v.y), z(z) {}
  // Drops z without a word at the call, so Vector3s handed to SignedAngle or Distance2D are
  // measured without their depth.
  constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  /// Away from the viewer.
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr Vector3 WithX(float value) const { return {value, y, z}; }
  constexpr Vector3 WithY(float value) const { return {x, value, z}; }
  constexpr Vector3 WithZ(float value) const { return {x, y, value}; }

  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Zero for a vector that is almost zero.
  Vector3 Normalized() const {
    const float length = Length();
    // Callers use the zero result as a sign: Quaternion::AngleAxis returns the identity when its
    // axis normalizes to zero.
    return length > kVectorTolerance ? Vector3(x / length, y / length, z / length) : Vector3();
  }

  constexpr Vector3& operator+=(Vector3 v) { return *this = {x + v.x, y + v.y, z + v.z}; }
  constexpr Vector3& operator-=(Vector3 v) { return *this = {x - v.x, y - v.y, z - v.z}; }
  constexpr Vector3& operator*=(float s) { return *this = {x * s, y * s, z * s}; }
  constexpr Vector3& operator/=(float s) { return *this = {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
  friend constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
};

/// Four numbers, mostly on their way to a shader.
struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // Explicit, because w decides how a matrix treats the result: with the default 0 a translation
  // has no effect, with 1 it applies in full.
  constexpr explicit Vector4(Vector3 v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}

  static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 One() { return {1, 1, 1, 1}; }

  // Only drops w; nothing is divided by it.
  constexpr Vector3 XYZ() const { return {x, y, z}; }

  constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Zero for a vector that is almost zero.
  Vector4 Normalized() const {
    const float length = Length();
    // w counts towards the length, so (0, 0, 0, 2) becomes (0, 0, 0, 1).
    return length > kVectorTolerance ? Vector4(x / length, y / length, z / length, w / length) : Vector4();
  }

  constexpr Vector4& operator+=(Vector4 v) { return *this = {x + v.x, y + v.y, z + v.z, w + v.w}; }
  constexpr Vector4& operator-=(Vector4 v) { return *this = {x - v.x, y - v.y, z - v.z, w - v.w}; }
  constexpr Vector4& operator*=(float s) { return *this = {x * s, y * s, z * s, w * s}; }
  constexpr Vector4& operator/=(float s) { return *this = {x / s, y / s, z / s, w / s}; }
  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  friend constexpr Vector4 operator*(Vector4 v, float s) { return v *= s; }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v *= s; }
  friend constexpr Vector4 operator/(Vector4 v, float s) { return v /= s; }
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return a += b; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return a -= b; }
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).LengthSquared() < kVectorTolerance * kVectorTolerance;
  }
};

// A mix with a Vector2 lands here and keeps the depth: (1, 2) plus (0, 0, 5) is (1, 2, 5).
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
// Two Vector2s are compared here as well. Near-equality does not chain: x of 0 equals 0.8e-5,
// which equals 1.6e-5, yet 0 and 1.6e-5 differ, so it does not suit hashing or sorting.
constexpr bool operator==(Vector3 a, Vector3 b) {
  // Comparing squares avoids the root and keeps the function constexpr.
  return (a - b).LengthSquared() < kVectorTolerance * kVectorTolerance;
}

constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// For flat vectors only z can be nonzero. It is positive when b lies anticlockwise of a, which
// SignedAngle reads: (1, 0) and (0, 1) give 1.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Multiplies component by component.
constexpr Vector3 Multiply(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Works on each component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
// 0). Bounds relies on this to find corners.
constexpr Vector3 Min(Vector3 a, Vector3 b) { return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)}; }
constexpr Vector3 Max(Vector3 a, Vector3 b) { return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)}; }
constexpr Vector3 Abs(Vector3 v) { return {Abs(v.x), Abs(v.y), Abs(v.z)}; }
// A t outside [0, 1] carries on past the ends: from (0, 0, 0) to (2, 4, 0), 1.5 gives (3, 6, 0).
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// `normal` must have length 1. With (0, 1, 0), the vector (1, -1, 0) has dot -1 and comes back as
// (1, 1, 0).
constexpr Vector3 Reflect(Vector3 v, Vector3 normal) { return v - normal * (2 * Dot(v, normal)); }
/// A quarter turn anticlockwise.
constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
/// The distance in the picture's plane, whatever the depths.
inline float Distance2D(Vector2 a, Vector2 b) { return (a -= b).Length(); }
// Returns `target` itself once it is within reach, so repeated calls do arrive.
Vector3 MoveTowards(Vector3 current, Vector3 target, float max_step);
// Shorter vectors come back unchanged, and an infinite limit changes nothing.
Vector3 ClampLength(Vector3 v, float max_length);
/// Degrees in [0, 180]; 0 when either has no direction.
float Angle(Vector3 from, Vector3 to);
/// Degrees in [-180, 180] in the picture's plane, anticlockwise positive.
float SignedAngle(Vector2 from, Vector2 to);
/// Turned anticlockwise in the picture's plane.
Vector2 Rotated(Vector2 v, float degrees);
// Keep one `velocity` per moving value, starting at zero, and pass it back each call. From rest
// and below the speed limit, about 41% of the way is left after `smooth_time` and 9% after twice
// that. kInfinity as `max_speed` lifts the limit.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smooth_time, float max_speed,
                   float delta_time);
// The type of `velocity` picks the overload, since a reference to Vector2 cannot bind to a
// Vector3.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smooth_time, float max_speed,
                   float delta_time);

// The flat forms are templates so that they match two real Vector2s only. A mix of Vector2 and
// Vector3 then picks the Vector3 form, where plain overloads would be ambiguous.
template <class T>
concept Flat = std::same_as<T, Vector2>;

// Both arguments must be Vector2 itself, as templates do not convert; the sum then stays a
// Vector2.
constexpr Vector2 operator+(Flat auto a, Flat auto b) { return a += b; }
constexpr Vector2 operator-(Flat auto a, Flat auto b) { return a -= b; }
constexpr Vector2 Multiply(Flat auto a, Flat auto b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 Min(Flat auto a, Flat auto b) { return {Min(a.x, b.x), Min(a.y, b.y)}; }
constexpr Vector2 Max(Flat auto a, Flat auto b) { return {Max(a.x, b.x), Max(a.y, b.y)}; }
constexpr Vector2 LerpUnclamped(Flat auto a, Flat auto b, float t) { return a + (b - a) * t; }
constexpr Vector2 Lerp(Flat auto a, Flat auto b, float t) { return a + (b - a) * Clamp01(t); }
Vector2 MoveTowards(Flat auto current, Flat auto target, float max_step) {
  // The casts select the Vector3 form. Without them the call would match this template again and
  // never end.
  return MoveTowards(Vector3(current), Vector3(target), max_step);
}
// The cast is needed for the same reason as in MoveTowards; the result converts back with its z of
// 0 dropped.
Vector2 ClampLength(Flat auto v, float max_length) { return ClampLength(Vector3(v), max_length); }

}  // namespace kivo
