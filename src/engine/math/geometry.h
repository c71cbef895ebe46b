#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace kivo {

struct Matrix4;

/// A half-line with a direction of unit length.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A box along the axes. Its faces count as inside.
struct Bounds {
  Vector3 center;
  Vector3 size;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center, Vector3 size) : center(center), size(size) {}
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

  constexpr Vector3 Extents() const { return size / 2; }
  constexpr Vector3 Min() const { return center - Extents(); }
  constexpr Vector3 Max() const { return center + Extents(); }
  constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }
  constexpr void SetMin(Vector3 min) { SetMinMax(min, Max()); }
  constexpr void SetMax(Vector3 max) { SetMinMax(Min(), max); }

  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  /// Grows the size by `amount`: half of it on each side.
  constexpr void Expand(float amount) { size += Vector3::One() * amount; }
  constexpr void Expand(Vector3 amount) { size += amount; }

  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  /// The 2D forms ignore depth.
  bool Contains2D(Vector2 point) const;
  bool Intersects2D(const Bounds& other) const;
  Vector3 ClosestPoint(Vector3 point) const;
  float DistanceSquared(Vector3 point) const { return (ClosestPoint(point) - point).LengthSquared(); }
  /// How far along the ray the box begins; 0 from inside.
  std::optional<float> Raycast(const Ray& ray) const;
  /// The smallest bounds around this box once it is transformed.
  Bounds Transformed(const Matrix4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

/// A rectangle from its corner of least x and y. The far edges count as outside.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 corner, Vector2 size) : Rect(corner.x, corner.y, size.x, size.y) {}
  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }
  static constexpr Rect FromCenter(Vector2 center, Vector2 size) { return {center - size / 2, size}; }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return Min() + Size() / 2; }

  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
  }

  bool operator==(const Rect&) const = default;
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
  Vector3 normal = Vector3::Back();
  float distance = 0;

  Plane() = default;
  Plane(Vector3 facing, float distance) : normal(facing.Normalized()), distance(distance) {}
  Plane(Vector3 facing, Vector3 point) : normal(facing.Normalized()), distance(-Dot(normal, point)) {}

  /// Positive on the side that the normal points to.
  constexpr float DistanceTo(Vector3 point) const { return Dot(normal, point) + distance; }
  constexpr Vector3 ClosestPoint(Vector3 point) const { return point - normal * DistanceTo(point); }
  /// How far along the ray the plane lies; none when it is parallel or behind.
  std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace kivo
